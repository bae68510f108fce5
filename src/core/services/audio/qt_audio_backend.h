#pragma once

#include "core/services/audio/audio_backend.h"

#include <memory>

namespace tamvi {

class DecodedClips;

// Taps on QSoundEffect (low latency, clips kept decoded; compressed clips decoded once for it),
// music and loops on QMediaPlayer with its own QAudioOutput. Assets are read from the resources
// (":/assets/...").
class QtAudioBackend final : public AudioBackend {
 public:
  void applyAudioContext() override;
  std::unique_ptr<AudioPlayer> createPlayer(PlayerKind kind) override;

 private:
  std::shared_ptr<DecodedClips> clips_;  // shared by the tap players
};

}  // namespace tamvi
