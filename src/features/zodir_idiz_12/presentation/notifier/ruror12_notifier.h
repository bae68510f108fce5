#pragma once

#include "core/state/provider.h"
#include "features/card_games/card_game_audio_service.h"

#include <memory>

namespace tamvi {

class Ruror12AudioService final : public cards::CardGameAudioService {
 public:
  // Failures of the stop sequence are swallowed without a log line.
  Ruror12AudioService() = default;
};

inline const Provider<Ruror12AudioService> ruror12AudioServiceProvider{
    "ruror12AudioService", [](ProviderRef&) { return std::make_unique<Ruror12AudioService>(); }};

// The twelve-card game's round engine; what the shell and the account use of it so far.
class Ruror12Notifier final {
 public:
  explicit Ruror12Notifier(Ruror12AudioService& audio) : audio_(audio) {}
  // Stops the game's sounds and, when it holds a game-round socket, drops it.
  void disConnectToServer() { audio_.stopAll(); }

 private:
  Ruror12AudioService& audio_;
};

inline const Provider<Ruror12Notifier> ruror12Provider{
    "ruror12", [](ProviderRef& ref) {
      return std::make_unique<Ruror12Notifier>(ref.read(ruror12AudioServiceProvider));
    }};

}  // namespace tamvi
