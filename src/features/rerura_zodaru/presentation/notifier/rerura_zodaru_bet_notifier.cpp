#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_bet_notifier.h"

#include "core/routing/navigator.h"
#include "core/services/printing/printing_notifier.h"
#include "core/services/session/user_session_notifier.h"
#include "core/services/settings/global_settings_notifier.h"
#include "core/storage/local_storage.h"
#include "core/utils/clock_provider.h"
#include "features/rerura_zodaru/data/json_read.h"
#include "features/rerura_zodaru/data/rerura_zodaru_repository.h"
#include "features/rerura_zodaru/domain/rerura_zodaru_links.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_notifier.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_result_notifier.h"

#include <QJsonArray>
#include <QLocale>

namespace tamvi::rerura {
namespace {

QJsonObject failure(const QString& message) { return {{"success", false}, {"message", message}}; }

}  // namespace

ReruraZodaruBetState ReruraZodaruBetState::copyWith(const Patch& patch) const {
  ReruraZodaruBetState next = *this;
  if (patch.loading) next.loading = *patch.loading;
  if (patch.ticketLoading) next.ticketLoading = *patch.ticketLoading;
  if (patch.deviceId) next.deviceId = *patch.deviceId;
  return next;
}

ReruraZodaruBetNotifier::ReruraZodaruBetNotifier(ProviderContainer& container, Clock& clock)
    : container_(container), clock_(clock) {}

QString ReruraZodaruBetNotifier::getNextDrawTimeFormatted(int seconds) const {
  return QLocale::c().toString(clock_.now().addSecs(seconds + 10), QStringLiteral("hh:mm AP"));
}

void ReruraZodaruBetNotifier::getDeviceId() {
  publish({.deviceId = container_.read(localStorageProvider).getDeviceId()});
}

void ReruraZodaruBetNotifier::setLoading(bool value) { publish({.loading = value}); }

void ReruraZodaruBetNotifier::reruraZodaruBetApi(const QList<TcBetModel>& bets, bool isprinter,
                                                 std::function<void()> done) {
  auto finish = [done] {
    if (done) done();
  };
  ReruraZodaruNotifier& engine = container_.read(reruraZodaruProvider);
  // Not sent: the lines and the balance stay, and the retailer is told.
  if (state().loading) {
    engine.setMessage(QString::fromLatin1(kBusyBanner));
    return finish();
  }
  // Raised before anything else, so a second press meets it.
  setLoading(true);
  getDeviceId();
  const std::optional<QString> userId = container_.read(userSessionProvider).sessionValue();
  if (!userId || userId->isEmpty()) {
    setLoading(false);
    engine.setMessage(QString::fromLatin1(kNoSessionBanner));
    return finish();
  }

  Submission sent{bets, sumOf(bets), isprinter};
  const ReruraZodaruState& round = engine.state();
  const auto& latest = container_.read(reruraZodaruResultProvider).state().latestResult;
  const int gamesNo = (latest ? jsonIntOrZero(latest->gamesNo) : 0) + 1;
  const QJsonObject body{{"user_id", *userId},
                         {"bets", toJsonList(bets)},
                         {"drawtime", getNextDrawTimeFormatted(round.timerBetTime)},
                         {"type", round.type},
                         {"games_no", gamesNo},
                         {"isprinter", isprinter}};
  engine.beginSubmission(bets);
  container_.read(reruraZodaruRepositoryProvider)
      .reruraZodaruBetApi(body, this, [this, sent, finish](const RepoReply<QJsonObject>& reply) {
        setLoading(false);
        ReruraZodaruNotifier& engine = container_.read(reruraZodaruProvider);
        const QJsonValue status = reply.ok() ? reply.value->value("status") : QJsonValue();
        if (reply.ok() && status.isDouble() && status.toDouble() == 200) {
          return accepted(sent, *reply.value, finish);
        }
        engine.endSubmission();
        if (!reply.ok()) {
          engine.setSocketError(true);
          engine.setMessage(QString::fromLatin1(kNotConfirmedBanner));
          return finish();
        }
        const QString message =
            jsonText(reply.value->value("message")).value_or(QStringLiteral("Betting failed"));
        engine.setMessage(message.toUpper());
        const ReruraZodaruLinks& links = container_.read(reruraZodaruLinksProvider);
        ReruraZodaruLinks::call(links.speak, message);
        if (isSessionRefusal(message)) {
          ReruraZodaruLinks::call(links.setSessionError,
                                  QStringLiteral("Session Error: ") + message);
        }
        finish();
      });
}

void ReruraZodaruBetNotifier::accepted(const Submission& sent, const QJsonObject& reply,
                                       std::function<void()> done) {
  ReruraZodaruNotifier& engine = container_.read(reruraZodaruProvider);
  engine.markBetsAsSent(sent.amount);
  if (container_.read(globalSettingsProvider).state().autoClaim) engine.clearSentBets();
  engine.endSubmission();
  engine.setMessage(QStringLiteral("BET SUCCESSFULLY DONE"));
  const ReruraZodaruLinks& links = container_.read(reruraZodaruLinksProvider);
  ReruraZodaruLinks::call(links.speak, QStringLiteral("Bet successfully done"));
  const QJsonValue data = reply.value("data");
  const QJsonObject record = data.isObject() ? data.toObject() : reply;
  const QJsonArray lines = toJsonList(sent.lines);
  QPointer<ReruraZodaruBetNotifier> self(this);
  links.refreshProfile([self, record, lines, done] {
    if (self) {
      if (Navigator* navigator = rootNavigator()) {
        self->container_.read(printingProvider)
            .handleReceiptPrinting(record, lines, navigator, QString::fromLatin1(kGameName));
      }
    }
    if (done) done();
  });
}

void ReruraZodaruBetNotifier::checkTicketApi(const QString& ticketId,
                                             std::function<void(const QJsonObject&)> done) {
  auto answer = [done](const QJsonObject& result) {
    if (done) done(result);
  };
  if (ticketId.isEmpty()) return answer(failure(QStringLiteral("Please enter a valid Ticket ID")));
  publish({.ticketLoading = true});
  const std::optional<QString> userId = container_.read(userSessionProvider).sessionValue();
  if (!userId || userId->isEmpty()) {
    publish({.ticketLoading = false});
    return answer(failure(QStringLiteral("User session not found")));
  }
  const QJsonObject body{{"user_id", *userId}, {"ticket_id", ticketId}};
  container_.read(reruraZodaruRepositoryProvider)
      .checkTicketTcApi(body, this, [this, answer](const RepoReply<QJsonObject>& reply) {
        publish({.ticketLoading = false});
        if (!reply.ok()) {
          return answer(failure(QStringLiteral("Error checking ticket: ") + reply.error));
        }
        const QJsonObject& result = *reply.value;
        const QJsonValue success = result.value("success");
        const QJsonValue data = result.value("data");
        const bool claimed = (success.isBool() && success.toBool()) ||
                             (success.isDouble() && success.toDouble() == 1) ||
                             (!data.isUndefined() && !data.isNull());
        if (claimed) container_.read(reruraZodaruLinksProvider).refreshProfile();
        answer(result);
      });
}

std::unique_ptr<ReruraZodaruBetNotifier> makeReruraZodaruBetNotifier(ProviderRef& ref) {
  ref.read(reruraZodaruLinksProvider);
  ref.read(userSessionProvider);
  ref.read(globalSettingsProvider);
  return std::make_unique<ReruraZodaruBetNotifier>(ref.container(), ref.read(clockProvider));
}

}  // namespace tamvi::rerura
