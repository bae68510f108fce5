#pragma once

#include "core/services/session/user_session_notifier.h"
#include "core/state/provider.h"
#include "features/card_games/data/card_records.h"
#include "features/card_games/presentation/card_game_link.h"
#include "features/profile/profile_notifier.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace tamvi::cards {

struct CardResultsView {
  QList<CardResultRow> rows;
  bool isLoading = false;
  bool operator==(const CardResultsView&) const = default;
};

struct CardInfoView {
  std::optional<CardHistoryModel> history;
  std::optional<CardReportModel> report;
  bool isHistoryLoading = false;
  bool isReportLoading = false;
};

struct CardUnclaimedView {
  std::optional<CardUnclaimedModel> model;
  bool isLoading = false;
};

// What the records screens and the claim dialog use of one game's holders: reads of their
// states, the calls that fill them, and watches that end with their owner. Every call reads the
// holder afresh from the container, so a game whose holders are reset per visit is never reached
// through a stale reference.
struct CardRecordsSource {
  using Watch = std::function<void(QObject* owner, std::function<void()> changed)>;

  std::function<CardResultsView()> results;
  Watch watchResults;
  std::function<void(const QString& userId, const QString& date)> searchResults;

  std::function<CardInfoView()> info;
  Watch watchInfo;
  std::function<void(int offset, const QString& from, const QString& to)> fetchHistory;
  std::function<void(const QString& from, const QString& to)> fetchReport;

  std::function<CardUnclaimedView()> unclaimed;
  Watch watchUnclaimed;
  std::function<void(const QString& from, int offset, const QString& to)> fetchUnclaimed;

  // Answers {"success", "message"[, "data"]}, also when the request fails.
  std::function<void(const QString& ticketId, std::function<void(const QJsonObject&)> done)>
      checkTicket;
};

// The user id of a records request: the session value, else the profile record's id.
std::optional<QString> cardUserId(ProviderContainer& container);

// Binds a game's result, info, unclaimed and bet holders.
template <typename ResultN, typename InfoN, typename UnclaimedN, typename BetN>
CardRecordsSource bindCardRecords(ProviderContainer& c, const Provider<ResultN>& result,
                                  const Provider<InfoN>& info,
                                  const Provider<UnclaimedN>& unclaimed,
                                  const Provider<BetN>& bet) {
  CardRecordsSource s;
  // The result screen reads and fills the holder's search only: a search never replaces the
  // live round the wheel turns to, nor the win shown for it.
  s.results = [&c, &result] {
    const auto& state = c.read(result).state();
    CardResultsView view;
    view.isLoading = state.isSearching;
    for (const auto& r : state.searchList) {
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
    c.read(result).listen(owner, [changed](const auto&) { changed(); });
  };
  s.searchResults = [&c, &result](const QString& userId, const QString& date) {
    c.read(result).searchResult(userId, date);
  };
  s.info = [&c, &info] {
    const auto& state = c.read(info).state();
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
    const auto& state = c.read(unclaimed).state();
    return CardUnclaimedView{state.unclaimedModel, state.isLoading};
  };
  s.watchUnclaimed = [&c, &unclaimed](QObject* owner, std::function<void()> changed) {
    c.read(unclaimed).listen(owner, [changed](const auto&) { changed(); });
  };
  s.fetchUnclaimed = [&c, &unclaimed](const QString& from, int offset, const QString& to) {
    c.read(unclaimed).fetchUnclaimedHistory(from, offset, to);
  };
  s.checkTicket = [&c, &bet](const QString& ticketId,
                             std::function<void(const QJsonObject&)> done) {
    c.read(bet).checkTicketApi(ticketId, std::move(done));
  };
  return s;
}

}  // namespace tamvi::cards
