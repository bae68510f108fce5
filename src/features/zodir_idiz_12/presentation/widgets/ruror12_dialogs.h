#pragma once

#include "features/card_games/presentation/widgets/card_game_dialogs.h"

namespace tamvi::ruror12 {

// The twelve-card game's look of the shared info dialog, records screens and claim dialog.
extern const cards::CardInfoStyle kRuror12InfoStyle;
// Its result, info, unclaimed and bet holders.
cards::CardRecordsSource ruror12RecordsSource(ProviderContainer& container);

inline const cards::CardGameDialogs kRuror12Dialogs{kRuror12InfoStyle, &ruror12RecordsSource};

}  // namespace tamvi::ruror12
