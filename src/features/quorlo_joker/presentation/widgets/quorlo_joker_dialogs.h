#pragma once

#include "features/card_games/presentation/widgets/card_game_dialogs.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_bet_notifier.h"

namespace tamvi::quorlo {

// The card-wheel game's look of the shared info dialog, records screens and claim dialog.
extern const cards::CardInfoStyle kQuorloJokerInfoStyle;

inline const cards::CardGameDialogs kQuorloJokerDialogs{kQuorloJokerInfoStyle, quorloJokerHolders};

}  // namespace tamvi::quorlo
