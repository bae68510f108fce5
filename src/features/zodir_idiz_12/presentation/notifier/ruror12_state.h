#pragma once

#include "features/card_games/domain/card_round_state.h"
#include "features/zodir_idiz_12/domain/ruror12_cards.h"

#include <optional>

namespace tamvi::ruror12 {

// One wheel rotation request. A new object per request: the wheel spins when the state carries
// an event other than the one it last saw.
struct Ruror12SpinEvent {
  int rankIndex = 0;                   // 0 Q, 1 J, 2 K
  int suitIndex = 0;                   // 0 hearts, 1 spades, 2 diamonds, 3 clubs
  int wheelIndex = 0;                  // sector 0 to 11
  std::optional<int> multiplierIndex;  // 0 = 2X ... 8 = 10X
  QString round;                       // the round it was started for (`currentPeriod`)
};

using cards::isBettingLocked;
using cards::SpotMap;
using cards::StackMap;
// The round state of the twelve-card game: its board keeps the stack of chips of each spot.
using Ruror12State = cards::CardRoundState<Ruror12SpinEvent>;

}  // namespace tamvi::ruror12
