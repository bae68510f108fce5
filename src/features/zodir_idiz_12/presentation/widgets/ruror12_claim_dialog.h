#pragma once

#include "features/card_games/presentation/widgets/card_claim_dialog.h"
#include "features/zodir_idiz_12/presentation/widgets/ruror12_dialogs.h"

namespace tamvi::ruror12 {

// WINNING CLAIM of the twelve-card game: `(new Ruror12ClaimDialog(container))->open(context)`.
using Ruror12ClaimDialog = cards::ForGame<cards::CardClaimDialog, kRuror12Dialogs>;

}  // namespace tamvi::ruror12
