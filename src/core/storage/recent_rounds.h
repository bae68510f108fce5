#pragma once

#include <QHash>
#include <QString>

#include <deque>
#include <functional>

namespace tamvi {

// What a bet notifier knows the server booked, round by round. A bet without an answer is only
// ever compared with its own round, and a terminal bets all day: the last few rounds are kept,
// and every round that a bet still unsettled names, so nothing a settlement needs is dropped.
template <typename T>
class RecentRounds final {
 public:
  using InUse = std::function<bool(const QString& round)>;

  explicit RecentRounds(int kept) : kept_(kept) {}

  // The round's entry, made when new; the oldest rounds past the kept number then go, but for
  // those `inUse` names.
  T& at(const QString& round, const InUse& inUse) {
    if (!rounds_.contains(round)) {
      order_.push_back(round);
      for (auto it = order_.begin();
           static_cast<int>(order_.size()) > kept_ && it != order_.end();) {
        if (*it == round || (inUse && inUse(*it))) {
          ++it;
          continue;
        }
        rounds_.remove(*it);
        it = order_.erase(it);
      }
    }
    return rounds_[round];
  }
  T value(const QString& round) const { return rounds_.value(round); }
  const QHash<QString, T>& all() const { return rounds_; }

 private:
  int kept_;
  QHash<QString, T> rounds_;
  std::deque<QString> order_;  // oldest first
};

}  // namespace tamvi
