#pragma once

#include "core/utils/clock_provider.h"
#include "features/card_games/presentation/card_popup_service.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_bet_notifier.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_notifier.h"
#include "features/quorlo_joker/presentation/quorlo_joker_styles.h"

namespace tamvi::quorlo {

// The card-wheel game's popups: bet accepted, no more bets and the win box; its own slot, so it
// never replaces a popup of the twelve-card game.
class QuorloJokerPopupService final : public cards::CardPopupService {
 public:
  explicit QuorloJokerPopupService(Clock& clock)
      : CardPopupService(clock, quorlo::cardStyles().cardPopup) {}
};

// One for the application; making it connects the engine's no-more-bets popup and the bet
// holder's accepted-bet popup. The game screen reads it, the wheel shows the win box through it.
inline const Provider<QuorloJokerPopupService> quorloJokerPopupServiceProvider{
    "quorloJokerPopupService", [](ProviderRef& ref) {
      auto service = std::make_unique<QuorloJokerPopupService>(ref.read(clockProvider));
      QuorloJokerBetNotifier& bets = ref.read(quorloJokerHolders.bets);
      QuorloJokerNotifier& engine = ref.read(quorloJokerProvider);
      bets.showBetSuccess = [s = service.get()] { s->showBetSuccess(); };
      engine.showNoMoreBets = [s = service.get()] { s->showNoMoreBets(); };
      ref.onDispose([&bets, &engine] {
        bets.showBetSuccess = {};
        engine.showNoMoreBets = {};
      });
      return service;
    }};

}  // namespace tamvi::quorlo
