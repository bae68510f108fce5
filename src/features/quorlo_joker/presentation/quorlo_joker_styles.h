#pragma once

#include "features/card_games/presentation/card_game_styles.h"

namespace tamvi::quorlo {

// The card-wheel game's looks of the shared card parts.
const cards::CardGameStyles& cardStyles();

}  // namespace tamvi::quorlo
