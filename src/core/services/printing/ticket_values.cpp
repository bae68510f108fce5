/*
 * Gathers what a ticket prints from the server's reply, the bets, the caller's names and a given
 * time. resolveTicket drives the other functions and replaces missing values with fallbacks, so
 * the layout needs no checks of its own. The game is settled first, because it decides how the bet
 * ids are written. The current time is a parameter throughout, which makes the same input give the
 * same ticket.
 */
#include "core/services/printing/ticket_values.h"

#include "core/services/printing/draw_time_registry.h"

#include <QJsonDocument>
#include <QLocale>

#include <cmath>

namespace tamvi::ticket_values {
namespace {

const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The first of the keys whose value is present (not null), in text form.
std::optional<QString> firstPresent(const QJsonObject& object,
                                    std::initializer_list<const char*> keys) {
  // The order of the keys is their priority. A text that is present but empty still ends the
  // search.
  for (const char* key : keys) {
    if (auto text = jsonText(object, QLatin1String(key))) return text;
  }
  return std::nullopt;
}

}  // namespace

// The tests run from top to bottom and the first match wins, so a name holding both "12" and
// "TRIPLE" becomes Ruror12. The space and the underscore matter: "Quorlo Joker" matches the first
// test, "quorlo_joker" the second.
ResolvedGame resolveGameName(const QString& given) {
  const QString upper = given.trimmed().toUpper();
  // The callers' own names first; the substrings keep older spellings of the same games.
  if (upper == u"QUORLO JOKER" || upper.contains(u"12")) {
    return {TicketGame::Ruror12, QStringLiteral("QUORLO JOKER")};
  }
  if (upper == u"ZODIR IDIZ" || upper.contains(u"QUORLO_JOKER")) {
    return {TicketGame::QuorloJoker, QStringLiteral("ZODIR IDIZ")};
  }
  if (upper == u"DADERI DOVUDI VIZ" || upper == u"DEDUVI ZUZIZO DEVIV" ||
      upper.contains(u"TRIPLE")) {
    return {TicketGame::ReruraZodaru, QStringLiteral("Deduvi Zuzizo Deviv")};
  }
  // An unknown game prints under its own trimmed, upper-case name.
  return {TicketGame::Other, upper};
}

QString resolveTicketTime(const QJsonObject& response, const QDateTime& now) {
  const QString given = firstPresent(response, {"ticket_time", "tickettime"}).value_or(QString());
  return given.isEmpty() ? now.toString(kDateTimeFormat) : given;
}

// The reply's own time comes first, then the first one in the registry, and last a time reckoned
// from `now`: 10:00:00 gives 10:02:20.
QString resolveDrawTime(const QJsonObject& response, const DrawTimeRegistry& drawTimes,
                        const QDateTime& now) {
  const QString given =
      firstPresent(response, {"drawtime", "draw_time", "drawTime"}).value_or(QString());
  if (!given.isEmpty()) return given;
  const QString fromResults = drawTimes.firstDrawTime();
  if (!fromResults.isEmpty()) return fromResults;
  return now.addSecs(140).toString(kDateTimeFormat);
}

qint64 totalPoint(const QJsonArray& bets) {
  qint64 total = 0;
  for (const QJsonValue& line : bets) {
    const QString amount = jsonText(line.toObject(), QStringLiteral("amount")).value_or(QString());
    bool ok = false;
    // A failed conversion covers empty text, fractions and numbers beyond 64 bits. The amounts
    // "10", "2.5" and " 5 " add up to 15.
    const qint64 value = amount.trimmed().toLongLong(&ok);
    if (ok) total += value;
  }
  return total;
}

QString formatBetGameId(const QJsonObject& line, const ResolvedGame& game) {
  static const char* const kCards[] = {"J-H", "J-S", "J-D", "J-C", "Q-H", "Q-S",
                                       "Q-D", "Q-C", "K-H", "K-S", "K-D", "K-C"};
  const std::optional<QString> id = jsonText(line, QStringLiteral("game_id"));
  if (!id) return {};
  bool isInteger = false;
  const qint64 number = id->trimmed().toLongLong(&isInteger);
  // The range check guards the table index: id 1 reads entry 0, "J-H", and id 7 reads entry 6,
  // "Q-D". Other ids, such as 13 or a text, are returned just as they came.
  if (isInteger && game.isCardGame() && number >= 1 && number <= 12) {
    return QLatin1String(kCards[number - 1]);
  }
  return *id;
}

// Gives one cell for each bet line in the same order, even when its id or amount is missing; that
// part is then empty. Rerura Zodaru ids are taken unchanged and may also come under "gameId".
QList<BetCell> betCells(const QJsonArray& bets, const ResolvedGame& game) {
  QList<BetCell> cells;
  for (const QJsonValue& value : bets) {
    const QJsonObject line = value.toObject();
    BetCell cell;
    if (game.game == TicketGame::ReruraZodaru) {
      cell.id = firstPresent(line, {"game_id", "gameId"}).value_or(QString());
    } else {
      cell.id = formatBetGameId(line, game);
    }
    cell.amount = jsonText(line, QStringLiteral("amount")).value_or(QString());
    cells << cell;
  }
  return cells;
}

TicketContent resolveTicket(const QJsonObject& response, const QJsonArray& bets,
                            const QString& gameName, const QString& userName,
                            const DrawTimeRegistry& drawTimes, const QDateTime& now) {
  TicketContent content;
  content.game = resolveGameName(gameName);
  content.terminal = userName.isEmpty() ? QStringLiteral("s0004") : userName;
  content.gameId = jsonText(response, QStringLiteral("period_no")).value_or(QStringLiteral("N/A"));
  content.ticketId =
      jsonText(response, QStringLiteral("ticket_id")).value_or(QStringLiteral("N/A"));
  content.drawTime = resolveDrawTime(response, drawTimes, now);
  content.ticketTime = resolveTicketTime(response, now);
  content.totalPoint = totalPoint(bets);
  // Needs content.game, so it must stay after resolveGameName.
  content.bets = betCells(bets, content.game);
  return content;
}

}  // namespace tamvi::ticket_values
