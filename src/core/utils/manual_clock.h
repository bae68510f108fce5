#pragma once

#include "core/utils/clock.h"

#include <QPointer>

#include <map>

namespace tamvi {

// Virtual time for tests: nothing moves until advance() is called, which fires every due timer
// in the order of its due time (and of its start for equal times), with now() at that due time.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(10, 0)));
  ~ManualClock() override;

  QDateTime now() const override;
  qint64 elapsedMs() const override { return elapsed_; }
  std::unique_ptr<Timer> createTimer() override;
  void singleShot(int ms, QObject* context, std::function<void()> callback) override;
  using Clock::createTimer;

  void advance(qint64 ms);
  // Moves the wall clock only, as when the user changes the system time.
  void setWallClock(const QDateTime& wall);
  int pendingTimers() const { return static_cast<int>(queue_.size()); }

 private:
  friend class ManualTimer;
  struct Entry {
    quint64 owner;  // timer id, or 0 for a single shot
    QPointer<QObject> context;
    bool hasContext = false;
    std::function<void()> callback;
  };
  using Key = std::pair<qint64, quint64>;  // due time, sequence
  Key schedule(qint64 due, Entry entry);
  void cancel(const Key& key);
  bool isScheduled(const Key& key) const { return queue_.contains(key); }

  QDateTime wallAtZero_;
  qint64 elapsed_ = 0;
  quint64 nextSeq_ = 1;
  std::map<Key, Entry> queue_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tamvi
