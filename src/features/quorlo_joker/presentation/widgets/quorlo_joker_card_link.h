#pragma once

#include "features/card_games/presentation/card_engine_link.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_bet_notifier.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_notifier.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_result_notifier.h"
#include "features/zodir_idiz_12/presentation/services/ruror_12_audio_service.h"

namespace tamvi::quorlo {

// What the shared in-game widgets see of the card-wheel game; its controls click with the
// twelve-card game's sound.
inline const Provider<cards::CardGameLink> quorloJokerCardLinkProvider{
    "quorloJokerCardLink", [](ProviderRef& ref) {
      return cards::makeEngineLink(ref, quorloJokerProvider, quorloJokerResultProvider,
                                   quorloJokerBetProvider, ruror12::ruror12AudioServiceProvider);
    }};

}  // namespace tamvi::quorlo
