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

// The repaint discipline every screen keeps (tests/support/paint_recorder.h checks it):
// - A screen at rest paints nothing: a FrameTicker runs only while something on screen moves,
//   and its owner stops it when the animation ends (a tween finished, a wheel landed).
// - A change repaints only the rectangles it touches: update(rect), not the whole widget, for a
//   counter, a border or a cell.
// - Static layers (backgrounds, boards, wheel art, frames) are painted once into a LayerCache at
//   the device pixel size and blitted until the size changes.
// - paintEvent only reads: it never calls update(), starts a ticker or changes what it paints.
// - Looping looks that never end (a breathing border, a blink) tick at kLoopFrameMs and repaint
//   only their own rectangle.
//
// Calls `frame` every `intervalMs` on the clock while running. All tickers of one clock and one
// interval share one timer, so what moves together is painted in one frame, and that timer runs
// only while one of them does.
class FrameTicker final {
 public:
  static constexpr int kFrameMs = 16;      // something moves: about 60 frames a second
  static constexpr int kLoopFrameMs = 40;  // a looping look: 25 frames a second

  FrameTicker(Clock& clock, std::function<void()> frame, int intervalMs = kFrameMs);
  ~FrameTicker();
  FrameTicker(const FrameTicker&) = delete;
  FrameTicker& operator=(const FrameTicker&) = delete;

  void start();
  void stop();
  bool isRunning() const { return running_; }

 private:
  friend class FrameSource;
  std::shared_ptr<class FrameSource> source_;
  std::function<void()> frame_;
  bool running_ = false;
};

}  // namespace tamvi
