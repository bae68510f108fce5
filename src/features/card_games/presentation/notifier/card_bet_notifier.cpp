#include "features/card_games/presentation/notifier/card_bet_notifier.h"

#include "features/card_games/domain/card_game_repository.h"

#include "core/routing/navigator.h"
#include "core/services/printing/printing_notifier.h"
#include "core/services/session/user_session_notifier.h"
#include "core/services/settings/global_settings_notifier.h"
#include "core/services/speech/tts_service.h"
#include "core/utils/json_text.h"
#include "core/utils/toast.h"
#include "features/profile/profile_notifier.h"

#include <QJsonArray>
#include <QPointer>

namespace tamvi::cards {
namespace {

QJsonObject answer(bool success, const QString& message) {
  return {{"success", success}, {"message", message}};
}

}  // namespace

void CardBetNotifier::notice(const QString& text) {
  publish({.errorMessage = text});
  container_.read(toasterProvider).show(text);
}

void CardBetNotifier::refreshProfile(std::function<void()> then) {
  container_.read(profileProvider).profileApi([then](const QString&) {
    if (then) then();
  });
}

void CardBetNotifier::betApi(const QJsonObject& body, std::function<void(Outcome)> done) {
  auto tell = [done](Outcome outcome) {
    if (done) done(outcome);
  };
  if (state().loading) {
    notice(QString::fromLatin1(kBusyNotice));
    return tell(Outcome::NotSent);
  }
  publish({.loading = true});
  qint64 stake = 0;
  for (const QJsonValue& line : body.value("bets").toArray()) {
    stake += line.toObject().value("amount").toInteger();
  }
  // Off the shown balance until the reply; wallet reads meanwhile cannot tell whether they
  // count it.
  const int hold = container_.read(profileProvider).holdStake(stake);
  repository_.betApi(body, this, [this, body, tell, hold](const RepoReply<QJsonObject>& reply) {
    publish({.loading = false});
    auto release = [this, hold](bool placed) {
      container_.read(profileProvider).releaseStake(hold, placed);
    };
    if (!reply.ok()) {
      publish({.errorMessage = QStringLiteral("Connection error")});
      container_.read(toasterProvider).show(QString::fromLatin1(kNotConfirmedNotice));
      release(false);
      tell(Outcome::Failed);
      return refreshProfile();
    }
    const QJsonObject& r = *reply.value;
    const QJsonValue success = r.value("success");
    const QJsonValue status = r.value("status");
    const bool ok =
        (success.isBool() && success.toBool()) || (status.isDouble() && status.toDouble() == 200);
    if (!ok) {
      const QString message =
          jsonText(r.value("message")).value_or(QStringLiteral("Betting failed"));
      publish({.errorMessage = message});
      container_.read(toasterProvider).show(QStringLiteral("Bet not placed: ") + message);
      release(false);
      tell(Outcome::Refused);
      return refreshProfile([this, message] { refused(message); });
    }
    release(true);
    tell(Outcome::Accepted);
    accepted(body, r);
  });
}

void CardBetNotifier::accepted(const QJsonObject& body, const QJsonObject& reply) {
  // The bet stands whatever the type of its message: the ticket is still owed.
  const QJsonValue message = reply.value("message");
  publish({.successMessage = message.isString() ? message.toString()
                                                : QStringLiteral("Bet placed successfully!")});
  if (showBetSuccess) showBetSuccess();
  container_.read(ttsServiceProvider).speak(QStringLiteral("Bet successfully"));
  const QJsonValue data = reply.value("data");
  const QJsonObject ticket = data.isObject() ? data.toObject() : reply;
  const QJsonArray lines = body.value("bets").toArray();
  // The ticket goes by the mode the bet was sent in, not by the AC switch as it is now.
  const bool owed = body.value("isprinter").toBool();
  QPointer<CardBetNotifier> self(this);
  refreshProfile([self, ticket, lines, owed] {
    if (!self || !owed) return;
    Navigator* navigator = rootNavigator();
    if (!navigator) return;
    if (self->printReceipt) {
      self->printReceipt(ticket, lines, navigator);
    } else {
      self->container_.read(printingProvider)
          .printReceipt(ticket, lines, navigator, self->rules_.ticketTitle);
    }
  });
}

void CardBetNotifier::checkTicketApi(const QString& ticketId,
                                     std::function<void(const QJsonObject&)> done) {
  auto reply = [done](const QJsonObject& result) {
    if (done) done(result);
  };
  if (ticketId.isEmpty())
    return reply(answer(false, QStringLiteral("Please enter a valid Ticket ID")));
  publish({.ticketLoading = true});
  std::optional<QString> userId = container_.read(userSessionProvider).sessionValue();
  if (!userId || userId->isEmpty()) {
    const auto& profile = container_.read(profileProvider).state().profileData;
    if (profile && profile->data) userId = jsonText(profile->data->id);
  }
  if (!userId || userId->isEmpty()) {
    publish({.ticketLoading = false});
    return reply(answer(false, QStringLiteral("Failed to claim ticket")));
  }
  const QJsonObject body{{"user_id", *userId}, {"ticket_id", ticketId}};
  repository_.checkTicketApi(body, this, [this, reply](const RepoReply<QJsonObject>& result) {
    publish({.ticketLoading = false});
    if (!result.ok()) {
      return reply(answer(false, QStringLiteral("Error processing request. Please try again.")));
    }
    const QJsonObject& r = *result.value;
    const QJsonValue success = r.value("success");
    const std::optional<QString> message = jsonText(r.value("message"));
    if (success.isBool() && success.toBool()) {
      QJsonObject out =
          answer(true, message.value_or(QStringLiteral("Ticket claimed successfully!")));
      out.insert("data", r.value("data"));
      return refreshProfile([reply, out] { reply(out); });
    }
    QJsonObject out = answer(false, message.value_or(QStringLiteral("Failed to claim ticket")));
    out.insert("data", r.value("data"));
    reply(out);
  });
}

void CardBetNotifier::refused(const QString& message) {
  if (!rules_.refusalMayEndSession) return;
  const QString lower = message.toLower();
  if (lower.contains(QLatin1String("session")) || lower.contains(QLatin1String("unauthorized"))) {
    container_.read(profileProvider).setSessionError(QStringLiteral("Session Expired: ") + message);
  }
}

void readBetLinks(ProviderRef& ref) {
  ref.read(profileProvider);
  ref.read(ttsServiceProvider);
  ref.read(toasterProvider);
  ref.read(userSessionProvider);
}

}  // namespace tamvi::cards
