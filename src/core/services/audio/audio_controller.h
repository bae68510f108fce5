#pragma once

#include "core/services/audio/audio_backend.h"
#include "core/state/provider.h"
#include "core/utils/clock_provider.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace tamvi {

// The sound service of the terminal: short taps on three players taken in turn, one music track
// at a time, one looping celebration sound, and the shell's pause and resume. It never reports a
// failure: a missing sound device or a broken clip only means silence.
class AudioController final {
 public:
  static constexpr int kTapPlayers = 3;
  static constexpr int kMusicRestartDelayMs = 100;
  static inline const QString kCelebrationPath =
      QStringLiteral("assets/sound/coin_falling_sound1.mpeg");

  AudioController(Clock& clock, AudioBackend& backend);

  void playTapSound(const QString& path, std::optional<int> durationMs = std::nullopt);
  void playSpinMusic(const QString& path, bool loop = false);
  void playCelebrationSound();
  void stopCelebrationSound();
  void stopSpinMusic();
  void stopAudio();
  void pauseAudio();
  void resumeAudio();

  bool isPaused() const { return paused_; }
  std::optional<QString> currentMusicPath() const { return currentMusicPath_; }
  int nextTapIndex() const { return nextTap_; }

 private:
  // The one-time preparation; a failed one is tried again by the next call.
  bool init();
  void startMusic(const QString& path, bool loop);

  Clock& clock_;
  AudioBackend& backend_;
  bool prepared_ = false;
  std::array<std::unique_ptr<AudioPlayer>, kTapPlayers> taps_;
  std::array<std::unique_ptr<Timer>, kTapPlayers> tapStopTimers_;
  std::unique_ptr<AudioPlayer> music_;
  std::unique_ptr<AudioPlayer> celebration_;
  std::unique_ptr<Timer> musicStart_;
  int nextTap_ = 0;
  std::optional<QString> currentMusicPath_;
  bool paused_ = false;
};

// One per container, which is one per process: the players live as long as the terminal runs.
inline const Provider<AudioController> audioControllerProvider{
    "audioController", [](ProviderRef& ref) {
      return std::make_unique<AudioController>(ref.read(clockProvider),
                                               ref.read(audioBackendProvider));
    }};

}  // namespace tamvi
