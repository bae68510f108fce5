#pragma once

#include "features/card_games/domain/card_round_state.h"
#include "features/zodir_idiz_12/domain/ruror12_cards.h"

namespace tamvi::ruror12 {

using cards::isBettingLocked;
using cards::SpotMap;
using cards::StackMap;
// The round state of the twelve-card game: its board keeps the stack of chips of each spot.
using Ruror12State = cards::CardRoundState;

}  // namespace tamvi::ruror12
