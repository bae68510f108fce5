#pragma once

#include "features/card_games/presentation/widgets/info_widget/card_unclaimed_screen.h"
#include "features/zodir_idiz_12/presentation/widgets/ruror12_dialogs.h"

namespace tamvi::ruror12 {

using Ruror12UnclaimedScreen = cards::ForGame<cards::CardUnclaimedScreen, kRuror12Dialogs>;

}  // namespace tamvi::ruror12
