#pragma once

#include "features/card_games/presentation/card_game_styles.h"

namespace tamvi::ruror12 {

// The twelve-card game's looks of the shared card parts.
const cards::CardGameStyles& cardStyles();

}  // namespace tamvi::ruror12
