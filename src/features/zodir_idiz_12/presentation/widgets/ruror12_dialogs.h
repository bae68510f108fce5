#pragma once

#include "features/card_games/presentation/widgets/card_game_dialogs.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror_12_bet_notifier.h"

namespace tamvi::ruror12 {

// The twelve-card game's look of the shared info dialog, records screens and claim dialog.
extern const cards::CardInfoStyle kRuror12InfoStyle;

inline const cards::CardGameDialogs kRuror12Dialogs{kRuror12InfoStyle, ruror12Holders};

}  // namespace tamvi::ruror12
