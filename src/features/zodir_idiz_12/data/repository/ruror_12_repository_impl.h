#pragma once

#include "features/card_games/data/card_game_repository_impl.h"
#include "features/zodir_idiz_12/domain/repository/ruror_12_repository.h"

namespace tamvi::ruror12 {

// The game's REST calls, under "/api/ruror12/".
using Ruror12RepositoryImpl = cards::CardGameRepositoryImpl;
inline const Provider<Ruror12Repository> ruror12RepositoryProvider{
    "ruror12Repository", cards::cardRepositoryAt("/api/ruror12/")};

}  // namespace tamvi::ruror12
