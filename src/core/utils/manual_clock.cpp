/*
 * Simulates time whose elapsed_ moves only in advance(). Timers and single shots become entries in
 * queue_, keyed by due time and sequence number, and advance() runs those that fall due, earliest
 * first. The wall time is derived from wallAtZero_ and elapsed_. Timers share the alive_ flag, so
 * stopping or destroying one after its clock is gone leaves the clock alone.
 */
#include "core/utils/manual_clock.h"

namespace tamvi {

class ManualTimer final : public Timer {
 public:
  ManualTimer(ManualClock* clock, std::shared_ptr<bool> clockAlive)
      : clock_(clock), clockAlive_(std::move(clockAlive)) {}
  ~ManualTimer() override { stop(); }

  void setCallback(std::function<void()> callback) override { callback_ = std::move(callback); }
  void setRepeating(bool repeating) override { repeating_ = repeating; }
  void start(int ms) override {
    // Cancels the pending entry first, since arm() overwrites key_ and the old entry could no
    // longer be found.
    stop();
    interval_ = std::max(0, ms);
    arm();
  }
  void stop() override {
    if (active_ && *clockAlive_) clock_->cancel(key_);
    active_ = false;
  }
  bool isActive() const override { return active_ && *clockAlive_ && clock_->isScheduled(key_); }

 private:
  void arm() {
    active_ = true;
    ManualClock::Entry entry;
    entry.owner = 1;
    entry.callback = [this] { fire(); };
    key_ = clock_->schedule(clock_->elapsed_ + interval_, std::move(entry));
  }
  void fire() {
    active_ = false;
    // Arms before the callback runs, so the callback can stop() the timer and have it stay
    // stopped.
    if (repeating_) arm();
    if (callback_) {
      auto callback = callback_;  // the callback may destroy this timer
      callback();
    }
  }

  ManualClock* clock_;
  std::shared_ptr<bool> clockAlive_;
  std::function<void()> callback_;
  bool repeating_ = false;
  bool active_ = false;
  int interval_ = 0;
  ManualClock::Key key_{};
};

ManualClock::ManualClock(QDateTime start) : wallAtZero_(std::move(start)) {}

ManualClock::~ManualClock() { *alive_ = false; }

QDateTime ManualClock::now() const { return wallAtZero_.addMSecs(elapsed_); }

std::unique_ptr<Timer> ManualClock::createTimer() {
  return std::make_unique<ManualTimer>(this, alive_);
}

void ManualClock::singleShot(int ms, QObject* context, std::function<void()> callback) {
  Entry entry;
  entry.context = context;
  entry.hasContext = context != nullptr;
  entry.callback = std::move(callback);
  schedule(elapsed_ + std::max(0, ms), std::move(entry));
}

void ManualClock::advance(qint64 ms) {
  const qint64 target = elapsed_ + std::max<qint64>(0, ms);
  while (!queue_.empty() && queue_.begin()->first.first <= target) {
    // Taken out of the queue before it runs, so the callback can schedule or cancel entries; what
    // it adds up to target still runs in this call. From zero, a 10 ms repeating timer fires at 10
    // and 20 during advance(25) and is next due at 30.
    auto node = queue_.extract(queue_.begin());
    elapsed_ = node.key().first;
    Entry& entry = node.mapped();
    if (entry.hasContext && entry.context.isNull()) continue;
    entry.callback();
  }
  elapsed_ = target;
}

// Picks the zero point that makes now() equal wall at the current elapsed_, so pending entries
// keep their due times.
void ManualClock::setWallClock(const QDateTime& wall) { wallAtZero_ = wall.addMSecs(-elapsed_); }

ManualClock::Key ManualClock::schedule(qint64 due, Entry entry) {
  Key key{due, nextSeq_++};
  queue_.emplace(key, std::move(entry));
  return key;
}

void ManualClock::cancel(const Key& key) { queue_.erase(key); }

}  // namespace tamvi
