#pragma once

#include "core/utils/clock.h"
#include "core/utils/tween.h"

#include <QEasingCurve>
#include <QWidget>

#include <optional>

namespace tamvi {

// How a press-and-scale control moves and when it acts. Each game's buttons and chips give their
// own; the mechanics are the same for all.
struct PressStyle {
  double pressedScale = 0.92;  // while held
  double hoverScale = 1.0;     // under the pointer while enabled and not held; 1: no growth
  double selectedScale = 1.0;  // while selected and not held; 1: no growth
  int scaleMs = 100;           // every change of scale
  QEasingCurve::Type easing = QEasingCurve::Linear;
  // Moving off the control while it is held ends the press, so that coming back and releasing
  // does not tap. Without it a release back over the control still taps.
  bool cancelOnLeave = false;
  // A tap within this many ms of the last accepted one is dropped; 0: every tap counts.
  int repeatGuardMs = 0;
};

// A control that grows and shrinks as it is pointed at, held and released, on the injected
// clock, and emits `tapped` for a release over it of a press that began on it while it was
// enabled. The scale is a tween sampled when painting; its ticker runs only while it moves, so a
// control at rest paints nothing. Subclasses paint it (reading `pressScale()`) and may animate
// more on the same ticker through `animating()` and `startAnimation()`.
class PressControl : public QWidget {
  Q_OBJECT

 public:
  PressControl(Clock& clock, PressStyle style, QWidget* parent = nullptr);

  // A disabled control takes no input, and forgets a press or hover under way.
  void setEnabledFlag(bool enabled);
  bool isEnabledFlag() const { return enabled_; }
  void setSelected(bool selected);
  bool isSelected() const { return selected_; }
  bool isPressed() const { return pressed_; }
  bool isHovered() const { return hovered_; }
  double pressScale() const;
  const PressStyle& pressStyle() const { return style_; }
  // A tap as a release over the held control makes it: refused while disabled or within the
  // repeat guard, else `beforeTap`, `tapped` and `afterTap`.
  void handleTap();

 signals:
  void tapped();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  // Before `tapped`; a control that latches disables itself here.
  virtual void beforeTap() {}
  virtual void afterTap() {}
  // The pointer came over the enabled control.
  virtual void entered() {}
  virtual bool animating() const;
  // Runs the ticker (while shown) and repaints.
  void startAnimation();
  Clock& clock_;

 private:
  double targetScale() const;
  void retarget();

  PressStyle style_;
  bool enabled_ = true;
  bool selected_ = false;
  bool pressed_ = false;
  bool hovered_ = false;
  std::optional<qint64> lastTapMs_;
  Tween scale_{1, 1, 0, 0};
  FrameTicker ticker_;
};

}  // namespace tamvi
