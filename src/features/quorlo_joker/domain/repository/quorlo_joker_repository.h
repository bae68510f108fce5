#pragma once

#include "features/card_games/domain/card_game_repository.h"
#include "features/quorlo_joker/data/models/quorlo_joker_result_model.h"
#include "features/quorlo_joker/data/models/ruror12_history_model.h"
#include "features/quorlo_joker/data/models/ruror12_report_model.h"
#include "features/quorlo_joker/data/models/ruror12_unclaimed_model.h"

namespace tamvi::quorlo {

using tamvi::RepoReply;
using QuorloJokerRepository = cards::CardGameRepository;

}  // namespace tamvi::quorlo
