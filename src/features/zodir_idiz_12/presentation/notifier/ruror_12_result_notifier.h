#pragma once

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/zodir_idiz_12/data/models/ruror_12_result_model.h"

#include <QJsonValue>
#include <QList>
#include <QStringList>

#include <optional>

namespace tamvi::ruror12 {

class Ruror12Repository;

struct Ruror12ResultState {
  QList<Ruror12ResultData> historyList;  // latest first
  std::optional<Ruror12ResultData> latestRoundResult;
  QJsonValue winAmount = 0;  // as sent
  bool isLoading = false;

  struct Patch {
    std::optional<QList<Ruror12ResultData>> historyList{};
    std::optional<Ruror12ResultData> latestRoundResult{};
    std::optional<QJsonValue> winAmount{};
    std::optional<bool> isLoading{};
  };
  Ruror12ResultState copyWith() const { return *this; }
  Ruror12ResultState copyWith(const Patch& patch) const;
  bool operator==(const Ruror12ResultState&) const = default;
};

// The drawn rounds of the twelve-card game: the recent list, the latest round (the wheel's
// target) and the win shown for it.
class Ruror12ResultNotifier final : public Notifier<Ruror12ResultState> {
 public:
  explicit Ruror12ResultNotifier(Ruror12Repository& repository) : repository_(repository) {}

  // The latest 10 rounds of `date` ("yyyy-MM-dd"). Loading stays set while any fetch runs.
  void fetchResult(const QString& userId, const QString& date);
  void updateHistoryAfterAnimation();
  void clearLatestResult() { setState(state().copyWith()); }
  void clearWinAmount() { setState(state().copyWith({.winAmount = QJsonValue(0)})); }

  // For the ticket printer: the draw times of the latest round and of the first listed one.
  QStringList drawTimes() const;

 private:
  Ruror12Repository& repository_;
  int running_ = 0;
};

std::unique_ptr<Ruror12ResultNotifier> makeRuror12ResultNotifier(ProviderRef& ref);

inline const Provider<Ruror12ResultNotifier> ruror12ResultProvider{"ruror12Result",
                                                                   &makeRuror12ResultNotifier};

}  // namespace tamvi::ruror12
