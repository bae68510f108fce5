/*
 * Shows one round on a red rank wheel and a white suit wheel. The constructor sets both wheels to
 * the last resting result and subscribes to the engine's spin events; a new event goes to
 * startSpin, which stores the picture indices, starts both motions and the running sound, and
 * spinStopped later reports the round back to the engine. layoutParts turns the canvas size into
 * rectangles, scaled pictures and the side S_, and paintEvent and tellCentre work from those, so
 * they are only as fresh as the last layout.
 */
#include "features/quorlo_joker/presentation/widgets/quorlo_joker_wheel_section.h"

#include "core/assets/fonts.h"
#include "core/assets/paint_once.h"
#include "core/services/audio/audio_controller.h"
#include "core/utils/clock_provider.h"
#include "features/card_games/card_log.h"
#include "features/card_games/presentation/card_center_displays.h"
#include "features/card_games/presentation/card_text.h"
#include "features/card_games/presentation/card_top_bar.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_notifier.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_result_notifier.h"
#include "features/quorlo_joker/presentation/quorlo_joker_styles.h"
#include "features/quorlo_joker/presentation/widgets/quorlo_joker_card_link.h"
#include "features/quorlo_joker/presentation/widgets/quorlo_joker_wheel_math.h"
#include "features/quorlo_joker/presentation/widgets/wheel/quorlo_joker_center_widgets.h"
#include "generated/assets.gen.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

namespace tamvi::quorlo {

namespace qj = assets::quorlo_joker;

namespace {

QString pictureAt(const QStringList& list, int index) {
  // An empty list would make the modulo below divide by zero, so it gives an empty name instead.
  if (list.isEmpty()) return {};
  const int n = int(list.size());
  // The second modulo brings negative indices back into range: with 12 entries, -1 gives 11 and 13
  // gives 1.
  return list[((index % n) + n) % n];
}

QPixmap picture(const AssetGenImage& image, QSizeF size, qreal dpr) {
  return cards::ringPicture(size, dpr, [&image](QPainter& p, const QRectF& box) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    paintOnce(image, p, box);  // the picture holds it
  });
}

}  // namespace

QuorloJokerWheelSection::QuorloJokerWheelSection(ProviderContainer& container, QWidget* parent)
    : cards::CardWheelPanel(container.read(clockProvider),
                            container.read(quorloJokerHolders.results),
                            container.read(quorloJokerAudioServiceProvider), parent),
      container_(container),
      engine_(container.read(quorloJokerProvider)),
      audio_(container.read(quorloJokerAudioServiceProvider)),
      tap_(container.read(audioControllerProvider)) {
  setObjectName("quorloJokerWheelSection");
  // The label and the centre display must exist before layoutParts runs at the end of the
  // constructor, because it sets their geometry.
  gameId_ = new cards::CardGameIdDisplay(container.read(quorloJokerCardLinkProvider),
                                         cardStyles().gameId, this);
  centre_ = new CenterResultWidget(clock_, this);
  centre_->setAttribute(Qt::WA_TransparentForMouseEvents);
  const std::optional<QJResultData> last = results_.state().restingRound();
  // Without a resting round the three indices keep their 0 and both wheels rest at angle 0.
  if (last) {
    const WheelIndices w = QuorloJokerNotifier::getWheelIndices(int(last->winNumber));
    rankIndex_ = w.rank;
    suitIndex_ = w.suit;
    // The jackpot counts from 1 and the picture lookup from 0, so a jackpot of 1 asks for the same
    // picture as a spin event without a multiplier.
    multiplierIndex_ = wheel::multiplierPicture(last->jackpot - 1);
  }
  spin_.rest(last ? wheel::redRest(rankIndex_) : 0.0, last ? wheel::whiteRest(suitIndex_) : 0.0);
  // An event already in the state counts as seen, so a section built after a spin does not turn
  // its wheels for it again.
  if (const auto& event = engine_.state().spinEvent) lastTimestamp_ = event->timestamp;
  engine_.select(
      this, [](const QuorloJokerState& s) { return s.spinEvent; },
      [this](const std::shared_ptr<const cards::CardSpin>& event) {
        if (!event) return;
        // The timestamp identifies an event; the same one delivered twice starts a single spin.
        if (lastTimestamp_ && *lastTimestamp_ == event->timestamp) return;
        lastTimestamp_ = event->timestamp;
        spinRound_ = event->round;
        qCDebug(cards::lcCards).noquote() << "Wheel Section -> Received Spin Event!";
        startSpin(event->multiplierIndex.value_or(0), event->rankIndex, event->suitIndex);
      });
  auto placeId = [this] {
    // gameIdBox_ has no size of its own, only a corner. The size comes from the label's hint,
    // which is asked again when the period or the results change.
    gameId_->setGeometry(QRect(gameIdBox_.topLeft().toPoint(), gameId_->sizeHint()));
  };
  engine_.select(
      this, [](const QuorloJokerState& s) { return s.currentPeriod; },
      [placeId](const QString&) { placeId(); });
  results_.listen(this, [placeId](const QuorloJokerResultState&) { placeId(); });
  // The layout comes first because tellCentre sizes the centre display from S_, which layoutParts
  // sets.
  layoutParts();
  tellCentre();
}

QuorloJokerWheelSection::~QuorloJokerWheelSection() {
  // The running sound is started by startSpin and would outlast a section that is destroyed in
  // mid-turn.
  if (spin_.isSpinning()) audio_.stopWheelRunning();
}

void QuorloJokerWheelSection::startSpin(int multiplierIndex, int rankIndex, int suitIndex) {
  // A turn in progress keeps its targets, pictures and sound; they are not replaced halfway.
  if (spin_.isSpinning()) return;
  rankIndex_ = rankIndex;
  suitIndex_ = suitIndex;
  multiplierIndex_ = wheel::multiplierPicture(multiplierIndex);
  // Both motions share one clock reading and begin at the wheels' present angles, so they start
  // together and without a jump.
  const qint64 now = clock_.elapsedMs();
  const double red = spin_.first(), white = spin_.second();
  cards::RingMotion r{
      Tween{red, wheel::redTarget(red, rankIndex), now, wheel::kRedMs, QEasingCurve::OutQuart}};
  cards::RingMotion w{Tween{white, wheel::whiteTarget(white, suitIndex), now, wheel::kWhiteMs,
                            QEasingCurve::OutCubic}};
  spin_.start(r, w);
  tellCentre();
  audio_.playWheelRunning();
}

void QuorloJokerWheelSection::tellCentre() {
  // pictureAt wraps each index, so one beyond the end of its list still names a picture.
  showInCentre(style_.hub * S_, pictureAt(QuorloJokerNotifier::rankList(), rankIndex_),
               pictureAt(QuorloJokerNotifier::suitList(), suitIndex_),
               pictureAt(QuorloJokerNotifier::multiplierList(), multiplierIndex_));
}

void QuorloJokerWheelSection::spinStopped() {
  // The lambda reads spinRound_ when it runs, not when it is handed over here.
  endSpin([this] { engine_.setResultShowTime(spinRound_); }, style_.historyDelayMs);
}

void QuorloJokerWheelSection::layoutParts() {
  // Before a canvas size is known, 1600 x 900 stands in: k is then 1 and S is 0.74 * 900 = 666,
  // the same as the initial S_.
  const QSizeF canvas = canvas_.isEmpty() ? QSizeF(1600, 900) : canvas_;
  const QuorloJokerWheelStyle& s = style_;
  const double k = canvas.width() / 1600.0;
  const double S = s.sideOfH * canvas.height();
  S_ = S;
  // The stack is taller than wide: 666 x 711 on a 1600 x 900 canvas.
  const QSizeF box(S, S + s.extraPx * k);
  stack_ = QRectF(QPointF((width() - box.width()) / 2, (height() - box.height()) / 2), box);
  // A negative shift moves up, so with S = 666 the wheels and the hub are centred about 53 px
  // above the middle of the stack.
  const QPointF centre = stack_.center() + QPointF(0, s.shift * S);
  auto square = [&](double side) {
    return QRectF(centre - QPointF(side / 2, side / 2), QSizeF(side, side));
  };
  red_ = square(s.red * S);
  white_ = square(s.white * S);
  hub_ = square(s.hubBox * S);
  // The frame is centred on the stack, not on the shifted wheels, and only its left edge moves in:
  // 651 x 666 on a 1600 x 900 canvas.
  frame_ = QRectF(stack_.center() - QPointF(S / 2, S / 2), QSizeF(S, S))
               .adjusted(s.framePadLeftPx * k, 0, 0, 0);
  const double mw = s.winMarkerW * S;
  const QSizeF markerOwn = qj::wheel::greenWin.size();
  // The height follows the picture's own proportions; a picture without width would divide by zero
  // and gets half the marker's width instead.
  const double mh = markerOwn.width() > 0 ? mw * markerOwn.height() / markerOwn.width() : mw / 2;
  marker_ = QRectF(stack_.center() + QPointF(-mw / 2, (s.shift - s.winMarkerAbove) * S - mh / 2),
                   QSizeF(mw, mh));
  const double pw = s.pointerW * S;
  const QSizeF pointerOwn = qj::wheel::blackTopWheel.size();
  const double ph = pointerOwn.width() > 0 ? pw * pointerOwn.height() / pointerOwn.width() : pw;
  pointer_ = QRectF(stack_.center().x() - pw / 2, frame_.top() + s.pointerTop * S, pw, ph);
  // The label and the button keep to the section's own corner: the stack is wider than the
  // section and reaches past the screen's edge.
  info_ = QRectF(s.infoAt.x() * k, s.infoAt.y() * k, s.infoD * k, s.infoD * k);
  gameIdBox_ = QRectF(s.gameIdLeftOfW * canvas.width(), s.gameIdTopPx * k, 0, 0);
  gameId_->setGeometry(QRect(gameIdBox_.topLeft().toPoint(), gameId_->sizeHint()));
  centre_->setGeometry(hub_.toAlignedRect());
  // The pictures are rendered for this pixel ratio and these sizes, so a change of either needs a
  // new layout.
  const qreal dpr = devicePixelRatioF();
  redPix_ = picture(qj::wheel::redWheel, red_.size(), dpr);
  whitePix_ = picture(qj::wheel::whiteWheel, white_.size(), dpr);
  framePix_ = picture(qj::wheel::luckCardWheelBg, frame_.size(), dpr);
  // The cached layers were drawn with the old rectangles and would show parts at their former
  // places if kept.
  overlay_.invalidate();
  restingOverlay_.invalidate();
  infoLayer_.invalidate();
}

void QuorloJokerWheelSection::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRect dirty = event->rect();
  const double k = canvas_.width() / 1600.0;
  const QuorloJokerWheelStyle& s = style_;
  const bool moving = spin_.isSpinning();
  const qreal dpr = devicePixelRatioF();
  const QRect stack = stack_.toAlignedRect();
  // The wheels and the info button are tested separately against the dirty area, so a repaint of
  // one can leave out the other. The button comes second and lies on top where they overlap.
  if (dirty.intersects(stack)) {
    LayerCache& still = moving ? overlay_ : restingOverlay_;
    // One of the two is drawn again when the wheels start or stop; both kept, the stack's size
    // twice over.
    (moving ? restingOverlay_ : overlay_).invalidate();
    paintRings(p, redPix_, red_, whitePix_, white_, still, stack, [&](QPainter& o) {
      // The calls run from bottom to top: hub ground, win marker, frame, pointer. The marker is
      // left out while the wheels turn, as it points at a settled result.
      cards::BlueWheelBg::paint(o, hub_, quorlo::cardStyles().centerDisplay, s.hubBg * S_, 0);
      if (!moving) qj::wheel::greenWin.paint(o, marker_);
      o.drawPixmap(frame_.topLeft(), framePix_);
      qj::wheel::blackTopWheel.paint(o, pointer_);
    });
  }
  // The outline is 1.5 * k wide and half of it falls outside the circle, so the layer is widened
  // by 2 * k to keep it from being cut off.
  const QRect info = info_.adjusted(-2 * k, -2 * k, 2 * k, 2 * k).toAlignedRect();
  if (dirty.intersects(info)) {
    infoLayer_.paint(p, info, dpr, [&](QPainter& o, const QRectF&) {
      // The layer has its own origin while info_ is in section coordinates; at k = 1 the layer's
      // corner is (48, 48) and the circle starts at (2, 2) within it.
      o.translate(-info.topLeft());
      o.setPen(QPen(QColor(30, 10, 40), 1.5 * k));
      o.setBrush(s.info);
      o.drawEllipse(info_);
      cards::paintInfoLetter(o, info_, Qt::white, s.infoPx * k);
    });
  }
}

void QuorloJokerWheelSection::playTap() { cards::playCardClick(tap_); }

}  // namespace tamvi::quorlo
