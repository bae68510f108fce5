#pragma once

#include "features/card_games/presentation/card_top_bar.h"
#include "features/quorlo_joker/presentation/widgets/quorlo_joker_card_link.h"
#include "features/quorlo_joker/presentation/widgets/quorlo_joker_claim_dialog.h"

namespace tamvi::quorlo {

// The common top bar bound to the card-wheel game: titled "ZODIR IDIZ", CLAIM opens the game's
// claim dialog (modal, closed by a click outside it), the close control leaves for a fresh lobby.
inline constexpr cards::CardGameBar kQuorloJokerBar{"ZODIR IDIZ", quorloJokerCardLinkProvider,
                                                    &cards::openGameDialog<QuorloJokerClaimDialog>};
using QuorloJokerTopBar = cards::GameTopBar<kQuorloJokerBar>;

}  // namespace tamvi::quorlo
