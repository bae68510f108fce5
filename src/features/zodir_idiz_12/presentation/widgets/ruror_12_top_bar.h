#pragma once

#include "features/card_games/presentation/card_top_bar.h"
#include "features/zodir_idiz_12/presentation/widgets/ruror12_claim_dialog.h"
#include "features/zodir_idiz_12/presentation/widgets/ruror_12_card_link.h"

namespace tamvi::ruror12 {

// The common top bar bound to the twelve-card game: titled "QUORLO JOKER", CLAIM opens the
// game's claim dialog (modal, closed by a click outside it), the close control leaves for a
// fresh lobby.
inline constexpr cards::CardGameBar kRuror12Bar{"QUORLO JOKER", ruror12CardLinkProvider,
                                                &cards::openGameDialog<Ruror12ClaimDialog>};
using Ruror12TopBar = cards::GameTopBar<kRuror12Bar>;

}  // namespace tamvi::ruror12
