#pragma once

#include "core/state/bet_settlement.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"

#include "core/storage/recent_rounds.h"
#include "core/storage/unsettled_bets.h"
#include "features/card_games/data/card_records.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace tamvi {
class Clock;
class ProviderContainer;
}  // namespace tamvi

namespace tamvi::cards {

class CardGameRepository;

struct CardBetState {
  // A bet request is waiting for its reply, or a bet without one is being settled from the
  // server's bet history: nothing else is sent meanwhile.
  bool loading = false;
  // A bet whose outcome is unknown is being settled.
  bool confirming = false;
  // A ticket check is waiting. Kept apart from `loading`: a check ending during a bet must not
  // re-enable BET, nor may a check hold back the submission at the betting lock. The action
  // buttons stay disabled while either is set.
  bool ticketLoading = false;
  std::optional<QString> errorMessage;
  std::optional<QString> successMessage;

  struct Patch {
    std::optional<bool> loading{};
    std::optional<bool> confirming{};
    std::optional<bool> ticketLoading{};
    std::optional<QString> errorMessage{};
    std::optional<QString> successMessage{};
  };
  CardBetState copyWith(const Patch& p) const {
    CardBetState n = *this;
    if (p.loading) n.loading = *p.loading;
    if (p.confirming) n.confirming = *p.confirming;
    if (p.ticketLoading) n.ticketLoading = *p.ticketLoading;
    if (p.errorMessage) n.errorMessage = p.errorMessage;
    if (p.successMessage) n.successMessage = p.successMessage;
    return n;
  }
  bool operator==(const CardBetState&) const = default;
};

// What tells one card game's bet holder from the other's.
struct CardBetRules {
  // The game name printed on its tickets.
  QString ticketTitle;
  // A refusal whose message names the session ("session", "unauthorized") raises the session
  // error, which the lobby shows as a session-expired dialog.
  bool refusalMayEndSession = false;
  // The game's key in the store of unsettled bets.
  QString storeKey;
};

// Posts a card game's bets and checks its winning tickets. A bet without a readable answer (no
// reply in time, a dropped connection, a 5xx, a body that is not a JSON object) is not a refusal:
// it is kept in the store of unsettled bets and settled from the server's bet history before
// anything else leaves.
class CardBetNotifier final : public Notifier<CardBetState> {
 public:
  static constexpr const char* kBusyNotice = "Previous bet still in progress: bet not sent";
  static constexpr const char* kNoUserNotice = "Bet not sent: no user session";
  static constexpr const char* kNotConfirmedNotice = "Bet not confirmed: checking with the server";
  static constexpr const char* kInFlightNotice = "Bet in progress: its lines stay until the reply";
  static constexpr const char* kNotPlacedNotice = "Bets not placed: they are the REPEAT lines";
  static constexpr const char* kNotSentNotice = "Bets not sent";
  static constexpr const char* kConfirmedNotice = "Bet confirmed by the server";
  static constexpr const char* kNotBookedNotice = "Bet not placed: the server did not book it";
  // The settlement's first wait (BetSettlement keeps its schedule); a history page's rows.
  static constexpr int kCheckRetryMs = BetSettlement::kRetryMs;
  static constexpr int kHistoryPage = 20;

  // Failed: the outcome was unknown and the bet history twice showed no ticket of it.
  enum class Outcome { Accepted, Refused, Failed, NotSent };

  CardBetNotifier(ProviderContainer& container, CardGameRepository& repository, CardBetRules rules);

  // Posts the request body (CardBetRequest::toBody) for the round `round`. `done` hears the
  // outcome before the profile refresh, so the board and the balance are right when the refresh
  // lands; for a bet without an answer, once it is settled.
  void betApi(const JsonBody& body, std::function<void(Outcome)> done = {},
              const QString& round = {});
  // Settles the bets of this game left unsettled by an earlier visit, session or run.
  void settleStored();
  // Answers {"success", "message"[, "data"]}.
  void checkTicketApi(const QString& ticketId, std::function<void(const QJsonObject&)> done);

  bool isBetBusy() const { return state().loading; }
  // Tells the retailer why a bet did not go through: a toast, kept as the error message.
  void notice(const QString& text);
  const CardBetRules& rules() const { return rules_; }

  // The bet-success popup; the game screen's popup service sets it.
  std::function<void()> showBetSuccess;
  // Where an accepted bet's ticket goes (ticket data, bet lines, the screen it prints over); the
  // ticket printer unless a test puts a recorder here.
  std::function<void(const QJsonObject&, const QJsonArray&, QObject*)> printReceipt;

 private:
  using Tell = std::function<void(Outcome)>;
  using FoundDone = BetSettlement::Answer<CardHistoryEntry>;

  void accepted(const JsonBody& body, const QJsonObject& reply, const QString& round);
  void refused(const QString& message);
  void refreshProfile(std::function<void()> then = {});
  void print(const QJsonObject& ticket, const QJsonArray& lines);
  UnsettledBet unsettled(const JsonBody& body, const QString& round) const;
  void unknownOutcome(const UnsettledBet& bet, Tell tell);
  // `live`: the bet was sent in this run, so no ticket printed yet can be its.
  void check(const UnsettledBet& bet, Tell tell, bool live);
  void findTicket(const UnsettledBet& bet, int page, bool live, FoundDone done);
  void takenAfterAll(const UnsettledBet& bet, const CardHistoryEntry& row, Tell tell);
  void notTaken(const UnsettledBet& bet, Tell tell);
  void settlingChanged();
  // Gives the stake held for the stored bet back to the shown balance, or lets the wallet have it.
  void releaseStake(const QString& betId, bool placed);
  void publish(const CardBetState::Patch& p) { setState(state().copyWith(p)); }

  ProviderContainer& container_;
  CardGameRepository& repository_;
  CardBetRules rules_;
  Clock& clock_;
  UnsettledBetStore& store_;
  // Tickets this terminal knows the server booked, by round and then amount: a history row of a
  // bet without an answer is one beyond these.
  static constexpr int kRoundsKept = 8;
  RecentRounds<QHash<qint64, QStringList>> known_{kRoundsKept};
  QStringList& noteKnown(const QString& round, qint64 amount);
  // The unsettled bets being settled now, by id.
  QSet<QString> settling_;
  bool requestInFlight_ = false;
  QString inFlightId_;         // the stored bet whose request is out
  QHash<QString, int> holds_;  // stored bet -> its stake held off the shown balance
};

// The recipe of a game's bet holder: on its repository, with its rules; what the holder uses
// is read first, so that it outlives the holder.
Provider<CardBetNotifier>::Factory betHolderOn(const Provider<CardGameRepository>& repository,
                                               CardBetRules rules);

// Reads an amount as a history row or a reply writes it (a number or its text); 0 when neither.
qint64 wholeAmount(const QJsonValue& value);

}  // namespace tamvi::cards
