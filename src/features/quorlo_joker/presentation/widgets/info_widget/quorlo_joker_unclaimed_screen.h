#pragma once

#include "features/card_games/presentation/widgets/info_widget/card_unclaimed_screen.h"
#include "features/quorlo_joker/presentation/widgets/quorlo_joker_dialogs.h"

namespace tamvi::quorlo {

using QuorloJokerUnclaimedScreen = cards::ForGame<cards::CardUnclaimedScreen, kQuorloJokerDialogs>;

}  // namespace tamvi::quorlo
