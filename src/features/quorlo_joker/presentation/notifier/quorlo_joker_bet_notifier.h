#pragma once

#include "core/app_config.h"
#include "core/network/network_api_services.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/quorlo_joker/data/repository/quorlo_joker_repository_impl.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

namespace tamvi {
class ProviderContainer;
}

namespace tamvi::quorlo {

inline const Provider<QuorloJokerRepository> quorloJokerRepositoryProvider{
    "quorloJokerRepository", [](ProviderRef& ref) -> std::unique_ptr<QuorloJokerRepository> {
      return std::make_unique<QuorloJokerRepositoryImpl>(ref.read(networkApiServiceProvider),
                                                         ref.read(appConfigProvider).apiBase);
    }};

struct QuorloJokerBetState {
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
  QuorloJokerBetState copyWith(const Patch& p) const {
    QuorloJokerBetState n = *this;
    if (p.loading) n.loading = *p.loading;
    if (p.ticketLoading) n.ticketLoading = *p.ticketLoading;
    if (p.errorMessage) n.errorMessage = p.errorMessage;
    if (p.successMessage) n.successMessage = p.successMessage;
    return n;
  }
  bool operator==(const QuorloJokerBetState&) const = default;
};

// Posts the card-wheel game's bets and checks its winning tickets.
class QuorloJokerBetNotifier final : public Notifier<QuorloJokerBetState> {
 public:
  static constexpr const char* kGameName = "ZODIR IDIZ";
  static constexpr const char* kBusyNotice = "Previous bet still in progress: bet not sent";
  static constexpr const char* kNoUserNotice = "Bet not sent: no user session";
  static constexpr const char* kNotConfirmedNotice = "Bet not confirmed: please check the balance";

  enum class Outcome { Accepted, Refused, Failed, NotSent };

  explicit QuorloJokerBetNotifier(ProviderContainer& container) : container_(container) {}

  // Posts the request body (QuorloJokerBetRequest::toJson). `done` hears the outcome before the
  // profile refresh, so the board and the balance are right when the refresh lands.
  void quorloJokerBetApi(const QJsonObject& body, std::function<void(Outcome)> done = {});
  // Answers {"success", "message"[, "data"]}.
  void checkTicketApi(const QString& ticketId, std::function<void(const QJsonObject&)> done);

  bool isBetBusy() const { return state().loading; }
  // Tells the retailer why a bet did not go through: a toast, kept as the error message.
  void notice(const QString& text);

  // The bet-success popup; the game screen's popup service sets it.
  std::function<void()> showBetSuccess;
  // Where an accepted bet's ticket goes (ticket data, bet lines, the screen it prints over); the
  // ticket printer unless a test puts a recorder here.
  std::function<void(const QJsonObject&, const QJsonArray&, QObject*)> printReceipt;

 private:
  void accepted(const QJsonObject& body, const QJsonObject& reply);
  void refreshProfile(std::function<void()> then = {});
  void publish(const QuorloJokerBetState::Patch& p) { setState(state().copyWith(p)); }

  ProviderContainer& container_;
};

std::unique_ptr<QuorloJokerBetNotifier> makeQuorloJokerBetNotifier(ProviderRef& ref);

inline const Provider<QuorloJokerBetNotifier> quorloJokerBetProvider{"quorloJokerBet",
                                                                     &makeQuorloJokerBetNotifier};

}  // namespace tamvi::quorlo
