#pragma once

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/utils/clock.h"
#include "features/rerura_zodaru/data/rerura_zodaru_records.h"

#include <QList>
#include <QSet>
#include <QString>

#include <deque>
#include <functional>
#include <optional>

namespace tamvi {
class ProviderContainer;
}

namespace tamvi::rerura {

struct ReruraZodaruResultPatch {
  std::optional<bool> loading{};
  std::optional<QList<ResultReruraZodaru>> reruraZodaruResultList{};
  std::optional<QList<ResultReruraZodaru>> datedResultList{};
  std::optional<ResultReruraZodaru> latestResult{};
  std::optional<int> winAmount{};
  std::optional<int> nextWinAmount{};
  std::optional<qint64> lastProcessedId{};
};

struct ReruraZodaruResultState {
  bool loading = false;
  QList<ResultReruraZodaru> reruraZodaruResultList;
  // The page of the last dated request that succeeded (the info dialog's RESULT tab); kept
  // apart so the result strip keeps the latest rounds.
  QList<ResultReruraZodaru> datedResultList;
  std::optional<ResultReruraZodaru> latestResult;
  int winAmount = 0;
  int nextWinAmount = 0;
  qint64 lastProcessedId = 0;

  using Patch = ReruraZodaruResultPatch;
  // An absent field keeps the old value, so `latestResult` is never cleared here.
  ReruraZodaruResultState copyWith(const Patch& patch = {}) const;
  bool operator==(const ReruraZodaruResultState&) const = default;
};

struct ResultRequestOptions {
  int currentRetry = 0;
  bool force = false;
  bool isManualRefresh = false;
  bool shouldInitialLoading = false;
};

// Results of drawn rounds: fetches them, hands the latest to the round engine and credits the
// retailer's win 10 seconds after it arrives.
class ReruraZodaruResultNotifier final : public Notifier<ReruraZodaruResultState> {
 public:
  static constexpr int kStaleRetryMs = 2000;
  static constexpr int kMaxStaleRetries = 2;
  static constexpr int kCreditDelayMs = 10000;

  using Options = ResultRequestOptions;

  ReruraZodaruResultNotifier(ProviderContainer& container, Clock& clock);

  // type 2 with date "" or "null" is a latest request; type 1 or a date only fills an empty
  // list. `done` runs when the handling has ended (for a new latest result, after crediting).
  void reruraZodaruResultApi(const QString& date, int limit, int offset, int type,
                             Options options = {}, std::function<void()> done = {});
  void reset();
  void resetForNewRound();
  void setLatestResult();
  void clearWinAmount();
  void setWinAmount(int win);
  void setListData(const QList<ResultReruraZodaru>& list);
  void setLoading(bool flag);

  bool isFetchingLatest() const { return isFetchingLatest_; }
  int latestRetryCount() const { return latestRetryCount_; }
  // Draw times of the latest and of the first listed result, for the ticket printer.
  QStringList drawTimes() const;
  void dispose() { isDisposed_ = true; }

 private:
  void handleReply(const QString& date, int limit, int offset, int type, const Options& options,
                   qint64 reference, const std::function<void()>& done,
                   const std::optional<ReruraZodaruResultModel>& reply);
  void failed(bool latest, const Options& options, const std::function<void()>& done);
  using Patch = ReruraZodaruResultState::Patch;
  void publish(const Patch& patch) { setState(state().copyWith(patch)); }

  ProviderContainer& container_;
  Clock& clock_;
  bool isFetchingLatest_ = false;
  int latestRetryCount_ = 0;
  bool isDisposed_ = false;
  // Results already taken for crediting; a result is credited once at most. Only the latest
  // result is ever credited, so the last few ids are all that can come back; older ones go,
  // and the set stays small over any number of rounds.
  static constexpr int kCreditedKept = 64;
  QSet<qint64> creditedIds_;
  std::deque<qint64> creditedOrder_;
};

std::unique_ptr<ReruraZodaruResultNotifier> makeReruraZodaruResultNotifier(ProviderRef& ref);

inline const Provider<ReruraZodaruResultNotifier> reruraZodaruResultProvider{
    "reruraZodaruResult", &makeReruraZodaruResultNotifier};

}  // namespace tamvi::rerura
