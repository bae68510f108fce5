#pragma once

#include "core/utils/json_text.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace tamvi {

class DrawTimeRegistry;

enum class TicketGame { ReruraZodaru, Ruror12, QuorloJoker, Other };

// The game a caller's name stands for, and the name its tickets and reports print.
struct ResolvedGame {
  TicketGame game = TicketGame::Other;
  QString name;

  bool isCardGame() const { return game == TicketGame::Ruror12 || game == TicketGame::QuorloJoker; }
  bool operator==(const ResolvedGame&) const = default;
};

struct BetCell {
  QString id;
  QString amount;

  bool operator==(const BetCell&) const = default;
};

// Everything a ticket prints, resolved once per form.
struct TicketContent {
  ResolvedGame game;
  QString terminal;
  QString gameId;
  QString ticketId;
  QString drawTime;
  QString ticketTime;
  qint64 totalPoint = 0;
  QList<BetCell> bets;

  // Rerura Zodaru tickets list three bets a row, every other ticket two.
  bool threeBetsARow() const { return game.game == TicketGame::ReruraZodaru; }
};

namespace ticket_values {

using tamvi::jsonText;

ResolvedGame resolveGameName(const QString& given);
QString resolveTicketTime(const QJsonObject& response, const QDateTime& now);
QString resolveDrawTime(const QJsonObject& response, const DrawTimeRegistry& drawTimes,
                        const QDateTime& now);
// The sum of the lines' amounts read as whole numbers; an amount that is no integer counts 0.
qint64 totalPoint(const QJsonArray& bets);
// The id cell of the two-a-row form: card notation for the card games' ids 1 to 12.
QString formatBetGameId(const QJsonObject& line, const ResolvedGame& game);
QList<BetCell> betCells(const QJsonArray& bets, const ResolvedGame& game);

TicketContent resolveTicket(const QJsonObject& response, const QJsonArray& bets,
                            const QString& gameName, const QString& userName,
                            const DrawTimeRegistry& drawTimes, const QDateTime& now);

}  // namespace ticket_values
}  // namespace tamvi
