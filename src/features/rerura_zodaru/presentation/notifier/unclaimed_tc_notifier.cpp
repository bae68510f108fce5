#include "features/rerura_zodaru/presentation/notifier/unclaimed_tc_notifier.h"

#include "core/services/session/user_session_notifier.h"
#include "features/rerura_zodaru/data/rerura_zodaru_repository.h"

namespace tamvi::rerura {

void UnclaimedTCNotifier::unclaimedTCHistoryApi(int offset, const QString& fromDate,
                                                const QString& toDate) {
  const quint64 request = ++request_;
  setUnclaimedLoading(true);
  setUnclaimed(std::nullopt);
  const std::optional<QString> userId = container_.read(userSessionProvider).sessionValue();
  if (!userId || userId->isEmpty()) {
    setUnclaimedLoading(false);
    return;
  }
  const QJsonObject body{{"user_id", *userId},
                         {"limit", 10},
                         {"offset", offset},
                         {"from_date", fromDate},
                         {"to_date", toDate}};
  container_.read(reruraZodaruRepositoryProvider)
      .unclaimedTCHistoryApi(body, this, [this, request](const RepoReply<TCUnclaimedModel>& reply) {
        if (request != request_) return;
        setUnclaimedLoading(false);
        if (reply.ok()) setUnclaimed(reply.value);
      });
}

void UnclaimedTCNotifier::setUnclaimed(const std::optional<TCUnclaimedModel>& record) {
  UnclaimedTCState next = state();
  next.unclaimedData = record;
  setState(next);
}

void UnclaimedTCNotifier::setUnclaimedLoading(bool flag) {
  UnclaimedTCState next = state();
  next.unclaimedLoading = flag;
  setState(next);
}

std::unique_ptr<UnclaimedTCNotifier> makeUnclaimedTCNotifier(ProviderRef& ref) {
  ref.read(userSessionProvider);
  return std::make_unique<UnclaimedTCNotifier>(ref.container());
}

}  // namespace tamvi::rerura
