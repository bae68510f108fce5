#pragma once

#include "core/utils/clock.h"

#include <QEasingCurve>

#include <functional>
#include <memory>

namespace tamvi {

// An animation as a value: sample it at any instant of the clock's monotonic time.
struct Tween {
  double from = 0;
  double to = 1;
  qint64 startMs = 0;
  int durationMs = 0;
  QEasingCurve curve = QEasingCurve::Linear;

  double progress(qint64 nowMs) const {
    if (durationMs <= 0 || nowMs >= startMs + durationMs) return 1.0;
    if (nowMs <= startMs) return 0.0;
    return curve.valueForProgress(double(nowMs - startMs) / durationMs);
  }
  double value(qint64 nowMs) const { return from + (to - from) * progress(nowMs); }
  bool finished(qint64 nowMs) const { return nowMs >= startMs + durationMs; }
};

// Calls `frame` about 60 times a second on the clock while running; widgets repaint from it.
class FrameTicker final {
 public:
  FrameTicker(Clock& clock, std::function<void()> frame)
      : timer_(clock.createTimer(std::move(frame), true)) {}
  void start() {
    if (!timer_->isActive()) timer_->start(16);
  }
  void stop() { timer_->stop(); }
  bool isRunning() const { return timer_->isActive(); }

 private:
  std::unique_ptr<Timer> timer_;
};

}  // namespace tamvi
