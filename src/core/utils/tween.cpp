#include "core/utils/tween.h"

#include <algorithm>
#include <map>
#include <vector>

namespace tamvi {

// The timer the tickers of one clock and one interval share; it runs while one of them does.
class FrameSource final : public std::enable_shared_from_this<FrameSource> {
 public:
  FrameSource(Clock& clock, int intervalMs)
      : interval_(intervalMs), timer_(clock.createTimer([this] { fire(); }, true)) {}

  static std::shared_ptr<FrameSource> of(Clock& clock, int intervalMs) {
    std::weak_ptr<FrameSource>& slot = clock.frameSources_[intervalMs];
    std::shared_ptr<FrameSource> source = slot.lock();
    if (!source) {
      source = std::make_shared<FrameSource>(clock, intervalMs);
      slot = source;
    }
    return source;
  }

  void add(FrameTicker* ticker) {
    running_.push_back({ticker, ++serial_});
    if (!timer_->isActive()) timer_->start(interval_);
  }
  void remove(FrameTicker* ticker) {
    std::erase_if(running_, [ticker](const Entry& e) { return e.ticker == ticker; });
    if (running_.empty()) timer_->stop();
  }

 private:
  struct Entry {
    FrameTicker* ticker;
    quint64 serial;
  };
  void fire() {
    const std::shared_ptr<FrameSource> keep = shared_from_this();  // the last ticker may go
    // A frame may stop, start or destroy tickers: call those still running since the snapshot.
    const std::vector<Entry> due = running_;
    for (const Entry& entry : due) {
      const bool still = std::any_of(running_.begin(), running_.end(), [&](const Entry& e) {
        return e.ticker == entry.ticker && e.serial == entry.serial;
      });
      if (!still) continue;
      const std::function<void()> frame = entry.ticker->frame_;
      if (frame) frame();
    }
  }

  int interval_;
  std::unique_ptr<Timer> timer_;
  std::vector<Entry> running_;
  quint64 serial_ = 0;
};

FrameTicker::FrameTicker(Clock& clock, std::function<void()> frame, int intervalMs)
    : source_(FrameSource::of(clock, std::max(1, intervalMs))), frame_(std::move(frame)) {}

FrameTicker::~FrameTicker() { stop(); }

void FrameTicker::start() {
  if (running_) return;
  running_ = true;
  source_->add(this);
}

void FrameTicker::stop() {
  if (!running_) return;
  running_ = false;
  source_->remove(this);
}

}  // namespace tamvi
