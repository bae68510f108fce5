/*
 * Turns taps on chips and action buttons into calls on the card game link, and the link's
 * published state back into the look of those controls. A tap does not select a chip directly: the
 * link is told, and the row's refresh() sets selection and enabled flags from the round it
 * receives. The action column works the same way, with a latch that holds BET disabled between a
 * tap and a later publish. Styles and link are kept by reference or pointer, so they must outlive
 * the widgets.
 */
#include "features/card_games/presentation/card_chips_buttons.h"

#include "core/services/settings/global_settings_notifier.h"
#include "features/card_games/presentation/card_paint.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRadialGradient>

#include <algorithm>

namespace tamvi::cards {

// The control is also the connection's context, so the connection ends with it. The guard is read
// after the click because the click may destroy the control, and then the action is dropped.
void onTapOf(PressControl* control, std::function<void()> onTap, std::function<void()> click) {
  QObject::connect(control, &PressControl::tapped, control,
                   [control, onTap = std::move(onTap), click = std::move(click)] {
                     QPointer<PressControl> self(control);
                     if (click) click();
                     if (self && onTap) onTap();
                   });
}

// --- chips --------------------------------------------------------------------------------

InteractiveChip::InteractiveChip(Clock& clock, const ChipsStyle& style, int value,
                                 AssetGenImage image, std::function<void()> onTap,
                                 std::function<void()> click, QWidget* parent)
    : PressControl(clock, style.press, parent), style_(style), value_(value), image_(image) {
  setObjectName(QStringLiteral("chip_%1").arg(value));
  onTapOf(this, std::move(onTap), std::move(click));
}

void InteractiveChip::setSelected(bool selected) {
  // Each published round sets the selection again; without this return an unchanged chip would
  // restart its lift.
  if (selected == isSelected()) return;
  PressControl::setSelected(selected);
  const qint64 now = clock_.elapsedMs();
  // The tween starts from the lift reached so far, so a change halfway reverses without a jump: a
  // chip deselected at 0.4 sinks from 0.4 to 0. OutBack overshoots, so the lift briefly passes its
  // target in both directions.
  lift_ = Tween{lift_.value(now), selected ? 1.0 : 0.0, now, style_.liftMs, QEasingCurve::OutBack};
  startAnimation();
}

double InteractiveChip::lift() const {
  return lift_.value(clock_.elapsedMs()) * style_.liftPx * canvasMetrics(this).scale;
}

bool InteractiveChip::animating() const {
  // Press and lift run independently; frames must go on until both have ended.
  return PressControl::animating() || !lift_.finished(clock_.elapsedMs());
}

QSize InteractiveChip::sizeHint() const {
  const DesignMetrics m = canvasMetrics(this);
  // With H = 1000, a scale of 1 and the default style, s is 115 and the width 115 + 5 = 120. The
  // height is 115 + 7.1 below + 15 above, rounded to 137.
  const double s = style_.size * m.H;
  const double side = style_.sidePx * m.scale;
  // Room above for the lift and the ring's glow, below for the drop shadow.
  return QSizeF(s + 2 * side,
                s + shadowBelow(s, side) + (style_.liftPx + 2 * style_.ringW + 3) * m.scale)
      .toSize();
}

// Shared by sizeHint() and paint(), which must agree. The shadow is centred 0.04 s low and reaches
// `side` past the chip, so at scale 1 and no lift its lower edge meets the bottom of the box.
double InteractiveChip::shadowBelow(double s, double side) { return 0.04 * s + side; }

void InteractiveChip::paint(QPainter& p, const QRectF& box, const ChipsStyle& style, double H,
                            int value, const AssetGenImage& image, bool selected, double scale,
                            double lift) {
  const double s = style.size * H;
  if (s <= 0 || box.isEmpty()) return;
  const double px = H / DesignMetrics::designHeight;
  // The shadow and the glow stay inside the chip's own area (the space on each side and the
  // room below): the neighbours' areas touch it, and the row takes the pointer on all of it.
  const double side = style.sidePx * px;
  const double below = shadowBelow(s, side);
  // Measured from the bottom of the box, so extra height goes above the chip and a lift moves the
  // centre up into it.
  const QPointF c(box.center().x(), box.bottom() - below - s / 2 - lift);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.translate(c);
  p.scale(scale, scale);
  // The drop shadow: faint, stronger under the selected chip.
  const double reach = s / 2 + side;
  // Gradient and ellipse share centre and radius, so the shadow has faded to nothing at its edge.
  // For s = 115 and a side of 2.5 the reach is 60 and the fade starts at 48, inside the chip's
  // radius of 57.5.
  QRadialGradient shade(QPointF(0, 0.04 * s), reach);
  shade.setColorAt(0.8, QColor(0, 0, 0, selected ? 110 : 60));
  shade.setColorAt(1.0, QColor(0, 0, 0, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(shade);
  p.drawEllipse(QPointF(0, 0.04 * s), reach, reach);
  if (selected) {
    QRadialGradient glow(QPointF(0, 0), reach);
    glow.setColorAt(0.82, QColor(0, 255, 0, 150));
    glow.setColorAt(1.0, QColor(0, 255, 0, 0));
    p.setBrush(glow);
    p.drawEllipse(QPointF(0, 0), reach, reach);
  }
  // Drawn over the shadow and glow and under the picture, so transparent parts of the picture show
  // black instead of green.
  p.setBrush(Qt::black);
  const double d = style.disc * s;
  p.drawEllipse(QPointF(0, 0), d / 2, d / 2);
  image.paint(p, QRectF(-s / 2, -s / 2, s, s), fitted(ImageFit::contain));
  if (selected) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(style.ring, style.ringW * px));
    p.drawEllipse(QPointF(0, 0), s / 2, s / 2);
  }
  const QString text = QString::number(value);
  const QFont f = poppins((selected ? style.selectedValueSize : style.valueSize) * H, 900);
  const QRectF textBox(-s / 2, -s / 2, s, s);
  if (style.valueGlow) {
    QPainterPath path;
    const QFontMetricsF fm(f);
    // addText() takes a baseline, not a box. Half the line height up and the ascent down centres
    // the line on the chip: height 20 and ascent 15 put the baseline 5 below the centre. The
    // stroke must match the centred text drawn over it.
    path.addText(QPointF(-fm.horizontalAdvance(text) / 2, -fm.height() / 2 + fm.ascent()), f, text);
    p.strokePath(path, QPen(QColor(255, 255, 255, 170), 2.5 * px, Qt::SolidLine, Qt::RoundCap,
                            Qt::RoundJoin));
    drawText(p, textBox, text, f, style.valueColor);
  } else {
    drawText(p, textBox, text, f, style.valueColor, Qt::AlignCenter,
             TextShadow{QColor(0, 0, 0, 200), QPointF(0, 1.5 * px), 4 * px});
  }
  p.restore();
}

void InteractiveChip::paintEvent(QPaintEvent*) {
  // At rest the chip is copied from its picture; while it presses or lifts it is drawn anew.
  const std::array<double, 3> pose{isSelected() ? 1.0 : 0.0, pressScale(), lift()};
  // The stored pose starts at -1, which no selected flag equals, so the first paint draws. The
  // frame after an animation usually differs from the last stored pose and is drawn once more;
  // later paints repeat the same numbers and use the cache.
  if (pose != paintedPose_ || animating()) cache_.invalidate();
  paintedPose_ = pose;
  QPainter painter(this);
  cache_.paint(painter, *this, [this, &pose](QPainter& p, const QRect&) {
    paint(p, rect(), style_, canvasMetrics(this).H, value_, image_, isSelected(), pose[1], pose[2]);
  });
}

ChipsRow::ChipsRow(Clock& clock, CardGameLink& link, const ChipsStyle& style, QWidget* parent)
    : QWidget(parent), style_(style) {
  setObjectName(QStringLiteral("chipsRow"));
  // The tap handlers outlive this constructor, so they capture a copied pointer rather than the
  // reference parameter.
  CardGameLink* l = &link;
  for (int i = 0; i < int(style.chips.size()); ++i) {
    const ChipsStyle::Chip chip = style.chips[i];
    chips_.push_back(new InteractiveChip(
        clock, style, chip.value, chip.image, [l, i, v = chip.value] { l->selectChip(i, v); },
        [l] { l->playButtonTap(); }, this));
  }
  link.listenRound(this, [this](const CardRound& round) { refresh(round); });
  // Sets the chips from the current round, without waiting for the next publish.
  refresh(link.round());
}

void ChipsRow::refresh(const CardRound& round) {
  for (InteractiveChip* chip : chips_) {
    // Chips are matched by value, not by index, so two chips of equal value would rise together.
    // Locked betting disables the chips but leaves the selection showing.
    chip->setSelected(chip->value() == round.selectedValue);
    chip->setEnabledFlag(!round.noMoreBet);
  }
}

QSize ChipsRow::sizeHint() const {
  if (chips_.empty()) return {};
  // The chips share one style and their size does not depend on the value, so the first one's hint
  // serves for the whole row: five chips of 120 make 600.
  const QSize one = chips_.front()->sizeHint();
  return QSize(one.width() * int(chips_.size()), one.height());
}

void ChipsRow::resizeEvent(QResizeEvent*) {
  if (chips_.empty()) return;
  const QSize one = chips_.front()->sizeHint();
  for (int i = 0; i < int(chips_.size()); ++i) {
    // Each chip sits on the row's bottom edge; height beyond the hint stays empty above it.
    chips_[i]->setGeometry(i * one.width(), height() - one.height(), one.width(), one.height());
  }
}

// --- action buttons -----------------------------------------------------------------------

ActionButton::ActionButton(Clock& clock, const ActionButtonsStyle& style, QString label,
                           std::function<void()> onTap, std::function<void()> click, bool latches,
                           QWidget* parent)
    : PressControl(clock, style.press, parent),
      style_(style),
      label_(std::move(label)),
      latches_(latches) {
  setObjectName(QStringLiteral("button_") + label_);
  onTapOf(this, std::move(onTap), std::move(click));
}

void ActionButton::beforeTap() {
  if (!latches_) return;
  // A second click must find the button already disabled, whatever the action does next.
  latched_ = true;
  // While this is set, unlatch() does nothing, so a round published from inside the bet action
  // cannot enable BET again. afterTap() clears it.
  tapping_ = true;
  setEnabledFlag(false);
}

void ActionButton::paint(QPainter& p, const QRectF& box, const ActionButtonsStyle& style, double W,
                         const QString& label, bool enabled, bool pressed, double scale) {
  if (box.isEmpty()) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setOpacity(enabled ? 1.0 : style.disabledOpacity);
  p.translate(box.center());
  p.scale(scale, scale);
  const QRectF r(-box.width() / 2, -box.height() / 2, box.width(), box.height());
  if (pressed && enabled) {
    // For a height of 40, g is 14: the path runs 7 outside the button with a pen 7 wide, a band
    // from 3.5 to 10.5 out before scaling. The picture is painted afterwards, over the halo.
    const double g = box.height() * 0.35;
    QPainterPath halo;
    halo.addRoundedRect(r.adjusted(-g / 2, -g / 2, g / 2, g / 2), g, g);
    p.setPen(QPen(style.glow, g / 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(halo);
  }
  style.background.paint(p, r, fitted(ImageFit::fill));
  drawText(p, r, label, fitFont(poppins(style.labelSize * W, 900), label, r.size() * 0.92),
           Qt::black);
  p.restore();
}

void ActionButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const DesignMetrics m = canvasMetrics(this);
  // The widget is larger than the button by the room for the glow, so the button's own size comes
  // from the style and is centred, not taken from rect().
  const QSizeF s(style_.width * m.W, style_.height * m.H);
  const QRectF box(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s);
  paint(p, box, style_, m.W, label_, isEnabledFlag(), isPressed(), pressScale());
}

ActionButtons::ActionButtons(ProviderContainer& container, Clock& clock, CardGameLink& link,
                             const ActionButtonsStyle& style, QWidget* parent)
    : QWidget(parent), container_(container), link_(link), style_(style) {
  setObjectName(QStringLiteral("actionButtons"));
  CardGameLink* l = &link;
  auto click = [l] { l->playButtonTap(); };
  // Only BET latches; the other three stay enabled after a tap until the published state says
  // otherwise.
  bet_ = new ActionButton(
      clock, style, QStringLiteral("BET"), [l] { l->placeBetsManual(); }, click, true, this);
  clear_ = new ActionButton(
      clock, style, QStringLiteral("CLEAR"), [l] { l->clearBets(); }, click, false, this);
  repeat_ = new ActionButton(
      clock, style, QStringLiteral("REPEAT"), [l] { l->repeatBets(); }, click, false, this);
  double_ = new ActionButton(
      clock, style, style.doubleLabel, [l] { l->doubleUpBets(); }, click, false, this);
  // Any publish after a tap ends the BET latch; the flags then follow the holders again.
  link.listenRound(this, [this](const CardRound&) {
    // Must come before refresh(), which reads the latch; the other way round BET would stay
    // disabled until a further publish.
    bet_->unlatch();
    refresh();
  });
  link.listenBetBusy(this, [this](const CardBetBusy&) {
    bet_->unlatch();
    refresh();
  });
  // A settings change refreshes the column but leaves the latch alone, as it says nothing about
  // the bet just sent.
  container.read(globalSettingsProvider).listen(this, [this](const GlobalSettingsState&) {
    refresh();
  });
  refresh();
}

ActionButtons::Enabled ActionButtons::enabledFor(const CardRound& round, const CardBetBusy& busy) {
  // A lock or either busy flag disables the four together. In an open round with no active bets
  // but with previous ones and canRepeatBet set, only REPEAT is enabled.
  const bool open = !round.noMoreBet && !busy.loading && !busy.ticketLoading;
  const bool bets = !round.activeBets.isEmpty();
  return {open && bets, open && bets, open && !round.previousBets.isEmpty() && round.canRepeatBet,
          open && bets};
}

void ActionButtons::refresh() {
  const Enabled e = enabledFor(link_.round(), link_.betBusy());
  // The latch is added here and not in enabledFor(), which depends on nothing but its two
  // arguments.
  bet_->setEnabledFlag(e.bet && !bet_->isLatched());
  clear_->setEnabledFlag(e.clear);
  repeat_->setEnabledFlag(e.repeat);
  double_->setEnabledFlag(e.doubleUp);
  const bool shown = container_.read(globalSettingsProvider).state().autoClaim;
  // The column is laid out again only when BET comes or goes. The flag is stored first because
  // layoutButtons() and sizeHint() both read it.
  if (shown != betShown_) {
    betShown_ = shown;
    layoutButtons();
    emit sizeHintChanged();
  }
}

// Finds hidden buttons too, and returns null for a label none of the four has.
ActionButton* ActionButtons::button(const QString& label) const {
  for (ActionButton* b : {bet_, clear_, repeat_, double_}) {
    if (b->label() == label) return b;
  }
  return nullptr;
}

QStringList ActionButtons::shownLabels() const {
  QStringList out;
  if (betShown_) out << bet_->label();
  out << clear_->label() << repeat_->label() << double_->label();
  return out;
}

QSize ActionButtons::sizeHint() const {
  const DesignMetrics m = canvasMetrics(this);
  const int n = betShown_ ? 4 : 3;
  // Must match the glow room in layoutButtons(). With H = 1000 a button is 40 high, the gap 8 and
  // the glow 14, so four buttons need 160 + 24 + 14 = 198 and three need 150.
  const double glow = style_.height * m.H * 0.35;
  return QSizeF(style_.width * m.W + glow,
                n * style_.height * m.H + (n - 1) * style_.gap * m.H + glow)
      .toSize();
}

void ActionButtons::layoutButtons() {
  const DesignMetrics m = canvasMetrics(this);
  const double bw = style_.width * m.W, bh = style_.height * m.H, gap = style_.gap * m.H;
  const double glow = bh * 0.35;
  std::vector<ActionButton*> shown;
  if (betShown_) shown.push_back(bet_);
  for (ActionButton* b : {clear_, repeat_, double_}) shown.push_back(b);
  // Without BET the button is hidden and keeps its old geometry; it is placed again when it
  // returns.
  bet_->setVisible(betShown_);
  // From the bottom edge up, so that BET comes in on top.
  double bottom = height() - glow / 2;
  for (int i = int(shown.size()) - 1; i >= 0; --i) {
    // Each widget includes its glow room, so neighbours overlap. At height 198 with the sizes
    // above, the lowest spans 144 to 198 and the next 96 to 150, sharing 6 pixels, while the
    // buttons themselves stay 8 apart. toAlignedRect() rounds outwards, so fractions are not cut
    // off.
    shown[i]->setGeometry(
        QRectF(width() / 2.0 - (bw + glow) / 2, bottom - bh - glow / 2, bw + glow, bh + glow)
            .toAlignedRect());
    bottom -= bh + gap;
  }
}

void ActionButtons::resizeEvent(QResizeEvent*) { layoutButtons(); }

}  // namespace tamvi::cards
