#pragma once

#include "core/services/audio/audio_backend.h"
#include "core/state/provider.h"
#include "features/card_games/card_game_audio_service.h"

#include <QString>

#include <memory>

namespace tamvi {
class AudioController;
}

namespace tamvi::ruror12 {

// The twelve-card game's sounds: the looping wheel sound and the win sound on players of its own
// (with a voice player that is only ever stopped), and the button click on the shared tap
// players. One per process; nothing here fails towards its caller.
class Ruror12AudioService final : public cards::CardGameAudioService {
 public:
  static constexpr const char* kWheelSound = "assets/sound/ruror_12_wheel_sound.mpeg";
  static constexpr const char* kWinSound = "assets/sound/quorlo/winaudio.mp3";
  static constexpr const char* kClickSound = "assets/sound/click_sound.wav";

  Ruror12AudioService(AudioBackend& backend, AudioController& shared);

  void playWheelRunning();
  void stopWheelRunning();
  void playWinAudio();
  void playButtonTap();
  // stopAll() (inherited): voice, wheel, win, each set to play once and stopped; the first
  // failure ends it silently.

 private:
  // Makes the three players once; a failed attempt is tried again by the next play.
  void _init();
  void _play(std::unique_ptr<AudioPlayer>& player, PlayerKind kind, const QString& path, bool loop);
  AudioPlayer& touch(std::unique_ptr<AudioPlayer>& player, PlayerKind kind);

  AudioBackend& backend_;
  AudioController& shared_;
  std::unique_ptr<AudioPlayer> voicePlayer_;
  std::unique_ptr<AudioPlayer> wheelPlayer_;
  std::unique_ptr<AudioPlayer> winPlayer_;
  bool initialized_ = false;
};

std::unique_ptr<Ruror12AudioService> makeRuror12AudioService(ProviderRef& ref);

inline const Provider<Ruror12AudioService> ruror12AudioServiceProvider{"ruror12AudioService",
                                                                       &makeRuror12AudioService};

}  // namespace tamvi::ruror12
