#pragma once

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/zodir_idiz_12/data/models/ruror_12_history_model.h"
#include "features/zodir_idiz_12/data/models/ruror_12_report_model.h"
#include "features/zodir_idiz_12/data/models/ruror_12_unclaimed_model.h"

#include <QString>

#include <optional>

namespace tamvi {
class ProviderContainer;
}

namespace tamvi::ruror12 {

struct Ruror12InfoState {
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
  Ruror12InfoState copyWith(const Patch& p) const {
    Ruror12InfoState n = *this;
    if (p.historyData) n.historyData = p.historyData;
    if (p.reportData) n.reportData = p.reportData;
    if (p.isHistoryLoading) n.isHistoryLoading = *p.isHistoryLoading;
    if (p.isReportLoading) n.isReportLoading = *p.isReportLoading;
    return n;
  }
  bool operator==(const Ruror12InfoState&) const = default;
};

// The bet history pages and the sale report. Only the answer to the newest request of each
// kind is kept: a slower, older answer never replaces a newer page.
class Ruror12InfoNotifier final : public Notifier<Ruror12InfoState> {
 public:
  explicit Ruror12InfoNotifier(ProviderContainer& container) : container_(container) {}

  // 20 rows from `offset` between the two "yyyy-MM-dd" dates.
  void fetchHistory(int offset, const QString& fromDate, const QString& toDate);
  void fetchReport(const QString& startDate, const QString& endDate);

 private:
  void publish(const Ruror12InfoState::Patch& p) { setState(state().copyWith(p)); }

  ProviderContainer& container_;
  quint64 historySeq_ = 0;
  quint64 reportSeq_ = 0;
};

struct Ruror12UnclaimedState {
  bool isLoading = false;
  std::optional<Ruror12UnclaimedModel> unclaimedModel;
  std::optional<QString> errorMessage;

  Ruror12UnclaimedState copyWith(bool loading, std::optional<Ruror12UnclaimedModel> model = {},
                                 std::optional<QString> error = {}) const {
    Ruror12UnclaimedState n = *this;
    n.isLoading = loading;
    if (model) n.unclaimedModel = model;
    if (error) n.errorMessage = error;
    return n;
  }
  bool operator==(const Ruror12UnclaimedState&) const = default;
};

// The unclaimed winning tickets, 10 a page; the newest request's answer wins.
class Ruror12UnclaimedNotifier final : public Notifier<Ruror12UnclaimedState> {
 public:
  static constexpr const char* kFailed = "Failed to load unclaimed history";

  explicit Ruror12UnclaimedNotifier(ProviderContainer& container) : container_(container) {}

  void fetchUnclaimedHistory(const QString& fromDate, int offset, const QString& toDate);

 private:
  ProviderContainer& container_;
  quint64 seq_ = 0;
};

std::unique_ptr<Ruror12InfoNotifier> makeRuror12InfoNotifier(ProviderRef& ref);
std::unique_ptr<Ruror12UnclaimedNotifier> makeRuror12UnclaimedNotifier(ProviderRef& ref);

inline const Provider<Ruror12InfoNotifier> ruror12InfoProvider{"ruror12Info",
                                                               &makeRuror12InfoNotifier};
inline const Provider<Ruror12UnclaimedNotifier> ruror12UnclaimedProvider{
    "ruror12Unclaimed", &makeRuror12UnclaimedNotifier};

}  // namespace tamvi::ruror12
