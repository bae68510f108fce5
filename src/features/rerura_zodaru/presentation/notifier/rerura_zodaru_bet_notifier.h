#pragma once

#include "core/state/bet_settlement.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/storage/recent_rounds.h"
#include "core/storage/unsettled_bets.h"
#include "core/utils/clock.h"
#include "features/rerura_zodaru/domain/tc_bet_model.h"

#include "features/rerura_zodaru/data/rerura_zodaru_records.h"

#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tamvi {
class ProviderContainer;
}

namespace tamvi::rerura {

struct ReruraZodaruBetState {
  // A bet request is in flight; the BET button is disabled meanwhile.
  bool loading = false;
  // A ticket check is in flight. Kept apart from `loading` so that a check never re-enables BET
  // during a bet nor blocks the submission at the betting lock.
  bool ticketLoading = false;
  // The last bet's outcome is unknown (time-out, lost connection) and is being found out from
  // the server's bet history; `loading` stays raised meanwhile, so nothing else leaves.
  bool confirming = false;
  std::optional<QString> deviceId;

  struct Patch {
    std::optional<bool> loading{};
    std::optional<bool> ticketLoading{};
    std::optional<bool> confirming{};
    std::optional<QString> deviceId{};
  };
  ReruraZodaruBetState copyWith(const Patch& patch) const;
  bool operator==(const ReruraZodaruBetState&) const = default;
};

// Sends the staged lines and checks tickets. A submission is fixed when it is built: the lines,
// the amount and the printing flag sent are exactly what acceptance deducts, clears and prints.
// When a bet gets no answer, the server's bet history of the round decides whether it was taken
// before the same lines may leave again.
class ReruraZodaruBetNotifier final : public Notifier<ReruraZodaruBetState> {
 public:
  static constexpr const char* kGameName = "DADERI DOVUDI VIZ";
  static constexpr const char* kStoreKey = "reruraZodaru";
  static constexpr const char* kBusyBanner = "PREVIOUS BET STILL IN PROGRESS";
  static constexpr const char* kNoSessionBanner = "BET NOT SENT: NO USER SESSION";
  static constexpr const char* kNotConfirmedBanner = "BET NOT CONFIRMED";
  static constexpr const char* kConfirmedBanner = "BET CONFIRMED BY SERVER";
  static constexpr const char* kNotPlacedBanner = "BET NOT PLACED";
  static constexpr const char* kDiskFullBanner = "BET NOT SENT: THE DISK IS FULL";
  static constexpr const char* kNotWritableBanner = "BET NOT SENT: THE DISK CANNOT BE WRITTEN";
  // Rows of one history page; how the pages are read and asked again is BetSettlement's.
  static constexpr int kHistoryPage = 10;
  // Rounds whose taken tickets are kept (a bet is only ever measured against its own round).
  static constexpr int kRoundsKept = 8;

  // What one request sends: fixed when the request is built.
  struct Submission {
    QList<TcBetModel> lines;
    int amount = 0;
    bool isprinter = false;
    qint64 gamesNo = 0;       // the round the request named
    bool roundKnown = false;  // a latest result gave it; else any round matches
    // Set while it is unsettled: its record in the store of unsettled bets, and the tickets of
    // the same round, amount and wheels this terminal held when it was sent.
    QString storeId;
    QStringList heldTickets;
    // Left by an earlier session or run: no board carries its lines.
    bool fromStore = false;
  };

  ReruraZodaruBetNotifier(ProviderContainer& container, Clock& clock);

  // `done` runs when the submission has ended (accepted, refused, failed or not sent).
  void reruraZodaruBetApi(const QList<TcBetModel>& bets, bool isprinter,
                          std::function<void()> done = {});
  // Answers a map with at least "success" and "message", or the server's reply.
  void checkTicketApi(const QString& ticketId, std::function<void(const QJsonObject&)> done);
  // Settles the bets this game left unsettled in an earlier session or run.
  void settleStored();
  QString getNextDrawTimeFormatted(int seconds) const;
  void getDeviceId();
  void setLoading(bool value);

 private:
  using FoundDone = BetSettlement::Answer<HistoryRerurazodaru>;

  void accepted(const Submission& sent, const QJsonObject& reply, std::function<void()> done);
  void settle(const Submission& sent);
  void printTicket(const Submission& sent, const QJsonObject& record);
  void unknownOutcome(const Submission& sent, std::function<void()> done);
  void checkOutcome(const Submission& sent, std::function<void()> done);
  // What the pages read so far found: the rows of the bet's kind and the newest of them that no
  // earlier bet took.
  struct Look {
    int matched = 0;
    std::optional<HistoryRerurazodaru> candidate;
  };
  void findTicket(const Submission& sent, int page, Look look, FoundDone done);
  bool takenBefore(const Submission& sent, const QString& ticketId) const;
  void takenAfterAll(const Submission& sent, const HistoryRerurazodaru& row,
                     std::function<void()> done);
  void notTaken(const Submission& sent, std::function<void()> done);
  void settled(const Submission& sent);
  // Nothing when the bet is stored, else why it could not be.
  std::optional<StoreProblem> keepUnsettled(Submission& sent);
  void noteTaken(const Submission& sent, const std::optional<QString>& ticketId);
  int takenCount(const Submission& sent) const;
  qsizetype heldInRound(const Submission& sent) const;
  bool knows(const QString& ticketId) const;
  QStringList heldTickets(const Submission& sent) const;
  static QString roundKey(const Submission& sent);
  static QString linesKey(const Submission& sent);
  static bool sameTicket(const HistoryRerurazodaru& row, const Submission& sent);
  void publish(const ReruraZodaruBetState::Patch& patch) { setState(state().copyWith(patch)); }

  ProviderContainer& container_;
  Clock& clock_;
  // Tickets this terminal knows the server took, by round ("?" when the bet knew none), then by
  // amount and wheels, and their ids: a history row of a bet without an answer is one beyond
  // these.
  struct TakenInRound {
    QHash<QString, int> byLines;
    QSet<QString> ticketIds;
  };
  RecentRounds<TakenInRound> taken_{kRoundsKept};
  // The server's day, from the last ticket it booked.
  QDate serverDay_;
  // The stored bets being settled now.
  QSet<QString> settlingStored_;
  QString inFlightId_;  // the stored bet whose request is out
};

std::unique_ptr<ReruraZodaruBetNotifier> makeReruraZodaruBetNotifier(ProviderRef& ref);

inline const Provider<ReruraZodaruBetNotifier> reruraZodaruBetProvider{
    "reruraZodaruBet", &makeReruraZodaruBetNotifier};

}  // namespace tamvi::rerura
