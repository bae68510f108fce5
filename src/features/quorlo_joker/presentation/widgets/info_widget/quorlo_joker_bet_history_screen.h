#pragma once

#include "features/card_games/presentation/widgets/info_widget/card_bet_history_screen.h"
#include "features/quorlo_joker/presentation/widgets/quorlo_joker_dialogs.h"

namespace tamvi::quorlo {

using QuorloJokerBetHistoryScreen =
    cards::ForGame<cards::CardBetHistoryScreen, kQuorloJokerDialogs>;

}  // namespace tamvi::quorlo
