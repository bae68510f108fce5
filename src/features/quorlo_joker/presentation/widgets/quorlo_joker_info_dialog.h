#pragma once

#include "features/card_games/presentation/widgets/card_info_dialog.h"
#include "features/quorlo_joker/presentation/widgets/quorlo_joker_dialogs.h"

namespace tamvi::quorlo {

// INFO of the card-wheel game: `(new QuorloJokerInfoDialog(container))->open(context)`.
using QuorloJokerInfoDialog = cards::ForGame<cards::CardInfoDialog, kQuorloJokerDialogs>;

}  // namespace tamvi::quorlo
