#pragma once

#include "features/card_games/presentation/card_game_link_for.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror12_notifier.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror_12_bet_notifier.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror_12_result_notifier.h"

namespace tamvi::ruror12 {

// What the shared in-game widgets see of the twelve-card game.
using Ruror12CardLink = cards::CardGameLinkFor<Ruror12Notifier, Ruror12ResultNotifier,
                                               Ruror12BetNotifier, Ruror12AudioService>;

inline const Provider<cards::CardGameLink> ruror12CardLinkProvider{
    "ruror12CardLink", [](ProviderRef& ref) -> std::unique_ptr<cards::CardGameLink> {
      return std::make_unique<Ruror12CardLink>(
          ref.read(ruror12Provider), ref.read(ruror12ResultProvider), ref.read(ruror12BetProvider),
          ref.read(ruror12AudioServiceProvider));
    }};

}  // namespace tamvi::ruror12
