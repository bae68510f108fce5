#include "features/auth/game_teardown.h"

#include "core/services/audio/audio_controller.h"
#include "core/services/presence/online_offline_socket_notifier.h"
#include "core/storage/unsettled_bets.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_bet_notifier.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_notifier.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_bet_notifier.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_notifier.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror12_notifier.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror_12_bet_notifier.h"

namespace tamvi {
namespace {

void run(const std::function<void()>& hook) {
  if (hook) hook();
}

}  // namespace

std::unique_ptr<GameTeardown> makeGameTeardown(ProviderContainer& container) {
  GameHooks hooks;
  ProviderContainer* c = &container;
  hooks.stopAudio = [c] { c->read(audioControllerProvider).stopAudio(); };
  hooks.stopSpinMusic = [c] { c->read(audioControllerProvider).stopSpinMusic(); };
  hooks.disconnectReruraZodaru = [c] {
    c->read(rerura::reruraZodaruProvider).disConnectToServer();
  };
  hooks.setReruraZodaruType = [c] { c->read(rerura::reruraZodaruProvider).setType(); };
  hooks.settleReruraZodaruBets = [c] {
    if (c->read(unsettledBetStoreProvider)
            .any(QString::fromLatin1(rerura::ReruraZodaruBetNotifier::kStoreKey))) {
      c->read(rerura::reruraZodaruBetProvider).settleStored();
    }
  };
  return std::make_unique<GameTeardown>(container, std::move(hooks));
}

void GameTeardown::stopSounds() {
  run(hooks_.stopAudio);
  run(hooks_.stopSpinMusic);
  container_.read(quorloJokerAudioServiceProvider).stopAll();
  container_.read(ruror12AudioServiceProvider).stopAll();
}

void GameTeardown::disconnectReruraZodaru() { run(hooks_.disconnectReruraZodaru); }

void GameTeardown::disconnectQuorloJoker() {
  container_.read(quorloJokerProvider).disConnectToServer();
}

void GameTeardown::disconnectRuror12() { container_.read(ruror12Provider).disConnectToServer(); }

void GameTeardown::disconnectPresence() {
  container_.read(onlineOfflineSocketProvider).disconnectSocket();
}

void GameTeardown::setReruraZodaruType() { run(hooks_.setReruraZodaruType); }

void GameTeardown::settleUnsettledBets() {
  const UnsettledBetStore& store = container_.read(unsettledBetStoreProvider);
  if (store.any(QString::fromLatin1(ruror12::Ruror12BetNotifier::kStoreKey))) {
    container_.read(ruror12::ruror12BetProvider).settleStored();
  }
  if (store.any(QString::fromLatin1(quorlo::QuorloJokerBetNotifier::kStoreKey))) {
    container_.read(quorlo::quorloJokerBetProvider).settleStored();
  }
  run(hooks_.settleReruraZodaruBets);
}

void GameTeardown::silenceForAccountScreen() {
  try {
    stopSounds();
    disconnectReruraZodaru();
    disconnectQuorloJoker();
    disconnectRuror12();
    disconnectPresence();
  } catch (...) {
  }
}

}  // namespace tamvi
