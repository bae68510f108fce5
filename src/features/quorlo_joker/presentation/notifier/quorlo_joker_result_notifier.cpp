#include "features/quorlo_joker/presentation/notifier/quorlo_joker_result_notifier.h"

#include "core/services/printing/draw_time_registry.h"
#include "features/quorlo_joker/domain/repository/quorlo_joker_repository.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_bet_notifier.h"

namespace tamvi::quorlo {

QuorloJokerResultState QuorloJokerResultState::copyWith(const Patch& p) const {
  QuorloJokerResultState n = *this;
  if (p.historyList) n.historyList = *p.historyList;
  if (p.latestRoundResult) n.latestRoundResult = p.latestRoundResult;
  if (p.winAmount) n.winAmount = *p.winAmount;
  if (p.isLoading) n.isLoading = *p.isLoading;
  return n;
}

void QuorloJokerResultNotifier::fetchResult(const QString& userId, const QString& date) {
  ++running_;
  setState(state().copyWith({.isLoading = true}));
  repository_.quorloJokerResultApi(
      userId, 10, 0, date, this, [this](const RepoReply<QJResultModel>& reply) {
        --running_;
        // Overlapping fetches: the holder is loading until the last of them has ended.
        const bool loading = running_ > 0;
        if (!reply.ok()) {
          setState(state().copyWith({.isLoading = loading}));
          return;
        }
        const QList<QJResultData>& rows = reply.value->result16;
        if (rows.isEmpty()) {
          // A date without rounds (a search, or just after midnight) keeps what is held.
          setState(state().copyWith({.isLoading = loading}));
          return;
        }
        QuorloJokerResultState::Patch patch{.latestRoundResult = rows.first(),
                                            .winAmount = reply.value->winAmount,
                                            .isLoading = loading};
        if (state().historyList.isEmpty()) patch.historyList = rows;
        setState(state().copyWith(patch));
      });
}

void QuorloJokerResultNotifier::updateHistoryAfterAnimation() {
  if (!state().latestRoundResult) return;
  const QJResultData latest = *state().latestRoundResult;
  QList<QJResultData> list = state().historyList;
  list.removeIf([&latest](const QJResultData& r) { return r.id == latest.id; });
  list.prepend(latest);
  setState(state().copyWith({.historyList = list}));
}

QStringList QuorloJokerResultNotifier::drawTimes() const {
  return {state().latestRoundResult ? state().latestRoundResult->drawtime : QString(),
          state().historyList.isEmpty() ? QString() : state().historyList.first().drawtime};
}

std::unique_ptr<QuorloJokerResultNotifier> makeQuorloJokerResultNotifier(ProviderRef& ref) {
  DrawTimeRegistry& registry = ref.read(drawTimeRegistryProvider);
  auto notifier =
      std::make_unique<QuorloJokerResultNotifier>(ref.read(quorloJokerRepositoryProvider));
  QuorloJokerResultNotifier* raw = notifier.get();
  registry.registerGame(ResultGame::QuorloJoker, [raw] { return raw->drawTimes(); });
  ref.onDispose([&registry] { registry.registerGame(ResultGame::QuorloJoker, {}); });
  return notifier;
}

}  // namespace tamvi::quorlo
