#pragma once

#include "core/state/provider.h"
#include "features/card_games/card_game_audio_service.h"

#include <QDebug>

#include <memory>

namespace tamvi {

class QuorloJokerAudioService final : public cards::CardGameAudioService {
 public:
  QuorloJokerAudioService()
      : CardGameAudioService([](const QString& error) {
          qDebug().noquote() << "Quorlo Joker Audio -> Stop error: " + error;
        }) {}
};

inline const Provider<QuorloJokerAudioService> quorloJokerAudioServiceProvider{
    "quorloJokerAudioService",
    [](ProviderRef&) { return std::make_unique<QuorloJokerAudioService>(); }};

// The card-wheel game's round engine; what the shell and the account use of it so far.
class QuorloJokerNotifier final {
 public:
  explicit QuorloJokerNotifier(QuorloJokerAudioService& audio) : audio_(audio) {}
  // Stops the game's sounds and, when it holds a game-round socket, drops it.
  void disConnectToServer() { audio_.stopAll(); }

 private:
  QuorloJokerAudioService& audio_;
};

inline const Provider<QuorloJokerNotifier> quorloJokerProvider{
    "quorloJoker", [](ProviderRef& ref) {
      return std::make_unique<QuorloJokerNotifier>(ref.read(quorloJokerAudioServiceProvider));
    }};

}  // namespace tamvi
