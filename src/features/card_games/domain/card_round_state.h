#pragma once

#include "features/card_games/domain/card_table.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <algorithm>
#include <memory>
#include <optional>

namespace tamvi::cards {

using SpotMap = QMap<QString, int>;
using StackMap = QMap<QString, QList<int>>;

// The stake a submission sends: the card spots only (group chips are in their cards).
int cardTotal(const SpotMap& board);

// Betting is locked from 10 seconds left and through the draw.
inline bool isBettingLocked(int seconds, int status) {
  return status == 2 || (status == 1 && seconds <= 10);
}

// One wheel rotation request. A new object per request: a wheel spins when the state carries an
// event other than the one it last saw.
struct CardSpin {
  int rankIndex = 0;   // 0 Q, 1 J, 2 K
  int suitIndex = 0;   // 0 hearts, 1 spades, 2 diamonds, 3 clubs
  int wheelIndex = 0;  // the twelve-card game's sector, 0 to 11
  // Into the game's multiplier pictures. The twelve-card game's run from 2X and it sends none for
  // no multiplier; the card-wheel game's first picture is "no multiplier" (0).
  std::optional<int> multiplierIndex;
  QDateTime timestamp;  // the card-wheel game's wheel tells requests apart by it
  QString round;        // the round it was started for (`currentPeriod`)
  bool operator==(const CardSpin&) const = default;
};

// Where a card sits on a game's wheels: its rank and suit pictures and, on the twelve-card
// game's wheel, its sector.
struct WheelIndices {
  int rank = 1;
  int suit = 0;
  int wheelIndex = 0;
  bool operator==(const WheelIndices&) const = default;
};

// What the in-game widgets show of a round (as CardRound, through the game's link): the round
// state's own fields, which it carries as its base.
struct CardRoundShown {
  SpotMap activeBets;
  SpotMap cardLastChip;
  SpotMap previousBets;
  int timerBetTime = 0;
  int timerStatus = 0;
  bool noMoreBet = false;
  int selectedValue = 5;
  QString winCard;
  bool resultShowTime = false;
  bool wheelRoundStarted = false;
  bool isBetTriggered = false;
  bool canRepeatBet = true;
  QString currentPeriod;
  bool operator==(const CardRoundShown&) const = default;
};

// The round state of a card game. A game that keeps no chip stacks leaves the two stack maps
// empty, one without a late check leaves `isDoubleChecked` false.
struct CardRoundState : CardRoundShown {
  StackMap cardChipStack;
  SpotMap previousLastChip;
  StackMap previousChipStack;
  bool isResultFetched = false;
  bool isRoundReset = false;
  bool isLastChancePlayed = false;
  bool isDoubleChecked = false;
  std::shared_ptr<const CardSpin> spinEvent;
  // The betting lock has run in this round (it runs once a round).
  bool isBetLocked = false;
  // Per spot, the points of the request in flight: they stay on the board, are off the shown
  // balance already, and are neither removed nor sent again until the reply. Never more than
  // the spot holds.
  SpotMap inFlightBets;

  int totalBet() const { return cardTotal(activeBets); }
  // The staged stake not yet sent, which the shown balance still has to take off: lines in
  // flight are off it already.
  int inFlightTotal() const { return cardTotal(inFlightBets); }
  int pendingBet() const { return isBetTriggered ? 0 : std::max(0, totalBet() - inFlightTotal()); }
  int previousTotalBet() const { return cardTotal(previousBets); }
  static int cardTotal(const SpotMap& board) { return cards::cardTotal(board); }

  // An absent member keeps the old value; so does a null spin event.
  struct Patch {
    std::optional<SpotMap> activeBets{};
    std::optional<SpotMap> cardLastChip{};
    std::optional<StackMap> cardChipStack{};
    std::optional<SpotMap> previousBets{};
    std::optional<SpotMap> previousLastChip{};
    std::optional<StackMap> previousChipStack{};
    std::optional<int> timerBetTime{};
    std::optional<int> timerStatus{};
    std::optional<bool> noMoreBet{};
    std::optional<int> selectedValue{};
    std::optional<QString> winCard{};
    std::optional<bool> resultShowTime{};
    std::optional<bool> wheelRoundStarted{};
    std::optional<bool> isBetTriggered{};
    std::optional<bool> isResultFetched{};
    std::optional<bool> isRoundReset{};
    std::optional<bool> isLastChancePlayed{};
    std::optional<QString> currentPeriod{};
    std::optional<bool> isDoubleChecked{};
    std::optional<bool> canRepeatBet{};
    std::shared_ptr<const CardSpin> spinEvent{};
    std::optional<bool> isBetLocked{};
    std::optional<SpotMap> inFlightBets{};
  };
  CardRoundState copyWith() const { return *this; }
  CardRoundState copyWith(const Patch& p) const;
  bool operator==(const CardRoundState&) const = default;
};

}  // namespace tamvi::cards
