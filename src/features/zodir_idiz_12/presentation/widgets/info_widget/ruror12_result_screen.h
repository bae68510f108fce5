#pragma once

#include "features/card_games/presentation/widgets/info_widget/card_result_screen.h"
#include "features/zodir_idiz_12/presentation/widgets/ruror12_dialogs.h"

namespace tamvi::ruror12 {

using Ruror12ResultScreen = cards::ForGame<cards::CardResultScreen, kRuror12Dialogs>;

}  // namespace tamvi::ruror12
