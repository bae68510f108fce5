#pragma once

#include "features/card_games/domain/card_game_repository.h"
#include "features/zodir_idiz_12/data/models/ruror_12_history_model.h"
#include "features/zodir_idiz_12/data/models/ruror_12_report_model.h"
#include "features/zodir_idiz_12/data/models/ruror_12_result_model.h"
#include "features/zodir_idiz_12/data/models/ruror_12_unclaimed_model.h"

namespace tamvi::ruror12 {

using tamvi::RepoReply;
using Ruror12Repository = cards::CardGameRepository;

}  // namespace tamvi::ruror12
