#pragma once

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/utils/clock.h"
#include "features/rerura_zodaru/domain/tc_bet_model.h"

#include <QJsonObject>
#include <QList>
#include <QString>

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
  std::optional<QString> deviceId;

  struct Patch {
    std::optional<bool> loading{};
    std::optional<bool> ticketLoading{};
    std::optional<QString> deviceId{};
  };
  ReruraZodaruBetState copyWith(const Patch& patch) const;
  bool operator==(const ReruraZodaruBetState&) const = default;
};

// Sends the staged lines and checks tickets. A submission is fixed when it is built: the lines and
// the amount sent are exactly what is deducted and, in printing mode, cleared on acceptance.
class ReruraZodaruBetNotifier final : public Notifier<ReruraZodaruBetState> {
 public:
  static constexpr const char* kGameName = "DADERI DOVUDI VIZ";
  static constexpr const char* kBusyBanner = "PREVIOUS BET STILL IN PROGRESS";
  static constexpr const char* kNoSessionBanner = "BET NOT SENT: NO USER SESSION";
  static constexpr const char* kNotConfirmedBanner = "BET NOT CONFIRMED";

  // What one request sends: fixed when the request is built.
  struct Submission {
    QList<TcBetModel> lines;
    int amount = 0;
    bool isprinter = false;
  };

  ReruraZodaruBetNotifier(ProviderContainer& container, Clock& clock);

  // `done` runs when the submission has ended (accepted, refused, failed or not sent).
  void reruraZodaruBetApi(const QList<TcBetModel>& bets, bool isprinter,
                          std::function<void()> done = {});
  // Answers a map with at least "success" and "message", or the server's reply.
  void checkTicketApi(const QString& ticketId, std::function<void(const QJsonObject&)> done);
  QString getNextDrawTimeFormatted(int seconds) const;
  void getDeviceId();
  void setLoading(bool value);

 private:
  void accepted(const Submission& sent, const QJsonObject& reply, std::function<void()> done);
  void publish(const ReruraZodaruBetState::Patch& patch) { setState(state().copyWith(patch)); }

  ProviderContainer& container_;
  Clock& clock_;
};

std::unique_ptr<ReruraZodaruBetNotifier> makeReruraZodaruBetNotifier(ProviderRef& ref);

inline const Provider<ReruraZodaruBetNotifier> reruraZodaruBetProvider{
    "reruraZodaruBet", &makeReruraZodaruBetNotifier};

}  // namespace tamvi::rerura
