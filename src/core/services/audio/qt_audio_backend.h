#pragma once

#include "core/services/audio/audio_backend.h"

namespace tamvi {

// Taps on QSoundEffect (low latency, clips kept decoded), music and loops on QMediaPlayer with
// its own QAudioOutput. Assets are read from the resources (":/assets/...").
class QtAudioBackend final : public AudioBackend {
 public:
  void applyAudioContext() override;
  std::unique_ptr<AudioPlayer> createPlayer(PlayerKind kind) override;
};

}  // namespace tamvi
