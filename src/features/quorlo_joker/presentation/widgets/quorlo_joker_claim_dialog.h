#pragma once

#include "features/card_games/presentation/widgets/card_claim_dialog.h"
#include "features/quorlo_joker/presentation/widgets/quorlo_joker_dialogs.h"

namespace tamvi::quorlo {

// WINNING CLAIM of the card-wheel game: `(new QuorloJokerClaimDialog(container))->open(context)`.
using QuorloJokerClaimDialog = cards::ForGame<cards::CardClaimDialog, kQuorloJokerDialogs>;

}  // namespace tamvi::quorlo
