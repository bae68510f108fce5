#pragma once

#include "core/utils/clock_provider.h"
#include "features/card_games/presentation/card_popup_service.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror_12_bet_notifier.h"
#include "features/zodir_idiz_12/presentation/ruror12_styles.h"

namespace tamvi::ruror12 {

// The twelve-card game's popups: the bet-accepted picture and the win box.
class Ruror12PopupService final : public cards::CardPopupService {
 public:
  explicit Ruror12PopupService(Clock& clock)
      : CardPopupService(clock, ruror12::cardStyles().cardPopup) {}
};

// One for the application; making it connects the bet holder's accepted-bet popup. The game
// screen reads it, the wheel shows the win box through it.
inline const Provider<Ruror12PopupService> ruror12PopupServiceProvider{
    "ruror12PopupService", [](ProviderRef& ref) {
      auto service = std::make_unique<Ruror12PopupService>(ref.read(clockProvider));
      Ruror12BetNotifier& bets = ref.read(ruror12Holders.bets);
      bets.showBetSuccess = [s = service.get()] { s->showBetSuccess(); };
      ref.onDispose([&bets] { bets.showBetSuccess = {}; });
      return service;
    }};

}  // namespace tamvi::ruror12
