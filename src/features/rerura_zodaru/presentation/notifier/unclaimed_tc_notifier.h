/*
 * Holds the state and notifier behind the unclaimed ticket page: a request clears the page and
 * raises the loading flag, and its reply fills the one and lowers the other.
 */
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

struct UnclaimedTCState {
  // Empty before the first request, while one is loading and after one has failed; the loading
  // flag tells the second case from the others.
  std::optional<TCUnclaimedModel> unclaimedData;
  bool unclaimedLoading = false;
  bool operator==(const UnclaimedTCState&) const = default;
};

// The page of unclaimed winning tickets; only the newest request's answer is taken.
class UnclaimedTCNotifier final : public Notifier<UnclaimedTCState> {
 public:
  explicit UnclaimedTCNotifier(ProviderContainer& container) : container_(container) {}

  // `done` runs once the request has ended, however it ended.
  void unclaimedTCHistoryApi(int offset, const QString& fromDate, const QString& toDate,
                             std::function<void()> done = {});
  void setUnclaimed(const std::optional<TCUnclaimedModel>& record) {
    setField(&UnclaimedTCState::unclaimedData, record);
  }
  void setUnclaimedLoading(bool flag) { setField(&UnclaimedTCState::unclaimedLoading, flag); }

 private:
  ProviderContainer& container_;
  // Number of the newest request. Each call raises it, even one that stops for want of a session,
  // so replies to earlier calls are ignored from then on.
  quint64 request_ = 0;
};

std::unique_ptr<UnclaimedTCNotifier> makeUnclaimedTCNotifier(ProviderRef& ref);

inline const Provider<UnclaimedTCNotifier> unclaimedTCProvider{"unclaimedTC",
                                                               &makeUnclaimedTCNotifier};

}  // namespace tamvi::rerura
