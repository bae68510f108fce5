#pragma once

#include "features/card_games/data/card_game_repository_impl.h"
#include "features/zodir_idiz_12/domain/repository/ruror_12_repository.h"

namespace tamvi::ruror12 {

// The game's REST calls, under "/api/ruror12/"; its provider stands beside the bet holder.
using Ruror12RepositoryImpl = cards::CardGameRepositoryImpl;

}  // namespace tamvi::ruror12
