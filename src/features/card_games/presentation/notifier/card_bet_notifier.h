#pragma once

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

namespace tamvi {
class ProviderContainer;
}

namespace tamvi::cards {

class CardGameRepository;

struct CardBetState {
  // A bet request is waiting for its reply.
  bool loading = false;
  // A ticket check is waiting. Kept apart from `loading`: a check ending during a bet must not
  // re-enable BET, nor may a check hold back the submission at the betting lock. The action
  // buttons stay disabled while either is set.
  bool ticketLoading = false;
  std::optional<QString> errorMessage;
  std::optional<QString> successMessage;

  struct Patch {
    std::optional<bool> loading{};
    std::optional<bool> ticketLoading{};
    std::optional<QString> errorMessage{};
    std::optional<QString> successMessage{};
  };
  CardBetState copyWith(const Patch& p) const {
    CardBetState n = *this;
    if (p.loading) n.loading = *p.loading;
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
};

// Posts a card game's bets and checks its winning tickets.
class CardBetNotifier : public Notifier<CardBetState> {
 public:
  static constexpr const char* kBusyNotice = "Previous bet still in progress: bet not sent";
  static constexpr const char* kNoUserNotice = "Bet not sent: no user session";
  static constexpr const char* kNotConfirmedNotice = "Bet not confirmed: please check the balance";
  static constexpr const char* kInFlightNotice = "Bet in progress: its lines stay until the reply";
  static constexpr const char* kNotPlacedNotice = "Bets not placed: they are the REPEAT lines";
  static constexpr const char* kNotSentNotice = "Bets not sent";

  enum class Outcome { Accepted, Refused, Failed, NotSent };

  CardBetNotifier(ProviderContainer& container, CardGameRepository& repository, CardBetRules rules)
      : container_(container), repository_(repository), rules_(std::move(rules)) {}

  // Posts the request body (CardBetRequest::toJson). `done` hears the outcome before the profile
  // refresh, so the board and the balance are right when the refresh lands.
  void betApi(const QJsonObject& body, std::function<void(Outcome)> done = {});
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
  void accepted(const QJsonObject& body, const QJsonObject& reply);
  void refused(const QString& message);
  void refreshProfile(std::function<void()> then = {});
  void publish(const CardBetState::Patch& p) { setState(state().copyWith(p)); }

  ProviderContainer& container_;
  CardGameRepository& repository_;
  CardBetRules rules_;
};

// Reads what a bet holder uses, so that it outlives the holder.
void readBetLinks(ProviderRef& ref);

}  // namespace tamvi::cards
