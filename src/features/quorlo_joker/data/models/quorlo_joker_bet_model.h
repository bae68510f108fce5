#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace tamvi::quorlo {

// One bet line: points staked on one card (game id 1 to 12).
struct QuorloJokerBetEntry {
  int gameId = 0;
  int amount = 0;

  bool operator==(const QuorloJokerBetEntry&) const = default;
  QJsonObject toJson() const { return {{"game_id", gameId}, {"amount", amount}}; }
};

// The body of the bet call.
struct QuorloJokerBetRequest {
  QString userId;
  QList<QuorloJokerBetEntry> bets;
  QString ticketTime;
  QString drawtime;
  bool isPrinter = false;

  QJsonArray betsJson() const {
    QJsonArray out;
    for (const QuorloJokerBetEntry& entry : bets) out.append(entry.toJson());
    return out;
  }
  QJsonObject toJson() const {
    return {{"user_id", userId},
            {"bets", betsJson()},
            {"ticket_time", ticketTime},
            {"drawtime", drawtime},
            {"isprinter", isPrinter}};
  }
  // The request as JSON text, its keys in the order the server documents them.
  QString toJsonText() const;
};

}  // namespace tamvi::quorlo
