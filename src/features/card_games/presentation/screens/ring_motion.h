#pragma once

#include <QColor>
#include <QPointF>

#include "core/utils/clock.h"
#include "core/utils/tween.h"

#include <QEasingCurve>
#include <QPixmap>

#include <algorithm>
#include <functional>
#include <memory>

class QPainter;
class QRectF;

namespace tamvi::cards {

// The angle of one wheel ring over time: a spin (from, to, curve) plus an optional correction
// that blends a later change of target in without a jump, so the ring keeps turning one way and
// still ends exactly on the new target.
struct RingMotion {
  Tween spin;
  double correction = 0;  // added to the spin's end, blended in over the correction tween
  Tween blend{0, 0, 0, 0, QEasingCurve::InOutCubic};

  static RingMotion at(double angle) { return RingMotion{Tween{angle, angle, 0, 0}}; }

  double value(qint64 nowMs) const { return spin.value(nowMs) + correction * blend.value(nowMs); }
  double target() const { return spin.to + correction; }
  qint64 endMs() const {
    return std::max(spin.startMs + spin.durationMs, blend.startMs + blend.durationMs);
  }
  bool finished(qint64 nowMs) const { return nowMs >= endMs(); }

  // Moves the end to `newTarget` from `nowMs`: the difference is blended in by `endMs`, or over
  // `minMs` when less than that is left. The caller chooses a target on the ring's own side (no
  // reversal): the difference has the sign of the ring's turn.
  void retarget(double newTarget, qint64 nowMs, int minMs) {
    const qint64 end = std::max(endMs(), nowMs + minMs);
    // What an earlier correction has added so far moves into the spin; the rest of the way to
    // the new target is blended in from now: continuous now, exact at the end.
    const double base = value(nowMs) - spin.value(nowMs);
    spin.from += base;
    spin.to += base;
    correction = newTarget - spin.to;
    blend = Tween{0, 1, nowMs, int(end - nowMs), QEasingCurve::InOutCubic};
  }
};

// Two rings that start together and stop one after the other. A frame ticker on the injected
// clock runs only while a ring moves; each ring's stop is reported once, when its time is up.
class TwoRingSpin final {
 public:
  struct Callbacks {
    std::function<void()> frame;       // a ring moved: repaint it
    std::function<void()> firstStop;   // the first ring came to rest
    std::function<void()> secondStop;  // the second ring came to rest: the spin is over
  };

  TwoRingSpin(Clock& clock, Callbacks callbacks);

  // Places both rings at rest.
  void rest(double first, double second);
  void start(const RingMotion& first, const RingMotion& second);
  // Changes the targets of a running spin (a ring already stopped moves again to its new
  // target, over at least `minMs`).
  void retarget(double first, double second, int minMs);

  bool isSpinning() const { return spinning_; }
  bool firstDone() const { return firstDone_; }
  double first() const { return first_.value(clock_.elapsedMs()); }
  double second() const { return second_.value(clock_.elapsedMs()); }
  const RingMotion& firstMotion() const { return first_; }
  const RingMotion& secondMotion() const { return second_; }

 private:
  void tick();
  void schedule();

  Clock& clock_;
  Callbacks callbacks_;
  RingMotion first_ = RingMotion::at(0);
  RingMotion second_ = RingMotion::at(0);
  bool spinning_ = false;
  bool firstDone_ = false;
  FrameTicker ticker_;
  std::unique_ptr<Timer> firstTimer_;
  std::unique_ptr<Timer> secondTimer_;
};

// The wheel panels' round info button: whether `at` falls on its disc, and its "i" on it.
bool onDisc(const QRectF& disc, QPointF at);
void paintInfoLetter(QPainter& p, const QRectF& disc, const QColor& ink, double fontPx);

// Draws `ring` (a square picture at device pixels) centred in `box`, turned by `angle` radians
// clockwise. While it moves it is drawn without smoothing: motion hides the steps and the frame
// stays cheap.
void paintTurned(QPainter& p, const QPixmap& ring, const QRectF& box, double angle, bool moving);

// A transparent picture of `size` at `dpr` device pixels a pixel, drawn once by `paint` into
// the local box (0, 0, w, h): the wheels' rings and frames, which are then only turned or copied.
QPixmap ringPicture(QSizeF size, qreal dpr,
                    const std::function<void(QPainter&, const QRectF&)>& paint);

}  // namespace tamvi::cards
