#pragma once

#include "features/quorlo_joker/data/models/ruror12_history_model.h"
#include "features/quorlo_joker/data/models/ruror12_report_model.h"
#include "features/quorlo_joker/data/models/ruror12_unclaimed_model.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_bet_notifier.h"

namespace tamvi::quorlo {

using QuorloJokerInfoState = cards::CardInfoState;
using QuorloJokerUnclaimedState = cards::CardUnclaimedState;
using QuorloJokerInfoNotifier = cards::CardInfoNotifier;
using QuorloJokerUnclaimedNotifier = cards::CardUnclaimedNotifier;

}  // namespace tamvi::quorlo
