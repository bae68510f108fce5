#pragma once

#include "features/card_games/presentation/widgets/card_info_dialog.h"
#include "features/zodir_idiz_12/presentation/widgets/ruror12_dialogs.h"

namespace tamvi::ruror12 {

// INFO of the twelve-card game: `(new Ruror12InfoDialog(container))->open(context)`.
using Ruror12InfoDialog = cards::ForGame<cards::CardInfoDialog, kRuror12Dialogs>;

}  // namespace tamvi::ruror12
