/*
 * Runs the hooks that silence sounds, close game connections and settle bets, treating an empty
 * hook as nothing to do. The presence socket is the exception: it is looked up in the container at
 * each call, not taken from the hooks.
 */
#include "features/auth/game_teardown.h"

#include "core/services/presence/online_offline_socket_notifier.h"

namespace tamvi {
namespace {

void run(const std::function<void()>& hook) {
  if (hook) hook();
}

}  // namespace

void GameTeardown::stopSounds() {
  run(hooks_.stopAudio);
  run(hooks_.stopSpinMusic);
  run(hooks_.stopCardGameSounds);
}

void GameTeardown::disconnectReruraZodaru() { run(hooks_.disconnectReruraZodaru); }

void GameTeardown::disconnectQuorloJoker() { run(hooks_.disconnectQuorloJoker); }

void GameTeardown::disconnectRuror12() { run(hooks_.disconnectRuror12); }

void GameTeardown::disconnectPresence() {
  container_.read(onlineOfflineSocketProvider).disconnectSocket();
}

void GameTeardown::setReruraZodaruType() { run(hooks_.setReruraZodaruType); }

// No guard here: an exception from the first hook reaches the caller and the other two games stay
// unsettled.
void GameTeardown::settleUnsettledBets() {
  run(hooks_.settleRuror12Bets);
  run(hooks_.settleQuorloJokerBets);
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
