#pragma once

#include "features/quorlo_joker/data/models/quorlo_joker_result_model.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_bet_notifier.h"

namespace tamvi::quorlo {

using QuorloJokerResultState = cards::CardResultState;
// Reset by the game screen when it closes: a reply without rows keeps what is held.
using QuorloJokerResultNotifier = cards::CardResultNotifier;

}  // namespace tamvi::quorlo
