#pragma once

#include "features/card_games/domain/card_round_state.h"
#include "features/quorlo_joker/domain/quorlo_joker_cards.h"

#include <QDateTime>

namespace tamvi::quorlo {

// One wheel rotation request, told apart from the previous one by its timestamp.
struct QJSpinEvent {
  int rankIndex = 0;        // 0 Q, 1 J, 2 K
  int suitIndex = 0;        // 0 hearts, 1 spades, 2 diamonds, 3 clubs
  int multiplierIndex = 0;  // into multiplierList: 0 none, 1 2X ... 19 20X
  QDateTime timestamp;
  QString round;  // the round it was started for (`currentPeriod`)
  bool operator==(const QJSpinEvent&) const = default;
};

using cards::isBettingLocked;
using cards::SpotMap;
// The round state of the card-wheel game: its board keeps stakes and last chips, no stacks, and
// it has no late check.
using QuorloJokerState = cards::CardRoundState<QJSpinEvent>;

}  // namespace tamvi::quorlo
