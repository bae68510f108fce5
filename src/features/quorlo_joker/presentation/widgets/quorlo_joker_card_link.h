#pragma once

#include "features/card_games/presentation/card_engine_link.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_bet_notifier.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_notifier.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_result_notifier.h"

namespace tamvi::quorlo {

// What the shared in-game widgets see of the card-wheel game.
inline const Provider<cards::CardGameLink> quorloJokerCardLinkProvider{
    "quorloJokerCardLink", cards::engineLinkOn(quorloJokerProvider, quorloJokerHolders)};

}  // namespace tamvi::quorlo
