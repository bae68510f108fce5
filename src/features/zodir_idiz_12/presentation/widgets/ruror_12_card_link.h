#pragma once

#include "features/card_games/presentation/card_engine_link.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror12_notifier.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror_12_bet_notifier.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror_12_result_notifier.h"

namespace tamvi::ruror12 {

// What the shared in-game widgets see of the twelve-card game.
inline const Provider<cards::CardGameLink> ruror12CardLinkProvider{
    "ruror12CardLink", cards::engineLinkOn(ruror12Provider, ruror12Holders)};

}  // namespace tamvi::ruror12
