#pragma once

#include "core/assets/assets_init.h"
#include "core/services/audio/audio_backend.h"

#include <memory>

namespace tamvi {

class DecodedClips;

// Taps on QSoundEffect (low latency, clips kept decoded; compressed clips decoded once for it),
// music and loops on QMediaPlayer with its own QAudioOutput. Assets are read from the resources
// (":/assets/..."). `registerAssets` puts the assets there; the sound module is handed the
// program's own, so that it holds no copy of the assets.
class QtAudioBackend final : public AudioBackend {
 public:
  explicit QtAudioBackend(void (*registerAssets)() = &initAssets)
      : registerAssets_(registerAssets) {}

  void applyAudioContext() override;
  std::unique_ptr<AudioPlayer> createPlayer(PlayerKind kind) override;

 private:
  void (*registerAssets_)();
  std::shared_ptr<DecodedClips> clips_;  // shared by the tap players
};

}  // namespace tamvi
