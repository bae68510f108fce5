#pragma once

#include "features/card_games/domain/card_round_state.h"
#include "features/quorlo_joker/domain/quorlo_joker_cards.h"

namespace tamvi::quorlo {

using cards::isBettingLocked;
using cards::SpotMap;
// The round state of the card-wheel game: its board keeps stakes and last chips, no stacks, and
// it has no late check.
using QuorloJokerState = cards::CardRoundState;

}  // namespace tamvi::quorlo
