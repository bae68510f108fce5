/*
 * Gathers the helpers a card game's round engine leans on: decoding socket ticks, writing log
 * lines, looking up the player's wallet and id, and turning a board into bet lines. The functions
 * keep no state of their own. What they know of the player is read from the session and profile
 * providers at the moment of the call, so two calls may answer differently once a profile refresh
 * has landed. The socket factory at the end instead takes its URL and clock once, when it is
 * built.
 */
#include "features/card_games/presentation/notifier/card_engine_support.h"

#include "core/routing/current_route.h"
#include "core/services/session/user_session_notifier.h"
#include "core/state/provider.h"
#include "core/utils/json_read.h"
#include "features/card_games/card_log.h"
#include "features/profile/profile_notifier.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace tamvi::cards {
namespace {

// The 1e9 bound keeps the cast inside the range of int, which ends at 2,147,483,647: a value of
// 3e9 gives none instead of an undefined conversion.
std::optional<int> wholeOf(const QJsonValue& value) {
  if (!JsonRead::isWhole(value) || std::abs(value.toDouble()) > 1e9) return std::nullopt;
  return static_cast<int>(value.toDouble());
}

}  // namespace

std::optional<CardTick> readTick(const QJsonArray& args, const QString& socketLog) {
  // Without arguments the payload is a JSON null, which is neither text nor object, so the tick is
  // dropped below.
  const QJsonValue payload = args.isEmpty() ? QJsonValue() : args.at(0);
  QJsonObject tick;
  if (payload.isString()) {
    const QJsonDocument doc = QJsonDocument::fromJson(payload.toString().toUtf8());
    if (!doc.isObject()) return std::nullopt;
    tick = doc.object();
  } else if (payload.isObject()) {
    tick = payload.toObject();
  } else {
    return std::nullopt;
  }
  CardTick out;
  const QJsonValue gamesNo = tick.value("games_no");
  if (!gamesNo.isUndefined() && !gamesNo.isNull()) {
    bool ok = false;
    // The number is read through its text, so 41 gives the period "42". An empty or non-numeric
    // text fails `ok` and drops the whole tick, while an absent or null "games_no" only leaves the
    // period empty.
    const qint64 n = jsonText(gamesNo).value_or(QString()).toLongLong(&ok);
    if (!ok || gamesNo.isBool() || gamesNo.isArray() || gamesNo.isObject()) return std::nullopt;
    // The round drawn is the next one: a number with no next is no round.
    if (n == std::numeric_limits<qint64>::max()) return std::nullopt;
    out.period = QString::number(n + 1);
  }
  const QJsonValue tValue = tick.value("timerBetTime");
  const QJsonValue sValue = tick.value("timerStatus");
  // One arg() call fills the three places in a single pass, so a "%2" inside a value from the
  // server is printed as it stands and not filled again.
  engineLog(socketLog + QStringLiteral("Time: %1, Status: %2, Period: %3")
                            .arg(jsonText(tValue).value_or(QStringLiteral("null")),
                                 jsonText(sValue).value_or(QStringLiteral("null")), out.period));
  const std::optional<int> t = wholeOf(tValue);
  const std::optional<int> s = wholeOf(sValue);
  // The test asks whether a number was read, not whether it is non-zero: 0 seconds or status 0 is
  // a proper tick.
  if (!t || !s) return std::nullopt;
  out.seconds = *t;
  out.status = *s;
  return out;
}

QString fill(QString format, const QStringList& values) {
  // Runs from the highest place down, because replacing "%1" first would also eat the start of
  // "%10" to "%19".
  for (int i = values.size(); i >= 1; --i) {
    format.replace(QLatin1Char('%') + QString::number(i), values.at(i - 1));
  }
  return format;
}

void engineLog(const QString& line) { qCDebug(lcCards).noquote() << line; }

bool offGameRoute(const QString& gameRoute) {
  if (gameRoute.isEmpty()) return currentRouteIs({"/login", "/dashboard"});
  return currentRouteName() != gameRoute;
}

// Gives one line such as "{X: 10, Y: 20}" in the board's own iteration order, and "{}" for an
// empty board.
QString boardText(const SpotMap& board) {
  QStringList parts;
  for (auto it = board.cbegin(); it != board.cend(); ++it) {
    parts << it.key() + QStringLiteral(": ") + QString::number(it.value());
  }
  return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

double walletOf(ProviderContainer& container) {
  const ProfileState& profile = container.read(profileProvider).state();
  if (profile.profileData && profile.profileData->data) {
    const QJsonValue w = profile.profileData->data->wallet;
    // A wallet that is present wins even when it is 0; the shown balance steps in only when the
    // field is absent or null.
    if (!w.isUndefined() && !w.isNull()) {
      return ProfileNotifier::parseAmount(jsonText(w).value_or(QString()));
    }
  }
  return profile.balance;
}

std::optional<QString> userIdOf(ProviderContainer& container) {
  // The same test is put to every source, so an empty or "0" id in the session falls through to
  // the profile record instead of going out with a request.
  auto valid = [](const std::optional<QString>& id) {
    return id && !id->isEmpty() && *id != QLatin1String("0");
  };
  const UserSessionNotifier& session = container.read(userSessionProvider);
  if (valid(session.sessionValue())) return session.sessionValue();
  const ProfileState& profile = container.read(profileProvider).state();
  if (profile.profileData && profile.profileData->data) {
    const std::optional<QString> id = jsonText(profile.profileData->data->id);
    if (valid(id)) return id;
  }
  std::optional<QString> loaded;
  session.whenLoaded([&loaded](const UserSessionNotifier::Value& value) { loaded = value; });
  return valid(loaded) ? loaded : std::nullopt;
}

// Walks the ids 1 to 12 rather than the board, which fixes the order and leaves out any spot that
// is not one of these cards. A card without a stake reads as 0 and gets no line: 10 on card 3 and
// 5 on card 1 give {1, 5}, {3, 10}.
QList<CardBetEntry> cardLines(const SpotMap& board) {
  QList<CardBetEntry> lines;
  for (int id = 1; id <= 12; ++id) {
    const int stake = board.value(CardTable::cardOf(id));
    if (stake > 0) lines.append({id, stake});
  }
  return lines;
}

void logRequest(const CardGameRules& rules, const CardBetRequest& request) {
  // In the one-line form the title is a format, with %1 for the user and %2 for the JSON; in the
  // long form it is printed unfilled as a heading.
  if (rules.requestLog == RequestLog::OneLine) {
    return engineLog(fill(rules.requestLogTitle, {request.userId, request.toJsonText()}));
  }
  engineLog(rules.requestLogTitle);
  engineLog(QStringLiteral("User: %1, Time: %2").arg(request.userId, request.ticketTime));
  for (const CardBetEntry& entry : request.bets) {
    engineLog(QStringLiteral("Entry -> ID: %1 (%2), Amount: %3")
                  .arg(entry.gameId)
                  .arg(CardTable::cardOf(entry.gameId))
                  .arg(entry.amount));
  }
  engineLog(QStringLiteral("FULL JSON: ") + request.toJsonText());
  engineLog(QString(39, QLatin1Char('-')));
}

}  // namespace tamvi::cards

#include "core/app_config.h"
#include "core/utils/clock_provider.h"

namespace tamvi::cards {

// The clock is held by reference, so it must outlive the factory and every socket made from it;
// reading it through `ref` here, before the factory exists, sets up that order. Each call of the
// factory makes a new socket that the caller owns.
std::unique_ptr<CardGameSocketFactory> makeSocketFactory(ProviderRef& ref) {
  const QString url = ref.read(appConfigProvider).gameSocketUrl;
  Clock& clock = ref.read(clockProvider);
  return std::make_unique<CardGameSocketFactory>(
      CardGameSocketFactory{[url, &clock]() -> std::unique_ptr<CardGameSocket> {
        return std::make_unique<SioCardGameSocket>(url, clock);
      }});
}

}  // namespace tamvi::cards
