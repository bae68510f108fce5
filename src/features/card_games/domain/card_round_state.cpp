/*
 * Builds a new round state from an old one and a patch of changed fields, leaving the old state
 * untouched.
 */
#include "features/card_games/domain/card_round_state.h"

namespace tamvi::cards {

// An optional that is set but holds an empty map still counts as a change: an empty `inFlightBets`
// clears the map, an absent one keeps it. A field added to Patch needs its line here, or setting
// it has no effect.
CardRoundState CardRoundState::copyWith(const Patch& p) const {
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
  // The pointer itself is copied, so both states share one event and its identity survives; a
  // patch can replace an event but not clear it.
  if (p.spinEvent) n.spinEvent = p.spinEvent;
  if (p.isBetLocked) n.isBetLocked = *p.isBetLocked;
  if (p.inFlightBets) n.inFlightBets = *p.inFlightBets;
  return n;
}

}  // namespace tamvi::cards
