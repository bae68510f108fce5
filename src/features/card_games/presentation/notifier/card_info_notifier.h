#pragma once

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/card_games/data/card_records.h"

#include <QString>

#include <optional>

namespace tamvi {
class ProviderContainer;
}

namespace tamvi::cards {
class CardGameRepository;
}

namespace tamvi::cards {

struct CardInfoState {
  std::optional<CardHistoryModel> historyData;
  std::optional<CardReportModel> reportData;
  bool isHistoryLoading = false;
  bool isReportLoading = false;

  struct Patch {
    std::optional<CardHistoryModel> historyData{};
    std::optional<CardReportModel> reportData{};
    std::optional<bool> isHistoryLoading{};
    std::optional<bool> isReportLoading{};
  };
  CardInfoState copyWith(const Patch& p) const {
    CardInfoState n = *this;
    if (p.historyData) n.historyData = p.historyData;
    if (p.reportData) n.reportData = p.reportData;
    if (p.isHistoryLoading) n.isHistoryLoading = *p.isHistoryLoading;
    if (p.isReportLoading) n.isReportLoading = *p.isReportLoading;
    return n;
  }
  bool operator==(const CardInfoState&) const = default;
};

// The bet history pages and the sale report. Only the answer to the newest request of each
// kind is kept: a slower, older answer never replaces a newer page.
class CardInfoNotifier : public Notifier<CardInfoState> {
 public:
  CardInfoNotifier(ProviderContainer& container, CardGameRepository& repository)
      : container_(container), repository_(repository) {}

  // 20 rows from `offset` between the two "yyyy-MM-dd" dates.
  void fetchHistory(int offset, const QString& fromDate, const QString& toDate);
  void fetchReport(const QString& startDate, const QString& endDate);

 private:
  void publish(const CardInfoState::Patch& p) { setState(state().copyWith(p)); }

  ProviderContainer& container_;
  CardGameRepository& repository_;
  quint64 historySeq_ = 0;
  quint64 reportSeq_ = 0;
};

struct CardUnclaimedState {
  bool isLoading = false;
  std::optional<CardUnclaimedModel> unclaimedModel;
  std::optional<QString> errorMessage;

  CardUnclaimedState copyWith(bool loading, std::optional<CardUnclaimedModel> model = {},
                              std::optional<QString> error = {}) const {
    CardUnclaimedState n = *this;
    n.isLoading = loading;
    if (model) n.unclaimedModel = model;
    if (error) n.errorMessage = error;
    return n;
  }
  bool operator==(const CardUnclaimedState&) const = default;
};

// The unclaimed winning tickets, 10 a page; the newest request's answer wins.
class CardUnclaimedNotifier : public Notifier<CardUnclaimedState> {
 public:
  static constexpr const char* kFailed = "Failed to load unclaimed history";

  CardUnclaimedNotifier(ProviderContainer& container, CardGameRepository& repository)
      : container_(container), repository_(repository) {}

  void fetchUnclaimedHistory(const QString& fromDate, int offset, const QString& toDate);

 private:
  ProviderContainer& container_;
  CardGameRepository& repository_;
  quint64 seq_ = 0;
};

}  // namespace tamvi::cards

namespace tamvi::cards {

// Reads what a records holder uses, so that it outlives the holder.
void readRecordsLinks(ProviderRef& ref);

// The recipe of a game's bet-history and report holder, or of its unclaimed holder, on the
// game's repository.
template <typename Holder>
typename Provider<Holder>::Factory recordsHolderOn(const Provider<CardGameRepository>& repository) {
  return [&repository](ProviderRef& ref) {
    CardGameRepository& repo = ref.read(repository);
    readRecordsLinks(ref);
    return std::make_unique<Holder>(ref.container(), repo);
  };
}

}  // namespace tamvi::cards
