#pragma once

#include "features/card_games/data/card_game_repository_impl.h"
#include "features/quorlo_joker/domain/repository/quorlo_joker_repository.h"

namespace tamvi::quorlo {

// The game's REST calls, under "/api/zodiridiz/"; its provider stands beside the bet holder.
using QuorloJokerRepositoryImpl = cards::CardGameRepositoryImpl;

}  // namespace tamvi::quorlo
