/*
 * Connects the shared records screens to one game's notifiers and finds the user id.
 * bindCardRecords() returns a set of functions: some read the current state as a plain view, some
 * register a change callback, and the rest forward a request. A screen asks for a fetch, is told
 * of a change and then reads the view again, because the callback carries no data.
 */
#include "features/card_games/presentation/widgets/card_records_source.h"

#include "core/utils/json_text.h"
#include "features/card_games/presentation/notifier/card_game_holders.h"

#include <utility>

namespace tamvi::cards {

// The session's id comes first and the profile's is the fallback. An empty text counts as missing
// in both, and so does a profile id of "0"; with neither the answer is nullopt.
std::optional<QString> cardUserId(ProviderContainer& container) {
  const std::optional<QString>& session = container.read(userSessionProvider).sessionValue();
  if (session && !session->isEmpty()) return session;
  const auto& profile = container.read(profileProvider).state().profileData;
  if (profile && profile->data) {
    const std::optional<QString> id = jsonText(profile->data->id);
    if (id && !id->isEmpty() && *id != QLatin1String("0")) return id;
  }
  return std::nullopt;
}

// The functions hold the container and the game's providers by reference, so both must outlive the
// returned source. The local references are safe to capture: each lambda binds to the provider
// itself, not to the local name.
CardRecordsSource bindCardRecords(ProviderContainer& c, const CardGameHolders& game) {
  const Provider<CardResultNotifier>& result = game.results;
  const Provider<CardInfoNotifier>& info = game.info;
  const Provider<CardUnclaimedNotifier>& unclaimed = game.unclaimed;
  const Provider<CardBetNotifier>& bets = game.bets;
  CardRecordsSource s;
  // The result screen reads and fills the holder's search only: a search never replaces the
  // live round the wheel turns to, nor the win shown for it.
  s.results = [&c, &result] {
    // The state is read on each call, so a view is a snapshot and does not follow later changes.
    const CardResultState& state = c.read(result).state();
    CardResultsView view;
    // The view's loading flag follows the search alone.
    view.isLoading = state.isSearching;
    for (const CardResultData& r : state.searchList) {
      view.rows << CardResultRow{.periodNo = r.periodNo,
                                 .winNumber = r.winNumber,
                                 .jackpot = r.jackpot,
                                 .time = r.time,
                                 .drawtime = r.drawtime,
                                 .winCard = r.winCard};
    }
    return view;
  };
  s.watchResults = [&c, &result](QObject* owner, std::function<void()> changed) {
    // The new state is dropped on purpose: the listener only signals, and the screen calls
    // results() for the rows.
    c.read(result).listen(owner, [changed](const auto&) { changed(); });
  };
  s.searchResults = [&c, &result](const QString& userId, const QString& date) {
    c.read(result).searchResult(userId, date);
  };
  s.info = [&c, &info] {
    const CardInfoState& state = c.read(info).state();
    return CardInfoView{state.historyData, state.reportData, state.isHistoryLoading,
                        state.isReportLoading};
  };
  s.watchInfo = [&c, &info](QObject* owner, std::function<void()> changed) {
    c.read(info).listen(owner, [changed](const auto&) { changed(); });
  };
  s.fetchHistory = [&c, &info](int offset, const QString& from, const QString& to) {
    c.read(info).fetchHistory(offset, from, to);
  };
  s.fetchReport = [&c, &info](const QString& from, const QString& to) {
    c.read(info).fetchReport(from, to);
  };
  s.unclaimed = [&c, &unclaimed] {
    const CardUnclaimedState& state = c.read(unclaimed).state();
    return CardUnclaimedView{state.unclaimedModel, state.isLoading};
  };
  s.watchUnclaimed = [&c, &unclaimed](QObject* owner, std::function<void()> changed) {
    c.read(unclaimed).listen(owner, [changed](const auto&) { changed(); });
  };
  // The start date comes before the offset here, while fetchHistory takes the offset first;
  // swapping the arguments by habit is easy to miss.
  s.fetchUnclaimed = [&c, &unclaimed](const QString& from, int offset, const QString& to) {
    c.read(unclaimed).fetchUnclaimedHistory(from, offset, to);
  };
  s.checkTicket = [&c, &bets](const QString& ticketId,
                              std::function<void(const QJsonObject&)> done) {
    // The callback is moved on, as this lambda owns its copy and has no further use for it. The
    // claim dialog receives this function as its ticket check.
    c.read(bets).checkTicketApi(ticketId, std::move(done));
  };
  return s;
}

}  // namespace tamvi::cards
