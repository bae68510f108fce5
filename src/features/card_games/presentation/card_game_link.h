#pragma once

#include "core/state/notifier.h"
#include "core/utils/json_number_text.h"
#include "features/card_games/domain/card_round_state.h"

#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>

#include <algorithm>
#include <functional>
#include <optional>

class QObject;

namespace tamvi::cards {

using CardSpotMap = SpotMap;

// What the in-game widgets show of a card game's round: the round state's shown fields, copied
// out by the link on every publish, and the two stakes it derives.
struct CardRound : CardRoundShown {
  int totalBet = 0;       // the card spots only
  int inFlightTotal = 0;  // of the card spots, carried by the bet request in flight
  bool operator==(const CardRound&) const = default;
  // Staged and not yet sent: what the shown balance still takes off (lines in flight are off it
  // already).
  int pendingBet() const { return isBetTriggered ? 0 : std::max(0, totalBet - inFlightTotal); }
};

// One drawn round as the widgets read it.
struct CardResultRow {
  qint64 periodNo = 0;
  qint64 winNumber = 0;
  qint64 jackpot = 1;
  QString time;
  QString drawtime;
  QString winCard;
  bool operator==(const CardResultRow&) const = default;
};

struct CardResults {
  QList<CardResultRow> historyList;  // latest first
  std::optional<CardResultRow> latestRoundResult;
  SentValue winAmount = 0;  // as sent
  bool isLoading = false;
  bool operator==(const CardResults&) const = default;
};

// A bet request or a ticket check is waiting: the action buttons hold still.
struct CardBetBusy {
  bool loading = false;
  bool ticketLoading = false;
  bool operator==(const CardBetBusy&) const = default;
};

// The one seam between the shared in-game widgets and a game's holders: the three states they
// watch, and the operations they call. Each game has one (CardEngineLink over its engine, its
// result holder and its bet holder), so a widget never names a game.
class CardGameLink {
 public:
  virtual ~CardGameLink() = default;

  virtual CardRound round() const = 0;
  virtual CardResults results() const = 0;
  virtual CardBetBusy betBusy() const = 0;
  // Every publish of the holder, converted; the listener ends with `owner`.
  virtual Subscription listenRound(QObject* owner, std::function<void(const CardRound&)> fn) = 0;
  virtual Subscription listenResults(QObject* owner,
                                     std::function<void(const CardResults&)> fn) = 0;
  virtual Subscription listenBetBusy(QObject* owner,
                                     std::function<void(const CardBetBusy&)> fn) = 0;

  // The round engine's board operations; the engine decides what each one does.
  virtual void selectChip(int index, int value) = 0;
  virtual void addBet(const QString& spot) = 0;
  virtual void removeBet(const QString& spot) = 0;
  virtual void placeBetsManual() = 0;
  virtual void clearBets() = 0;
  virtual void repeatBets() = 0;
  virtual void doubleUpBets() = 0;
  virtual void disConnectToServer() = 0;
  // The click of the card games' controls.
  virtual void playButtonTap() = 0;
};

}  // namespace tamvi::cards
