#pragma once

#include "core/state/provider.h"
#include "features/card_games/presentation/card_game_link.h"
#include "features/card_games/presentation/notifier/card_game_holders.h"
#include "features/card_games/presentation/notifier/card_round_engine.h"

#include <functional>
#include <vector>

namespace tamvi::cards {

// The link of one game, over its round engine, result holder, bet holder and the click sound.
// The holders outlive the link (they are the container's, and the link's provider depends on
// them).
class CardEngineLink final : public CardGameLink {
 public:
  CardEngineLink(CardRoundEngine& engine, CardResultNotifier& results, CardBetNotifier& bets,
                 std::function<void()> buttonTap);
  // A widget that outlives the link (the holders are disposed before the screens are gone)
  // hears nothing more from it.
  ~CardEngineLink() override;

  CardRound round() const override;
  CardResults results() const override;
  CardBetBusy betBusy() const override;
  Subscription listenRound(QObject* owner, std::function<void(const CardRound&)> fn) override;
  Subscription listenResults(QObject* owner, std::function<void(const CardResults&)> fn) override;
  Subscription listenBetBusy(QObject* owner, std::function<void(const CardBetBusy&)> fn) override;

  void selectChip(int index, int value) override { engine_.selectChip(index, value); }
  void addBet(const QString& spot) override { engine_.addBet(spot); }
  void removeBet(const QString& spot) override { engine_.removeBet(spot); }
  void placeBetsManual() override { engine_.placeBetsManual(); }
  void clearBets() override { engine_.clearBets(); }
  void repeatBets() override { engine_.repeatBets(); }
  void doubleUpBets() override { engine_.doubleUpBets(); }
  void disConnectToServer() override { engine_.disConnectToServer(); }
  void playButtonTap() override { buttonTap_(); }

 private:
  Subscription keep(Subscription s);

  CardRoundEngine& engine_;
  CardResultNotifier& results_;
  CardBetNotifier& bets_;
  std::function<void()> buttonTap_;
  std::vector<Subscription> subscriptions_;
};

// The click of the card games' controls, on the application's shared tap players.
std::function<void()> cardClick(ProviderRef& ref);

// The recipe of a game's link: its engine and the result and bet holders of its set; its
// controls click with the card games' click.
template <typename Engine>
Provider<CardGameLink>::Factory engineLinkOn(const Provider<Engine>& engine,
                                             const CardGameHolders& game) {
  return [&engine, &game](ProviderRef& ref) -> std::unique_ptr<CardGameLink> {
    CardRoundEngine& e = ref.read(engine);
    CardResultNotifier& r = ref.read(game.results);
    CardBetNotifier& b = ref.read(game.bets);
    return std::make_unique<CardEngineLink>(e, r, b, cardClick(ref));
  };
}

}  // namespace tamvi::cards
