/*
 * Draws the wheel panel and turns its two rings to the card the round engine announces. A new spin
 * event in the engine's state reaches onState(), which starts or corrects the spin; when the rings
 * stop, spinStopped() reports the round back to the engine and sets the win sound. layoutParts()
 * derives the rectangles from the canvas size and must run before rings or labels are drawn.
 * Painting then works from stored pictures and layers, so a change to what they show needs
 * renderRings() or an invalidate() as well as update().
 */
#include "features/zodir_idiz_12/presentation/widgets/ruror12_test_wheel_section.h"

#include "core/assets/fonts.h"
#include "core/assets/paint_once.h"
#include "core/utils/clock_provider.h"
#include "features/card_games/presentation/card_center_displays.h"
#include "features/card_games/presentation/card_text.h"
#include "features/card_games/presentation/card_top_bar.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror12_notifier.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror_12_result_notifier.h"
#include "features/zodir_idiz_12/presentation/ruror12_styles.h"
#include "features/zodir_idiz_12/presentation/widgets/ruror12_wheel_math.h"
#include "features/zodir_idiz_12/presentation/widgets/ruror12_wheel_symbols.h"
#include "features/zodir_idiz_12/presentation/widgets/ruror_12_card_link.h"
#include "features/zodir_idiz_12/presentation/widgets/wheel/ruror_12_center_widgets.h"
#include "generated/assets.gen.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QRadialGradient>

namespace tamvi::ruror12 {

namespace {

// An index outside the list gives an empty name instead of a failed lookup. The multiplier relies
// on this: its index is -1 when a round has none.
QString pictureAt(const QStringList& list, int index) {
  return index >= 0 && index < list.size() ? list[index] : QString();
}

// A pale plate just larger than `text` in `font`, aligned in `box` as the text is.
void paintPlate(QPainter& p, const Ruror12WheelPanelStyle& s, const QRectF& box, const QFont& font,
                const QString& text, Qt::Alignment align, double k) {
  // The 16 k of extra width is 8 k on either side of the text. With k = 1 and a text 100 wide the
  // plate is 116 wide, and left-aligned it starts 8 before the box, so the text itself stays on
  // the box's edge.
  const double w = QFontMetricsF(font).horizontalAdvance(text) + 16 * k;
  const double h = QFontMetricsF(font).height() + 4 * k;
  double x = box.center().x() - w / 2;
  if (align & Qt::AlignLeft) x = box.left() - 8 * k;
  if (align & Qt::AlignRight) x = box.right() - w + 8 * k;
  p.save();
  p.setPen(QPen(s.plateEdge, 1.2 * k));
  p.setBrush(s.plate);
  p.drawRoundedRect(QRectF(x, box.center().y() - h / 2, w, h), s.plateRadius * k,
                    s.plateRadius * k);
  p.restore();
}

}  // namespace

Ruror12TestWheelSection::Ruror12TestWheelSection(ProviderContainer& container, QWidget* parent)
    : cards::CardWheelPanel(container.read(clockProvider), container.read(ruror12Holders.results),
                            container.read(ruror12AudioServiceProvider), parent),
      container_(container),
      engine_(container.read(ruror12Provider)),
      audio_(container.read(ruror12AudioServiceProvider)) {
  setObjectName("ruror12WheelSection");
  centre_ = new CenterResultWidget(clock_, this);
  // The hub lies over the wheel, so clicks on it must pass through to the panel.
  centre_->setAttribute(Qt::WA_TransparentForMouseEvents);
  gameId_ = new cards::CardGameIdDisplay(container.read(ruror12CardLinkProvider),
                                         cardStyles().gameId, this);
  setAccessibleName(QStringLiteral("Spin the wheel"));
  // The symbols are cut after the first frame; until then the rings draw their own.
  QPointer<Ruror12TestWheelSection> self(this);
  clock_.singleShot(0, this, [self] {
    if (!self) return;
    WheelSymbolMap map = wheel_symbols::cached();
    // A null map means no symbols are cached, and the map already held would only cost a needless
    // redraw of the rings.
    if (map && map != self->symbols_) {
      self->symbols_ = std::move(map);
      self->renderRings();
      self->update(self->wheel_.toAlignedRect());
    }
  });
  clockTimer_ = clock_.createTimer(
      [this] {
        // These margins must match the clock rectangle in paintEvent(), because the plate reaches
        // past the text box. The timer repeats each second and also refreshes the draw time, which
        // depends on the clock.
        update(clockBox_.toAlignedRect().adjusted(-12, -4, 12, 4));
        update(drawTime_.toAlignedRect());
      },
      true);
  clockTimer_->start(1000);

  // Rest on the latest round, if any.
  const std::optional<Ruror12ResultData> last = results_.state().restingRound();
  if (last) {
    const WheelIndices w = Ruror12Notifier::getWheelIndices(int(last->winNumber));
    wheelIndex_ = w.wheelIndex;
    rankIndex_ = w.rank;
    suitIndex_ = w.suit;
    multiplierIndex_ = wheel::multiplierIndexOfJackpot(last->jackpot);
  }
  // With no finished round both rings rest at 0 and the indices keep their defaults: first rank,
  // first suit, no multiplier.
  spin_.rest(last ? wheel::outerRest(wheelIndex_) : 0.0,
             last ? wheel::innerRest(wheelIndex_) : 0.0);
  // An event already in the state belongs to a spin this panel did not see begin.
  lastEvent_ = engine_.state().spinEvent;
  engine_.listen(this, [this](const Ruror12State& s) { onState(s); });
  results_.listen(this, [this](const Ruror12ResultState&) {
    placeGameId();
    update(drawTime_.toAlignedRect());
  });
  layoutParts();
  tellCentre();
}

Ruror12TestWheelSection::~Ruror12TestWheelSection() = default;

// Events are compared by pointer, so other state changes that carry the same event do not start
// the spin again. The event is stored before the spin starts because spinStopped() later reads its
// round.
void Ruror12TestWheelSection::onState(const Ruror12State& s) {
  placeGameId();
  if (!s.spinEvent || s.spinEvent == lastEvent_) return;
  lastEvent_ = s.spinEvent;
  startWheelSpin(s.spinEvent->multiplierIndex, s.spinEvent->wheelIndex);
}

void Ruror12TestWheelSection::startWheelSpin(std::optional<int> multiplierIndex, int w) {
  const WheelIndices indices = Ruror12Notifier::getIndicesFromWheelIndex(w);
  if (spin_.isSpinning()) {
    // A corrected result mid-spin: the rings end on the card the board marks.
    multiplierIndex_ = multiplierIndex.value_or(-1);
    // If the corrected card is the one already aimed at, the rings keep their motion and only the
    // multiplier in the hub changes.
    if (w != wheelIndex_) {
      wheelIndex_ = w;
      rankIndex_ = indices.rank;
      suitIndex_ = indices.suit;
      // The new ends are worked out from the current targets, not from the angles of this moment.
      // The wheel sound is not started again, since this is still the same spin.
      spin_.retarget(wheel::outerRetarget(spin_.firstMotion().target(), w),
                     wheel::innerRetarget(spin_.secondMotion().target(), w), style_.retargetMinMs);
    }
    tellCentre();
    return;
  }
  wheelIndex_ = w;
  rankIndex_ = indices.rank;
  suitIndex_ = indices.suit;
  multiplierIndex_ = multiplierIndex.value_or(-1);
  const qint64 now = clock_.elapsedMs();
  // The tweens begin at the angles where the rings now rest, so they do not jump, and they share
  // one start time.
  const double c = spin_.first(), f = spin_.second();
  cards::RingMotion outer{
      Tween{c, wheel::outerTarget(c, w), now, wheel::kOuterMs, QEasingCurve::OutQuart}};
  cards::RingMotion inner{
      Tween{f, wheel::innerTarget(f, w), now, wheel::kInnerMs, QEasingCurve::OutQuart}};
  spin_.start(outer, inner);
  tellCentre();
  audio_.playWheelRunning();
}

// Must follow any change to the indices or to the wheel's size, since the hub is told both
// together. A 583.2 wide wheel gives the hub a size of 0.7 x 583.2, about 408.
void Ruror12TestWheelSection::tellCentre() {
  showInCentre(style_.hubOfWheel * wheel_.width(),
               pictureAt(Ruror12Notifier::rankList(), rankIndex_),
               pictureAt(Ruror12Notifier::suitList(), suitIndex_),
               pictureAt(Ruror12Notifier::multiplierList(), multiplierIndex_));
}

// The id is held by its right edge, so a longer text grows to the left: at scale 1 a label 120
// wide starts 140 before the right side of the stack.
void Ruror12TestWheelSection::placeGameId() {
  const QSize hint = gameId_->sizeHint();
  const QRect at(int(stack_.right() - style_.gameIdRight * scale_) - hint.width(),
                 int(stack_.top() + style_.gameIdTop * scale_), hint.width(), hint.height());
  if (at == gameId_->geometry()) return;
  // The old place is repainted before the box moves and the new one after. The plate under the
  // label belongs to decor_, so that layer has to be redrawn too.
  update(gameIdBox_.toAlignedRect());
  decor_.invalidate();
  gameIdBox_ = at;
  gameId_->setGeometry(at);
  update(gameIdBox_.toAlignedRect());
}

void Ruror12TestWheelSection::spinStopped() {
  // lastEvent_ is read when the callback runs, not when it is made; without an event the engine
  // gets an empty round.
  endSpin([this] { engine_.setResultShowTime(lastEvent_ ? lastEvent_->round : QString()); }, 0,
          [this] { audio_.playWinAudio(); });
}

QString Ruror12TestWheelSection::drawTimeText() const {
  return QStringLiteral("Draw Time: ") + wheel::drawTimeText(results_.state(), clock_.now());
}

void Ruror12TestWheelSection::layoutParts() {
  // Until a canvas size is known the design size stands in, which keeps the scale above zero.
  const QSizeF canvas = canvas_.isEmpty() ? QSizeF(1600, 900) : canvas_;
  const Ruror12WheelPanelStyle& s = style_;
  scale_ = canvas.width() / 1600.0;
  // On a 1600 x 900 canvas S is 0.72 x 900 = 648 and the panel is 648 x 718. The wheel is then
  // 583.2 wide, and one grid unit is 583.2 / 460, about 1.27 pixels.
  const double S = s.sideOfH * canvas.height();
  const double k = scale_;
  const QSizeF panel(S, S + s.extraH * k);
  const QPointF origin((width() - panel.width()) / 2, (height() - panel.height()) / 2);
  stack_ = QRectF(origin, QSizeF(S, S));
  const double ww = s.wheelOfS * S;
  const double wh = ww * s.wheelUnitsH / s.gridUnits;
  wheel_ = QRectF(stack_.center().x() - ww / 2, stack_.center().y() - wh / 2, ww, wh);
  const double u = ww / s.gridUnits;
  // The ring's centre (228, 258) is not the middle of the 460 x 489 grid (230, 244.5): it lies 2
  // units to the left and 13.5 below. Rings and hub must both use this point to stay concentric.
  const QPointF centre = wheel_.topLeft() + s.ringCentre * u;
  const double side = s.ringUnits * u;
  ring_ = QRectF(centre - QPointF(side / 2, side / 2), QSizeF(side, side));
  hub_ = QRectF(centre - QPointF(s.hubUnits.width() * u / 2, s.hubUnits.height() * u / 2),
                s.hubUnits * u);
  clockBox_ = QRectF(stack_.left() + s.clockAt.x() * k, stack_.top() + s.clockAt.y() * k, 260 * k,
                     s.clockPx * 1.5 * k);
  info_ = QRectF(stack_.right() - (s.infoRight + s.infoD) * k, stack_.top() + s.infoTop * k,
                 s.infoD * k, s.infoD * k);
  // The text line ends drawTimeBelow under the stack, clear of the timer dial at the right;
  // the box around it leaves room for its plate.
  const double line = QFontMetricsF(Fonts::make(Fonts::roboto(), s.drawTimePx * k, 700)).height();
  const double boxH = s.drawTimePx * 1.6 * k;
  drawTime_ =
      QRectF(stack_.left(), stack_.bottom() + s.drawTimeBelow * k - (line + boxH) / 2, S, boxH);
  // From here on the finished rectangles are used, so these calls must stay after the geometry
  // above.
  centre_->setGeometry(hub_.toAlignedRect());
  placeGameId();
  renderRings();
  tellCentre();
}

// Needed whenever the size or the symbols change. The pictures are drawn for the current pixel
// ratio and the exact target sizes: ring_ for the two rings and the selector, wheel_ for the
// frame.
void Ruror12TestWheelSection::renderRings() {
  const qreal dpr = devicePixelRatioF();
  const WheelSymbolMap symbols = symbols_;
  outerPix_ = cards::ringPicture(ring_.size(), dpr, [&](QPainter& p, const QRectF& box) {
    ring_painter::paintOuter(p, box, symbols);
  });
  innerPix_ = cards::ringPicture(ring_.size(), dpr, [&](QPainter& p, const QRectF& box) {
    ring_painter::paintInner(p, box, symbols);
  });
  selectorPix_ = cards::ringPicture(ring_.size(), dpr, [&](QPainter& p, const QRectF& box) {
    ring_painter::paintSelector(p, box);
  });
  framePix_ = cards::ringPicture(wheel_.size(), dpr, [&](QPainter& p, const QRectF& box) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    paintOnce(assets::ruror_12::lucky_wheel::spinner::frame, p, box);  // the picture holds it
  });
  // The overlay holds copies of the selector and frame pictures, and the decor is drawn with the
  // current scale, so both would show old content if they were kept.
  overlay_.invalidate();
  decor_.invalidate();
  ++ringPaints_;
}

// The margins leave room for what is drawn outside the boxes: the button's shadow lies 2 k lower,
// and the plate reaches 2 k above and below the label plus half its outline. Tighter bounds would
// cut these edges off.
QRect Ruror12TestWheelSection::decorBounds() const {
  const double k = scale_;
  QRect bounds = info_.adjusted(-2 * k, -2 * k, 2 * k, 4 * k).toAlignedRect();
  if (!gameIdBox_.isEmpty()) {
    bounds |= gameIdBox_.adjusted(-2 * k, -4 * k, 2 * k, 4 * k).toAlignedRect();
  }
  return bounds;
}

void Ruror12TestWheelSection::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRect dirty = event->rect();
  const qreal dpr = devicePixelRatioF();
  const QRect wheel = wheel_.toAlignedRect();
  // Parts outside the dirty area are skipped, so a repaint limited to the wheel does not touch
  // labels that lie clear of it.
  if (dirty.intersects(wheel)) {
    paintRings(p, outerPix_, ring_, innerPix_, ring_, overlay_, wheel, [&](QPainter& o) {
      // Smoothing is off because both pictures already have their final size and would only be
      // blurred; it is turned on again for the hub's ground.
      o.setRenderHint(QPainter::SmoothPixmapTransform, false);
      o.drawPixmap(ring_.topLeft(), selectorPix_);
      o.drawPixmap(wheel_.topLeft(), framePix_);
      o.setRenderHint(QPainter::SmoothPixmapTransform);
      cards::BlueWheelBg::paint(o, hub_, ruror12::cardStyles().centerDisplay,
                                style_.hubBgOfWheel * wheel_.width(), 0);
    });
  }
  const double k = scale_;
  const Ruror12WheelPanelStyle& s = style_;
  const QRect clock = clockBox_.toAlignedRect().adjusted(-12, -4, 12, 4);
  if (dirty.intersects(clock)) {
    const QString text = wheel::clockText(clock_.now());
    // The text is handed over as the layer's key, so the plate and letters are drawn again when
    // the shown time changes and copied otherwise.
    clockLayer_.paint(p, clock, dpr, text, [&](QPainter& o) {
      const QFont font = Fonts::make(Fonts::roboto(), s.clockPx * k, 700);
      paintPlate(o, s, clockBox_, font, text, Qt::AlignLeft, k);
      o.setPen(Qt::black);
      o.setFont(font);
      o.drawText(clockBox_, Qt::AlignLeft | Qt::AlignVCenter, text);
    });
  }
  const QRect decor = decorBounds();
  if (dirty.intersects(decor)) {
    decor_.paint(p, decor, dpr, [&](QPainter& o, const QRectF&) {
      // The layer starts at its own corner while the boxes are in widget coordinates, so the
      // origin is shifted back by the layer's position.
      o.translate(-decor.topLeft());
      if (!gameIdBox_.isEmpty()) {
        // The label's dark green needs the pale plate on this table.
        o.setPen(QPen(s.plateEdge, 1.2 * k));
        o.setBrush(s.plate);
        o.drawRoundedRect(gameIdBox_.adjusted(0, -2 * k, 0, 2 * k), s.plateRadius * k,
                          s.plateRadius * k);
      }
      // The bright point sits 30% in from the top left, which makes the disc look lit from there:
      // on a 34 pixel button that is 10.2 from both edges.
      QRadialGradient g(info_.topLeft() + QPointF(info_.width() * 0.3, info_.height() * 0.3),
                        info_.width());
      g.setColorAt(0, QColor(255, 246, 170));
      g.setColorAt(0.5, QColor(240, 190, 40));
      g.setColorAt(1, QColor(150, 90, 0));
      o.setPen(Qt::NoPen);
      o.setBrush(QColor(0, 0, 0, 70));
      // The shadow is drawn before the disc, which covers all but its lower rim.
      o.drawEllipse(info_.translated(0, 2 * k));
      o.setBrush(g);
      o.setPen(QPen(QColor(70, 40, 0), 2 * k));
      o.drawEllipse(info_);
      cards::paintInfoLetter(o, info_, QColor(50, 50, 50), s.infoPx * k);
    });
  }
  const QRect drawTime = drawTime_.toAlignedRect();
  if (dirty.intersects(drawTime)) {
    const QString text = drawTimeText();
    drawTimeLayer_.paint(p, drawTime, dpr, text, [&](QPainter& o) {
      const QFont font = Fonts::make(Fonts::roboto(), s.drawTimePx * k, 700);
      // The plate must come before the text, and is centred here to match the text's own
      // alignment.
      paintPlate(o, s, drawTime_, font, text, Qt::AlignHCenter, k);
      o.setPen(Qt::black);
      o.setFont(font);
      o.drawText(drawTime_, Qt::AlignCenter, text);
    });
  }
}

void Ruror12TestWheelSection::playTap() { audio_.playButtonTap(); }

}  // namespace tamvi::ruror12
