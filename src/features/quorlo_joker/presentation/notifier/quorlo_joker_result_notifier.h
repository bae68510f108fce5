#pragma once

#include "features/card_games/presentation/notifier/card_result_notifier.h"
#include "features/quorlo_joker/data/models/quorlo_joker_result_model.h"

namespace tamvi::quorlo {

using QuorloJokerResultState = cards::CardResultState;
// Reset by the game screen when it closes: a reply without rows keeps what is held.
using QuorloJokerResultNotifier = cards::CardResultNotifier;

std::unique_ptr<QuorloJokerResultNotifier> makeQuorloJokerResultNotifier(ProviderRef& ref);

inline const Provider<QuorloJokerResultNotifier> quorloJokerResultProvider{
    "quorloJokerResult", &makeQuorloJokerResultNotifier};

}  // namespace tamvi::quorlo
