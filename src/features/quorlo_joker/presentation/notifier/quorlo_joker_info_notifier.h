#pragma once

#include "features/card_games/presentation/notifier/card_info_notifier.h"
#include "features/quorlo_joker/data/models/ruror12_history_model.h"
#include "features/quorlo_joker/data/models/ruror12_report_model.h"
#include "features/quorlo_joker/data/models/ruror12_unclaimed_model.h"

namespace tamvi::quorlo {

using QuorloJokerInfoState = cards::CardInfoState;
using QuorloJokerUnclaimedState = cards::CardUnclaimedState;
using QuorloJokerInfoNotifier = cards::CardInfoNotifier;
using QuorloJokerUnclaimedNotifier = cards::CardUnclaimedNotifier;

std::unique_ptr<QuorloJokerInfoNotifier> makeQuorloJokerInfoNotifier(ProviderRef& ref);
std::unique_ptr<QuorloJokerUnclaimedNotifier> makeQuorloJokerUnclaimedNotifier(ProviderRef& ref);

inline const Provider<QuorloJokerInfoNotifier> quorloJokerInfoProvider{
    "quorloJokerInfo", &makeQuorloJokerInfoNotifier};
inline const Provider<QuorloJokerUnclaimedNotifier> quorloJokerUnclaimedProvider{
    "quorloJokerUnclaimed", &makeQuorloJokerUnclaimedNotifier};

}  // namespace tamvi::quorlo
