#pragma once

#include <QtGlobal>

#include <optional>

namespace tamvi {

// The newest round the ticks of one connection have named. A tick of an older round is a late or
// replayed one and changes nothing. A new connection starts afresh: a restarted server may count
// its rounds from the start again.
class NewestRound final {
 public:
  // True for a round older than the newest seen; any other round is the newest from then on.
  bool isOlder(qint64 round) {
    if (newest_ && round < *newest_) return true;
    newest_ = round;
    return false;
  }
  std::optional<qint64> newest() const { return newest_; }
  void reset() { newest_.reset(); }

 private:
  std::optional<qint64> newest_;
};

}  // namespace tamvi
