#pragma once

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/quorlo_joker/data/models/ruror12_history_model.h"
#include "features/quorlo_joker/data/models/ruror12_report_model.h"
#include "features/quorlo_joker/data/models/ruror12_unclaimed_model.h"

#include <QString>

#include <optional>

namespace tamvi {
class ProviderContainer;
}

namespace tamvi::quorlo {

struct QuorloJokerInfoState {
  std::optional<Ruror12HistoryModel> historyData;
  std::optional<Ruror12ReportModel> reportData;
  bool isHistoryLoading = false;
  bool isReportLoading = false;

  struct Patch {
    std::optional<Ruror12HistoryModel> historyData{};
    std::optional<Ruror12ReportModel> reportData{};
    std::optional<bool> isHistoryLoading{};
    std::optional<bool> isReportLoading{};
  };
  QuorloJokerInfoState copyWith(const Patch& p) const {
    QuorloJokerInfoState n = *this;
    if (p.historyData) n.historyData = p.historyData;
    if (p.reportData) n.reportData = p.reportData;
    if (p.isHistoryLoading) n.isHistoryLoading = *p.isHistoryLoading;
    if (p.isReportLoading) n.isReportLoading = *p.isReportLoading;
    return n;
  }
  bool operator==(const QuorloJokerInfoState&) const = default;
};

// The bet history pages and the sale report. Only the answer to the newest request of each
// kind is kept: a slower, older answer never replaces a newer page.
class QuorloJokerInfoNotifier : public Notifier<QuorloJokerInfoState> {
 public:
  explicit QuorloJokerInfoNotifier(ProviderContainer& container) : container_(container) {}

  // 20 rows from `offset` between the two "yyyy-MM-dd" dates.
  void fetchHistory(int offset, const QString& fromDate, const QString& toDate);
  void fetchReport(const QString& startDate, const QString& endDate);

 private:
  void publish(const QuorloJokerInfoState::Patch& p) { setState(state().copyWith(p)); }

  ProviderContainer& container_;
  quint64 historySeq_ = 0;
  quint64 reportSeq_ = 0;
};

struct QuorloJokerUnclaimedState {
  bool isLoading = false;
  std::optional<Ruror12UnclaimedModel> unclaimedModel;
  std::optional<QString> errorMessage;

  QuorloJokerUnclaimedState copyWith(bool loading, std::optional<Ruror12UnclaimedModel> model = {},
                                     std::optional<QString> error = {}) const {
    QuorloJokerUnclaimedState n = *this;
    n.isLoading = loading;
    if (model) n.unclaimedModel = model;
    if (error) n.errorMessage = error;
    return n;
  }
  bool operator==(const QuorloJokerUnclaimedState&) const = default;
};

// The unclaimed winning tickets, 10 a page; the newest request's answer wins.
class QuorloJokerUnclaimedNotifier final : public Notifier<QuorloJokerUnclaimedState> {
 public:
  static constexpr const char* kFailed = "Failed to load unclaimed history";

  explicit QuorloJokerUnclaimedNotifier(ProviderContainer& container) : container_(container) {}

  void fetchUnclaimedHistory(const QString& fromDate, int offset, const QString& toDate);

 private:
  ProviderContainer& container_;
  quint64 seq_ = 0;
};

// What the info provider makes; it adds nothing of its own.
class QuorloJokerNotifierInfo final : public QuorloJokerInfoNotifier {
 public:
  using QuorloJokerInfoNotifier::QuorloJokerInfoNotifier;
};

std::unique_ptr<QuorloJokerInfoNotifier> makeQuorloJokerInfoNotifier(ProviderRef& ref);
std::unique_ptr<QuorloJokerUnclaimedNotifier> makeQuorloJokerUnclaimedNotifier(ProviderRef& ref);

inline const Provider<QuorloJokerInfoNotifier> quorloJokerInfoProvider{
    "quorloJokerInfo", &makeQuorloJokerInfoNotifier};
inline const Provider<QuorloJokerUnclaimedNotifier> quorloJokerUnclaimedProvider{
    "quorloJokerUnclaimed", &makeQuorloJokerUnclaimedNotifier};

}  // namespace tamvi::quorlo
