#pragma once

#include "features/card_games/presentation/card_game_link_for.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_bet_notifier.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_notifier.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_result_notifier.h"
#include "features/zodir_idiz_12/presentation/services/ruror_12_audio_service.h"

namespace tamvi::quorlo {

// What the shared in-game widgets see of the card-wheel game; its controls click with the
// twelve-card game's sound.
using QuorloJokerCardLink =
    cards::CardGameLinkFor<QuorloJokerNotifier, QuorloJokerResultNotifier, QuorloJokerBetNotifier,
                           ruror12::Ruror12AudioService>;

inline const Provider<cards::CardGameLink> quorloJokerCardLinkProvider{
    "quorloJokerCardLink", [](ProviderRef& ref) -> std::unique_ptr<cards::CardGameLink> {
      return std::make_unique<QuorloJokerCardLink>(
          ref.read(quorloJokerProvider), ref.read(quorloJokerResultProvider),
          ref.read(quorloJokerBetProvider), ref.read(ruror12::ruror12AudioServiceProvider));
    }};

}  // namespace tamvi::quorlo
