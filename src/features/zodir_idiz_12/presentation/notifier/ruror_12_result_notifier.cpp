#include "features/zodir_idiz_12/presentation/notifier/ruror_12_result_notifier.h"

#include "core/services/printing/draw_time_registry.h"
#include "features/zodir_idiz_12/domain/repository/ruror_12_repository.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror_12_bet_notifier.h"

namespace tamvi::ruror12 {

Ruror12ResultState Ruror12ResultState::copyWith(const Patch& p) const {
  Ruror12ResultState n = *this;
  if (p.historyList) n.historyList = *p.historyList;
  if (p.latestRoundResult) n.latestRoundResult = p.latestRoundResult;
  if (p.winAmount) n.winAmount = *p.winAmount;
  if (p.isLoading) n.isLoading = *p.isLoading;
  return n;
}

void Ruror12ResultNotifier::fetchResult(const QString& userId, const QString& date) {
  ++running_;
  setState(state().copyWith({.isLoading = true}));
  repository_.ruror12ResultApi(
      userId, 10, 0, date, this, [this](const RepoReply<Ruror12ResultModel>& reply) {
        --running_;
        // Overlapping fetches: the holder is loading until the last of them has ended.
        const bool loading = running_ > 0;
        if (!reply.ok()) {
          setState(state().copyWith({.isLoading = loading}));
          return;
        }
        const QList<Ruror12ResultData>& rows = reply.value->result16;
        if (rows.isEmpty()) {
          setState(
              state().copyWith({.historyList = QList<Ruror12ResultData>{}, .isLoading = loading}));
          return;
        }
        Ruror12ResultState::Patch patch{.latestRoundResult = rows.first(),
                                        .winAmount = reply.value->winAmount,
                                        .isLoading = loading};
        if (state().historyList.isEmpty()) patch.historyList = rows;
        setState(state().copyWith(patch));
      });
}

void Ruror12ResultNotifier::updateHistoryAfterAnimation() {
  if (!state().latestRoundResult) return;
  const Ruror12ResultData latest = *state().latestRoundResult;
  QList<Ruror12ResultData> list = state().historyList;
  list.removeIf([&latest](const Ruror12ResultData& r) { return r.id == latest.id; });
  list.prepend(latest);
  setState(state().copyWith({.historyList = list}));
}

QStringList Ruror12ResultNotifier::drawTimes() const {
  return {state().latestRoundResult ? state().latestRoundResult->drawtime : QString(),
          state().historyList.isEmpty() ? QString() : state().historyList.first().drawtime};
}

std::unique_ptr<Ruror12ResultNotifier> makeRuror12ResultNotifier(ProviderRef& ref) {
  DrawTimeRegistry& registry = ref.read(drawTimeRegistryProvider);
  auto notifier = std::make_unique<Ruror12ResultNotifier>(ref.read(ruror12RepositoryProvider));
  Ruror12ResultNotifier* raw = notifier.get();
  registry.registerGame(ResultGame::Ruror12, [raw] { return raw->drawTimes(); });
  ref.onDispose([&registry] { registry.registerGame(ResultGame::Ruror12, {}); });
  return notifier;
}

}  // namespace tamvi::ruror12
