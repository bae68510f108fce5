#pragma once

#include "features/card_games/domain/card_table.h"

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

// The round state of a card game; `Spin` is the game's wheel rotation request. A game that keeps
// no chip stacks leaves the two stack maps empty, one without a late check leaves
// `isDoubleChecked` false.
template <typename Spin>
struct CardRoundState {
  SpotMap activeBets;
  SpotMap cardLastChip;
  StackMap cardChipStack;
  SpotMap previousBets;
  SpotMap previousLastChip;
  StackMap previousChipStack;
  int timerBetTime = 0;
  int timerStatus = 0;
  bool noMoreBet = false;
  int selectedValue = 5;
  QString winCard;
  bool resultShowTime = false;
  bool wheelRoundStarted = false;
  bool isBetTriggered = false;
  bool isResultFetched = false;
  bool isRoundReset = false;
  bool isLastChancePlayed = false;
  QString currentPeriod;
  bool isDoubleChecked = false;
  bool canRepeatBet = true;
  std::shared_ptr<const Spin> spinEvent;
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
    std::shared_ptr<const Spin> spinEvent{};
    std::optional<bool> isBetLocked{};
    std::optional<SpotMap> inFlightBets{};
  };
  CardRoundState copyWith() const { return *this; }
  CardRoundState copyWith(const Patch& p) const {
    CardRoundState n = *this;
    if (p.activeBets) n.activeBets = *p.activeBets;
    if (p.cardLastChip) n.cardLastChip = *p.cardLastChip;
    if (p.cardChipStack) n.cardChipStack = *p.cardChipStack;
    if (p.previousBets) n.previousBets = *p.previousBets;
    if (p.previousLastChip) n.previousLastChip = *p.previousLastChip;
    if (p.previousChipStack) n.previousChipStack = *p.previousChipStack;
    if (p.timerBetTime) n.timerBetTime = *p.timerBetTime;
    if (p.timerStatus) n.timerStatus = *p.timerStatus;
    if (p.noMoreBet) n.noMoreBet = *p.noMoreBet;
    if (p.selectedValue) n.selectedValue = *p.selectedValue;
    if (p.winCard) n.winCard = *p.winCard;
    if (p.resultShowTime) n.resultShowTime = *p.resultShowTime;
    if (p.wheelRoundStarted) n.wheelRoundStarted = *p.wheelRoundStarted;
    if (p.isBetTriggered) n.isBetTriggered = *p.isBetTriggered;
    if (p.isResultFetched) n.isResultFetched = *p.isResultFetched;
    if (p.isRoundReset) n.isRoundReset = *p.isRoundReset;
    if (p.isLastChancePlayed) n.isLastChancePlayed = *p.isLastChancePlayed;
    if (p.currentPeriod) n.currentPeriod = *p.currentPeriod;
    if (p.isDoubleChecked) n.isDoubleChecked = *p.isDoubleChecked;
    if (p.canRepeatBet) n.canRepeatBet = *p.canRepeatBet;
    if (p.spinEvent) n.spinEvent = p.spinEvent;
    if (p.isBetLocked) n.isBetLocked = *p.isBetLocked;
    if (p.inFlightBets) n.inFlightBets = *p.inFlightBets;
    return n;
  }
  bool operator==(const CardRoundState&) const = default;
};

}  // namespace tamvi::cards
