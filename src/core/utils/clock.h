#pragma once

#include <QDateTime>
#include <QObject>

#include <functional>
#include <map>
#include <memory>

namespace tamvi {

class FrameSource;

// A timer owned by its user: destroying it cancels it, so a callback never outlives its owner.
class Timer {
 public:
  virtual ~Timer() = default;
  virtual void setCallback(std::function<void()> callback) = 0;
  virtual void setRepeating(bool repeating) = 0;
  // (Re)starts the timer; an active timer is restarted from now.
  virtual void start(int ms) = 0;
  virtual void stop() = 0;
  virtual bool isActive() const = 0;
};

// The one source of time of the system. Production code never reads the system clock or starts
// a QTimer directly, so every timing rule can be run in virtual time by a ManualClock.
class Clock {
 public:
  virtual ~Clock() = default;
  // Wall-clock time, for dates shown or sent.
  virtual QDateTime now() const = 0;
  // Monotonic milliseconds, for intervals; unaffected by a change of the wall clock.
  virtual qint64 elapsedMs() const = 0;
  virtual std::unique_ptr<Timer> createTimer() = 0;
  // Runs `callback` once after `ms`, unless `context` is destroyed first.
  virtual void singleShot(int ms, QObject* context, std::function<void()> callback) = 0;

  std::unique_ptr<Timer> createTimer(std::function<void()> callback, bool repeating = false) {
    auto timer = createTimer();
    timer->setCallback(std::move(callback));
    timer->setRepeating(repeating);
    return timer;
  }

 private:
  friend class FrameSource;
  // The frame timers FrameTicker shares, one per interval; they live no longer than the clock.
  std::map<int, std::weak_ptr<FrameSource>> frameSources_;
};

// Qt timers and the system clock.
class SystemClock final : public Clock {
 public:
  SystemClock();
  QDateTime now() const override;
  qint64 elapsedMs() const override;
  std::unique_ptr<Timer> createTimer() override;
  void singleShot(int ms, QObject* context, std::function<void()> callback) override;
  using Clock::createTimer;

 private:
  qint64 start_;
};

}  // namespace tamvi
