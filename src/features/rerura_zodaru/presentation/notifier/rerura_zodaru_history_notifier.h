#pragma once

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/rerura_zodaru/data/rerura_zodaru_records.h"

#include <QString>

#include <functional>
#include <optional>

namespace tamvi {
class ProviderContainer;
}

namespace tamvi::rerura {

struct ReruraZodaruHistoryState {
  std::optional<ReruraZodaruHistoryModel> reruraZodaruHistoryList;
  std::optional<TcReportDetailsModel> tcReportDetailsData;
  bool reportLoading = false;
  bool operator==(const ReruraZodaruHistoryState&) const = default;
};

// The bet-history page and the sale report of the info dialog. Only the answer to the newest
// request of each kind is taken, so a slow page or date never replaces the one now chosen.
class ReruraZodaruHistoryNotifier final : public Notifier<ReruraZodaruHistoryState> {
 public:
  explicit ReruraZodaruHistoryNotifier(ProviderContainer& container) : container_(container) {}

  // `done` runs once the request has ended, however it ended.
  void reruraZodaruHistoryApi(int offset, const QString& fromDate, const QString& toDate,
                              std::function<void()> done = {});
  void tcReportHistoryApi(const QString& startDate, const QString& endDate);

  void setListData(const std::optional<ReruraZodaruHistoryModel>& record);
  void setReportDetails(const std::optional<TcReportDetailsModel>& record) {
    setField(&ReruraZodaruHistoryState::tcReportDetailsData, record);
  }
  void setReportLoading(bool flag) { setField(&ReruraZodaruHistoryState::reportLoading, flag); }

 private:
  ProviderContainer& container_;
  quint64 historyRequest_ = 0;
  quint64 reportRequest_ = 0;
};

std::unique_ptr<ReruraZodaruHistoryNotifier> makeReruraZodaruHistoryNotifier(ProviderRef& ref);

inline const Provider<ReruraZodaruHistoryNotifier> reruraZodaruHistoryProvider{
    "reruraZodaruHistory", &makeReruraZodaruHistoryNotifier};

}  // namespace tamvi::rerura
