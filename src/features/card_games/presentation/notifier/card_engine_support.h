#pragma once

#include "features/card_games/card_game_socket.h"
#include "features/card_games/data/card_records.h"
#include "features/card_games/domain/card_game_rules.h"

#include <QJsonArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace tamvi {
class ProviderContainer;
}

namespace tamvi::cards {

// One tick of the game-round socket as the card games read it.
struct CardTick {
  int seconds = 0;
  int status = 0;
  QString period;  // "games_no" + 1, "" without one
};

// Reads a tick and writes its log line; none for a tick that is dropped (not JSON, a "games_no"
// that is no whole number before the line, a time or status that is none after it).
std::optional<CardTick> readTick(const QJsonArray& args, const QString& socketLog);

// `format` with %1, %2 … filled; a value without a place is left out.
QString fill(QString format, const QStringList& values);
void engineLog(const QString& line);
// Off `gameRoute` (empty: on "/login" or "/dashboard").
bool offGameRoute(const QString& gameRoute);
QString boardText(const SpotMap& board);

// The wallet that bounds the board: the profile record's wallet, else the shown balance.
double walletOf(ProviderContainer& container);
// The user id every request carries: the session's, else the profile record's; none for none or
// "0".
std::optional<QString> userIdOf(ProviderContainer& container);

// The card lines of a board, in game-id order.
QList<CardBetEntry> cardLines(const SpotMap& board);
void logRequest(const CardGameRules& rules, const CardBetRequest& request);

}  // namespace tamvi::cards

namespace tamvi {
class ProviderRef;
}

namespace tamvi::cards {

// The game-round socket factory of a card game: the socket.io client to the game-round server.
std::unique_ptr<CardGameSocketFactory> makeSocketFactory(ProviderRef& ref);

}  // namespace tamvi::cards
