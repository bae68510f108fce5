/*
 * Turns the steps of the account's teardown into calls on the games' holders. Each hook holds only
 * what it needs to find its holder and reads it from the container when it runs, so building the
 * hooks does not itself read a game's engine. Stops and disconnects go straight to the holder,
 * while settling first asks the store of unsettled bets. The teardown gets these hooks when its
 * provider is first made.
 */
#include "app/game_teardown_wiring.h"

#include "core/services/audio/audio_controller.h"
#include "core/storage/unsettled_bets.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_bet_notifier.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_notifier.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_bet_notifier.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_notifier.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror12_notifier.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror_12_bet_notifier.h"

namespace tamvi {
namespace {

// Settles a game's stored bets only when it left some: making the holder costs a socket.
template <typename Bets>
std::function<void()> settleStored(ProviderContainer* c, const Provider<Bets>& bets,
                                   const QString& storeKey) {
  // The provider is held by reference and must outlive the hook; the key is copied. The store is
  // asked when the hook runs, so bets left after the wiring count too.
  return [c, &bets, storeKey] {
    if (c->read(unsettledBetStoreProvider).any(storeKey)) {
      c->read(bets).settleStored();
    }
  };
}

}  // namespace

GameHooks gameHooks(ProviderContainer& container) {
  GameHooks hooks;
  // The hooks copy this pointer, so the container must outlive them.
  ProviderContainer* c = &container;
  hooks.stopAudio = [c] { c->read(audioControllerProvider).stopAudio(); };
  hooks.stopSpinMusic = [c] { c->read(audioControllerProvider).stopSpinMusic(); };
  hooks.stopCardGameSounds = [c] {
    c->read(quorlo::quorloJokerAudioServiceProvider).stopAll();
    c->read(ruror12::ruror12AudioServiceProvider).stopAll();
  };
  hooks.disconnectReruraZodaru = [c] {
    c->read(rerura::reruraZodaruProvider).disConnectToServer();
  };
  hooks.disconnectQuorloJoker = [c] { c->read(quorlo::quorloJokerProvider).disConnectToServer(); };
  hooks.disconnectRuror12 = [c] { c->read(ruror12::ruror12Provider).disConnectToServer(); };
  hooks.setReruraZodaruType = [c] { c->read(rerura::reruraZodaruProvider).setType(); };
  // The store key is taken now, unlike the bets holder, which is read only if the store has
  // something under that key.
  hooks.settleRuror12Bets =
      settleStored(c, ruror12::ruror12Holders.bets, ruror12::ruror12Holders.betRules().storeKey);
  hooks.settleQuorloJokerBets = settleStored(c, quorlo::quorloJokerHolders.bets,
                                             quorlo::quorloJokerHolders.betRules().storeKey);
  hooks.settleReruraZodaruBets =
      settleStored(c, rerura::reruraZodaruBetProvider,
                   QString::fromLatin1(rerura::ReruraZodaruBetNotifier::kStoreKey));
  return hooks;
}

void wireGameTeardown(ProviderContainer& container) {
  container.overrideWith(gameTeardownProvider, [](ProviderRef& ref) {
    // Uses the container that serves the read, so the teardown and its hooks work on the same
    // holders.
    return std::make_unique<GameTeardown>(ref.container(), gameHooks(ref.container()));
  });
}

}  // namespace tamvi
