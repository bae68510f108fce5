/*
 * Sums the stakes laid on single cards and makes changed copies of the round state; the state a
 * copy is made from stays untouched.
 */
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_state.h"

namespace tamvi::quorlo {

// Group keys are skipped: 10 on a card and 50 on a group gives 10. An empty board gives 0.
int QuorloJokerState::cardTotal(const SpotMap& board) {
  int total = 0;
  for (auto it = board.cbegin(); it != board.cend(); ++it) {
    if (!QuorloJokerCards::isGroup(it.key())) total += it.value();
  }
  return total;
}

// Tests whether a patch field is set, not its value, so a patch can also write false or 0.
QuorloJokerState QuorloJokerState::copyWith(const Patch& p) const {
  QuorloJokerState n = *this;
  if (p.activeBets) n.activeBets = *p.activeBets;
  if (p.cardLastChip) n.cardLastChip = *p.cardLastChip;
  if (p.previousBets) n.previousBets = *p.previousBets;
  if (p.previousLastChip) n.previousLastChip = *p.previousLastChip;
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
  if (p.canRepeatBet) n.canRepeatBet = *p.canRepeatBet;
  // Copied without unwrapping: a patch can replace the held event but cannot clear it.
  if (p.spinEvent) n.spinEvent = p.spinEvent;
  return n;
}

}  // namespace tamvi::quorlo
