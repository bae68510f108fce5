#pragma once

#include "core/state/provider.h"
#include "features/card_games/presentation/services/card_game_audio_service.h"

#include <memory>

namespace tamvi {
class AudioController;
}

namespace tamvi::ruror12 {

// The twelve-card game's sounds: the looping wheel sound and the win sound on players of its own
// (with a voice player that is only ever stopped), and the card games' click on the shared tap
// players.
class Ruror12AudioService final : public cards::CardGameAudioService {
 public:
  static constexpr const char* kWheelSound = "assets/sound/ruror_12_wheel_sound.mpeg";
  static constexpr const char* kWinSound = "assets/sound/quorlo/winaudio.mp3";

  Ruror12AudioService(AudioBackend& backend, AudioController& shared);

  void playWinAudio() { play(Slot::win, QString::fromLatin1(kWinSound)); }
  void playButtonTap() { cards::playCardClick(shared_); }

 private:
  AudioController& shared_;
};

std::unique_ptr<Ruror12AudioService> makeRuror12AudioService(ProviderRef& ref);

inline const Provider<Ruror12AudioService> ruror12AudioServiceProvider{"ruror12AudioService",
                                                                       &makeRuror12AudioService};

}  // namespace tamvi::ruror12
