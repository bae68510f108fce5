#pragma once

#include "core/state/provider.h"

#include <functional>
#include <memory>

namespace tamvi {

// What the account reaches of the games and the shared sounds when it silences the terminal:
// the login and lobby entries and the logout. The card games and the presence socket are read
// from their providers; the shared sound stops and the Rerura Zodaru operations are hooks the
// app root fills (an empty hook does nothing).
struct GameHooks {
  std::function<void()> stopAudio;      // AudioController.stopAudio
  std::function<void()> stopSpinMusic;  // AudioController.stopSpinMusic
  std::function<void()> disconnectReruraZodaru;
  std::function<void()> setReruraZodaruType;  // the variant "rerurazodaru", before it opens
  std::function<void()> settleReruraZodaruBets;
};

class GameTeardown final {
 public:
  GameTeardown(ProviderContainer& container, GameHooks hooks)
      : container_(container), hooks_(std::move(hooks)) {}

  // The shared tap and music players, then the card-wheel and the twelve-card game's players.
  // A failure is passed on, so the caller's guard skips the rest.
  void stopSounds();
  void disconnectReruraZodaru();
  void disconnectQuorloJoker();
  void disconnectRuror12();
  void disconnectPresence();
  void setReruraZodaruType();
  // Each game settles the bets it left without a known outcome (before a restart, or when the
  // server error sent the retailer back to the login screen).
  void settleUnsettledBets();

  // The entry block of the login screen and the lobby: every stop and disconnect in order in
  // one guard; the first failure skips the rest.
  void silenceForAccountScreen();

  GameHooks& hooks() { return hooks_; }

 private:
  ProviderContainer& container_;
  GameHooks hooks_;
};

// The shared sound stops come from the audio controller, the games' from their holders.
std::unique_ptr<GameTeardown> makeGameTeardown(ProviderContainer& container);

inline const Provider<GameTeardown> gameTeardownProvider{
    "gameTeardown", [](ProviderRef& ref) { return makeGameTeardown(ref.container()); }};

}  // namespace tamvi
