#include "core/widgets/press_control.h"

#include <QMouseEvent>
#include <QPointer>

namespace tamvi {

PressControl::PressControl(Clock& clock, PressStyle style, QWidget* parent)
    : QWidget(parent), clock_(clock), style_(style), ticker_(clock, [this] {
        update();
        if (!animating()) ticker_.stop();
      }) {}

void PressControl::setEnabledFlag(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!enabled_) {
    pressed_ = false;
    hovered_ = false;
  }
  retarget();
  update();
}

void PressControl::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  retarget();
  update();  // the look may show it without a change of scale
}

double PressControl::pressScale() const { return scale_.value(clock_.elapsedMs()); }

bool PressControl::animating() const { return !scale_.finished(clock_.elapsedMs()); }

// A tween started while hidden is not resumed when shown: the control shows where the scale is
// by then, as the card controls always did (their first show paints nothing more).
void PressControl::startAnimation() {
  if (isVisible()) ticker_.start();
  update();
}

double PressControl::targetScale() const {
  if (pressed_) return style_.pressedScale;
  if (selected_) return style_.selectedScale;
  return hovered_ ? style_.hoverScale : 1.0;
}

// A new target starts from where the scale is now; the same target leaves it as it goes.
void PressControl::retarget() {
  const double target = targetScale();
  if (target == scale_.to) return;
  const qint64 now = clock_.elapsedMs();
  scale_ = Tween{scale_.value(now), target, now, style_.scaleMs, style_.easing};
  startAnimation();
}

void PressControl::handleTap() {
  if (!enabled_) return;
  const qint64 now = clock_.elapsedMs();
  if (style_.repeatGuardMs > 0 && lastTapMs_ && now - *lastTapMs_ <= style_.repeatGuardMs) return;
  lastTapMs_ = now;
  // What a tap does may close the screen, and this control with it.
  QPointer<PressControl> self(this);
  beforeTap();
  if (!self) return;
  emit tapped();
  if (self) afterTap();
}

void PressControl::mousePressEvent(QMouseEvent* event) {
  if (!enabled_ || event->button() != Qt::LeftButton) return;
  pressed_ = true;
  retarget();
}

void PressControl::mouseMoveEvent(QMouseEvent* event) {
  if (!style_.cancelOnLeave || !pressed_ || rect().contains(event->position().toPoint())) return;
  pressed_ = false;
  retarget();
}

void PressControl::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const bool tap = pressed_ && rect().contains(event->position().toPoint());
  pressed_ = false;
  retarget();
  if (tap) handleTap();
}

void PressControl::enterEvent(QEnterEvent*) {
  if (!enabled_) return;
  hovered_ = true;
  entered();
  retarget();
}

void PressControl::leaveEvent(QEvent*) {
  hovered_ = false;
  retarget();
}

}  // namespace tamvi
