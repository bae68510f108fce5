/*
 * Keeps the drawn rounds of a card game in two separate streams: the live rounds of today and a
 * search of a chosen date. A fetch for today merges its rows into the recent list and sets the
 * latest round; a fetch for another date goes to the search. When the wheel has yet to turn, the
 * latest round is held out of the merge, and updateHistoryAfterAnimation puts it in front once the
 * wheel has landed. The recipe at the end also links the holder to the draw-time registry.
 */
#include "features/card_games/presentation/notifier/card_result_notifier.h"

#include "core/utils/clock_provider.h"
#include "features/card_games/domain/card_game_repository.h"

#include <algorithm>

namespace tamvi::cards {
namespace {

// Rows name one round when they have the same period; rows without one, when they have the same
// id.
bool sameRound(const CardResultData& a, const CardResultData& b) {
  // When only one of the two has a period, the ids decide as well.
  if (a.periodNo > 0 && b.periodNo > 0) return a.periodNo == b.periodNo;
  return a.id == b.id;
}

}  // namespace

QList<CardResultData> CardResultNotifier::merged(QList<CardResultData> rows,
                                                 const QList<CardResultData>& held) {
  // The server's rows are the word on their rounds; what is held fills in the older ones.
  for (const CardResultData& h : held) {
    // The search covers rows already appended, so a round held twice is added once.
    const bool listed = std::any_of(rows.cbegin(), rows.cend(),
                                    [&h](const CardResultData& r) { return sameRound(r, h); });
    if (!listed) rows.append(h);
  }
  // The sort must come before the cut, so that the oldest rounds fall off. With rows 40 to 31 and
  // 34 to 25 held, six rounds are added and the cut leaves 40 to 31. Being stable, it keeps rows
  // of equal period, such as those without one, in order, the server's first.
  std::stable_sort(rows.begin(), rows.end(), [](const CardResultData& a, const CardResultData& b) {
    return a.periodNo > b.periodNo;
  });
  if (rows.size() > kFetchedKept) rows.resize(kFetchedKept);
  return rows;
}

CardResultState CardResultState::copyWith(const Patch& p) const {
  CardResultState n = *this;
  // Only an unset member leaves its field alone; an empty list in the patch is a value and
  // replaces the old one.
  if (p.historyList) n.historyList = *p.historyList;
  if (p.latestRoundResult) n.latestRoundResult = p.latestRoundResult;
  if (p.winAmount) n.winAmount = *p.winAmount;
  if (p.isLoading) n.isLoading = *p.isLoading;
  if (p.searchList) n.searchList = *p.searchList;
  if (p.searchDate) n.searchDate = *p.searchDate;
  if (p.isSearching) n.isSearching = *p.isSearching;
  return n;
}

void CardResultNotifier::fetchResult(const QString& userId, const QString& date, Latest latest) {
  // "Today" is the local date when the call is made, so a date picked up before midnight and used
  // after it becomes a search and leaves the live rounds untouched.
  if (date != clock_.now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd"))) {
    return searchResult(userId, date);
  }
  const quint64 seq = ++liveSeq_;
  setState(state().copyWith({.isLoading = true}));
  repository_.resultApi(
      userId, 10, 0, date, this, [this, seq, latest](const RepoReply<CardResultModel>& reply) {
        // An older request's reply would put an older round back as the wheel's target.
        if (seq != liveSeq_) return;
        const QList<CardResultData>* rows = reply.ok() ? &reply.value->result16 : nullptr;
        // A failure, or a date without rounds yet (just after midnight), keeps what is held.
        if (!rows || rows->isEmpty()) {
          setState(state().copyWith({.isLoading = false}));
          return;
        }
        // A copy, because the reply's first row is still needed below as the latest round; the
        // reply is taken to list the newest first. For a wheel about to turn, rows 40 to 31 put 39
        // to 31 in the list and 40 as the target. The empty check above is what allows first() and
        // removeFirst().
        QList<CardResultData> taken = *rows;
        if (latest == Latest::waitsForTheWheel) taken.removeFirst();
        setState(state().copyWith({.historyList = merged(taken, state().historyList),
                                   .latestRoundResult = rows->first(),
                                   .winAmount = reply.value->winAmount,
                                   .isLoading = false}));
      });
}

void CardResultNotifier::searchResult(const QString& userId, const QString& date) {
  // Counted apart from the live requests, so a search and a live fetch under way together do not
  // discard each other's replies.
  const quint64 seq = ++searchSeq_;
  setState(state().copyWith({.searchDate = date, .isSearching = true}));
  repository_.resultApi(userId, 10, 0, date, this,
                        [this, seq](const RepoReply<CardResultModel>& reply) {
                          if (seq != searchSeq_) return;
                          CardResultState::Patch patch{.isSearching = false};
                          if (reply.ok()) patch.searchList = reply.value->result16;
                          setState(state().copyWith(patch));
                        });
}

void CardResultNotifier::updateHistoryAfterAnimation() {
  if (!state().latestRoundResult) return;
  const CardResultData latest = *state().latestRoundResult;
  QList<CardResultData> list = state().historyList;
  // Taking the round out before putting it in front keeps it from appearing twice when a fetch has
  // already listed it or this is called again.
  list.removeIf([&latest](const CardResultData& r) { return r.id == latest.id; });
  list.prepend(latest);
  // A round a day for years: the list keeps what a reply holds, not every round since start-up.
  if (list.size() > kHistoryKept) list.resize(kHistoryKept);
  setState(state().copyWith({.historyList = list}));
}

// There are two entries in a fixed order, with an empty text for a missing round. They differ
// while the wheel still has to land (latest 40, first listed 39) and agree once it has.
QStringList CardResultNotifier::drawTimes() const {
  return {state().latestRoundResult ? state().latestRoundResult->drawtime : QString(),
          state().historyList.isEmpty() ? QString() : state().historyList.first().drawtime};
}

Provider<CardResultNotifier>::Factory resultHolderOn(const Provider<CardGameRepository>& repository,
                                                     ResultGame game) {
  return [&repository, game](ProviderRef& ref) {
    auto holder =
        std::make_unique<CardResultNotifier>(ref.read(repository), ref.read(clockProvider));
    DrawTimeRegistry& registry = ref.read(drawTimeRegistryProvider);
    // The registry keeps a bare pointer to the holder, which stays valid when the unique_ptr is
    // handed on. The dispose hook swaps the callback for an empty one, so the registry does not go
    // on calling a holder that is gone.
    registry.registerGame(game, [raw = holder.get()] { return raw->drawTimes(); });
    ref.onDispose([&registry, game] { registry.registerGame(game, {}); });
    return holder;
  };
}

}  // namespace tamvi::cards
