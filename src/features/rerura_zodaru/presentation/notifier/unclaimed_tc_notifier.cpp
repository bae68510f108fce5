/*
 * Loads one page of unclaimed tickets for a date range and publishes it together with a loading
 * flag. Each call takes a new number, and a reply may change the state only while its number is
 * still the newest.
 */
#include "features/rerura_zodaru/presentation/notifier/unclaimed_tc_notifier.h"

#include "core/services/session/user_session_notifier.h"
#include "features/rerura_zodaru/data/rerura_zodaru_repository.h"

namespace tamvi::rerura {

void UnclaimedTCNotifier::unclaimedTCHistoryApi(int offset, const QString& fromDate,
                                                const QString& toDate, std::function<void()> done) {
  const quint64 request = ++request_;
  auto finish = [done = std::move(done)] {
    if (done) done();
  };
  setUnclaimedLoading(true);
  // The old page goes before the request leaves, so a failed request leaves no page rather than
  // that of another range.
  setUnclaimed(std::nullopt);
  const std::optional<QString> userId = container_.read(userSessionProvider).sessionValue();
  if (!userId || userId->isEmpty()) {
    setUnclaimedLoading(false);
    return finish();
  }
  const JsonBody body{{"user_id", *userId},
                      {"limit", 10},
                      {"offset", offset},
                      {"from_date", fromDate},
                      {"to_date", toDate}};
  container_.read(reruraZodaruRepositoryProvider)
      .unclaimedTCHistoryApi(body, this,
                             [this, request, finish](const RepoReply<TCUnclaimedModel>& reply) {
                               // With requests 1 and 2 open, the reply to 1 changes nothing, and
                               // loading stays on until 2 answers. Both still run their own
                               // callback.
                               if (request == request_) {
                                 setUnclaimedLoading(false);
                                 if (reply.ok()) setUnclaimed(reply.value);
                               }
                               finish();
                             });
}

std::unique_ptr<UnclaimedTCNotifier> makeUnclaimedTCNotifier(ProviderRef& ref) {
  ref.read(userSessionProvider);
  return std::make_unique<UnclaimedTCNotifier>(ref.container());
}

}  // namespace tamvi::rerura
