/*
 * Fetches one page of betting history and a dated sale report for the signed-in user and publishes
 * both into the notifier's state. Each fetch takes a new number from its own counter, reads the
 * user id from the session, calls the repository, and compares the number again when the reply
 * comes. The two counters are separate, so a report request never cancels a history request.
 */
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_history_notifier.h"

#include "core/services/session/user_session_notifier.h"
#include "features/rerura_zodaru/data/rerura_zodaru_repository.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_notifier.h"

#include <QLoggingCategory>

namespace tamvi::rerura {

Q_LOGGING_CATEGORY(lcReport, "tamvi.rerura.report")

void ReruraZodaruHistoryNotifier::reruraZodaruHistoryApi(int offset, const QString& fromDate,
                                                         const QString& toDate,
                                                         std::function<void()> done) {
  // Counted before the user check, so even a call that sends nothing makes earlier replies stale.
  const quint64 request = ++historyRequest_;
  auto finish = [done = std::move(done)] {
    if (done) done();
  };
  const std::optional<QString> userId = container_.read(userSessionProvider).sessionValue();
  if (!userId || userId->isEmpty()) return finish();
  const QString type = container_.read(reruraZodaruProvider).state().type;
  container_.read(reruraZodaruRepositoryProvider)
      .reruraZodaruHistoryApi(
          *userId, 10, offset, fromDate, toDate, type, this,
          [this, request, finish](const RepoReply<ReruraZodaruHistoryModel>& reply) {
            // ok() must come before value is dereferenced. A failed or stale reply leaves the list
            // as it was.
            if (request == historyRequest_ && reply.ok() && reply.value->success == true) {
              setListData(reply.value);
            }
            // Outside the test, so a superseded request still runs its own callback.
            finish();
          });
}

void ReruraZodaruHistoryNotifier::tcReportHistoryApi(const QString& startDate,
                                                     const QString& endDate) {
  const quint64 request = ++reportRequest_;
  setReportLoading(true);
  // Cleared up front, so a failed request ends with no report rather than the previous dates'
  // figures.
  setReportDetails(std::nullopt);
  const std::optional<QString> userId = container_.read(userSessionProvider).sessionValue();
  if (!userId || userId->isEmpty()) {
    setReportLoading(false);
    return;
  }
  const JsonBody body{
      {"user_id", *userId}, {"start_date", startDate}, {"end_date", endDate}, {"type", QString()}};
  qCDebug(lcReport).noquote() << "Report request:" << body.toJson();
  container_.read(reruraZodaruRepositoryProvider)
      .tcReportHistoryApi(body, this,
                          [this, request](const RepoReply<TcReportDetailsModel>& reply) {
                            // Leaves the loading flag alone: if reply 1 arrives while request 2 is
                            // pending, the flag stays up until reply 2.
                            if (request != reportRequest_) return;
                            if (reply.ok()) setReportDetails(reply.value);
                            setReportLoading(false);
                          });
}

void ReruraZodaruHistoryNotifier::setListData(
    const std::optional<ReruraZodaruHistoryModel>& record) {
  // An empty record keeps the page shown, but is published all the same.
  setField(&ReruraZodaruHistoryState::reruraZodaruHistoryList,
           record ? record : state().reruraZodaruHistoryList);
}

std::unique_ptr<ReruraZodaruHistoryNotifier> makeReruraZodaruHistoryNotifier(ProviderRef& ref) {
  ref.read(userSessionProvider);
  return std::make_unique<ReruraZodaruHistoryNotifier>(ref.container());
}

}  // namespace tamvi::rerura
