#pragma once

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/quorlo_joker/data/models/quorlo_joker_result_model.h"

#include <QJsonValue>
#include <QList>
#include <QStringList>

#include <optional>

namespace tamvi::quorlo {

class QuorloJokerRepository;

struct QuorloJokerResultState {
  QList<QJResultData> historyList;  // latest first
  std::optional<QJResultData> latestRoundResult;
  QJsonValue winAmount = 0;  // as sent
  bool isLoading = false;

  struct Patch {
    std::optional<QList<QJResultData>> historyList{};
    std::optional<QJResultData> latestRoundResult{};
    std::optional<QJsonValue> winAmount{};
    std::optional<bool> isLoading{};
  };
  QuorloJokerResultState copyWith() const { return *this; }
  QuorloJokerResultState copyWith(const Patch& patch) const;
  bool operator==(const QuorloJokerResultState&) const = default;
};

// The drawn rounds of the card-wheel game: the recent list, the latest round (the wheel's
// target) and the win shown for it.
class QuorloJokerResultNotifier final : public Notifier<QuorloJokerResultState> {
 public:
  explicit QuorloJokerResultNotifier(QuorloJokerRepository& repository) : repository_(repository) {}

  // The latest 10 rounds of `date` ("yyyy-MM-dd"). Loading stays set while any fetch runs.
  void fetchResult(const QString& userId, const QString& date);
  void updateHistoryAfterAnimation();
  void clearWinAmount() { setState(state().copyWith({.winAmount = QJsonValue(0)})); }

  // For the ticket printer: the draw times of the latest round and of the first listed one.
  QStringList drawTimes() const;

 private:
  QuorloJokerRepository& repository_;
  int running_ = 0;
};

std::unique_ptr<QuorloJokerResultNotifier> makeQuorloJokerResultNotifier(ProviderRef& ref);

inline const Provider<QuorloJokerResultNotifier> quorloJokerResultProvider{
    "quorloJokerResult", &makeQuorloJokerResultNotifier};

}  // namespace tamvi::quorlo
