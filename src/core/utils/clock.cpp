/*
 * Supplies real time through Qt: each timer wraps a precise QTimer, and intervals come from one
 * monotonic counter the clocks share. A clock notes that counter's reading when it is built and
 * subtracts it later, while wall-clock time is read afresh on each call.
 */
#include "core/utils/clock.h"

#include <QElapsedTimer>
#include <QTimer>

namespace tamvi {
namespace {

class QtTimer final : public Timer {
 public:
  QtTimer() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    // Capturing this needs no context object: the sender is a member, so the connection ends with
    // the timer it points to.
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (callback_) {
        auto callback = callback_;  // the callback may replace itself or destroy this timer
        callback();
      }
    });
  }
  void setCallback(std::function<void()> callback) override { callback_ = std::move(callback); }
  void setRepeating(bool repeating) override { timer_.setSingleShot(!repeating); }
  // A negative delay counts as 0, which fires on a coming pass of the event loop, not inside this
  // call.
  void start(int ms) override { timer_.start(std::max(0, ms)); }
  void stop() override { timer_.stop(); }
  bool isActive() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
  std::function<void()> callback_;
};

QElapsedTimer& monotonic() {
  static QElapsedTimer timer = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return timer;
}

}  // namespace

// Built at a reading of 5000, the clock reports 200 when the counter shows 5200.
SystemClock::SystemClock() : start_(monotonic().elapsed()) {}

QDateTime SystemClock::now() const { return QDateTime::currentDateTime(); }

qint64 SystemClock::elapsedMs() const { return monotonic().elapsed() - start_; }

std::unique_ptr<Timer> SystemClock::createTimer() { return std::make_unique<QtTimer>(); }

void SystemClock::singleShot(int ms, QObject* context, std::function<void()> callback) {
  if (context == nullptr) {
    QTimer::singleShot(std::max(0, ms), Qt::PreciseTimer, std::move(callback));
  } else {
    QTimer::singleShot(std::max(0, ms), Qt::PreciseTimer, context, std::move(callback));
  }
}

}  // namespace tamvi
