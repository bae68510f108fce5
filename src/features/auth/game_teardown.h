#pragma once

#include "core/state/provider.h"

#include <functional>
#include <memory>

namespace tamvi {

// What the account reaches of the games and the shared sounds when it silences the terminal:
// the login and lobby entries and the logout. The presence socket is read from its provider;
// everything of the games is a hook the app root fills (an empty hook does nothing), so the
// account knows no game.
struct GameHooks {
  std::function<void()> stopAudio;           // AudioController.stopAudio
  std::function<void()> stopSpinMusic;       // AudioController.stopSpinMusic
  std::function<void()> stopCardGameSounds;  // the card-wheel and the twelve-card game's players
  std::function<void()> disconnectReruraZodaru;
  std::function<void()> disconnectQuorloJoker;
  std::function<void()> disconnectRuror12;
  std::function<void()> setReruraZodaruType;  // the variant "rerurazodaru", before it opens
  // Each settles its game's bets left without a known outcome, when it left some.
  std::function<void()> settleRuror12Bets;
  std::function<void()> settleQuorloJokerBets;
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

// Without the app root's wiring (app/game_teardown_wiring.h) every game hook is empty.
inline const Provider<GameTeardown> gameTeardownProvider{
    "gameTeardown",
    [](ProviderRef& ref) { return std::make_unique<GameTeardown>(ref.container(), GameHooks{}); }};

}  // namespace tamvi
