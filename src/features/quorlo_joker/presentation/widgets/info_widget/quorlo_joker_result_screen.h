#pragma once

#include "features/card_games/presentation/widgets/info_widget/card_result_screen.h"
#include "features/quorlo_joker/presentation/widgets/quorlo_joker_dialogs.h"

namespace tamvi::quorlo {

using QuorloJokerResultScreen = cards::ForGame<cards::CardResultScreen, kQuorloJokerDialogs>;

}  // namespace tamvi::quorlo
