#include "core/services/audio/sound_module.h"

#include "core/services/audio/pcm_player.h"

#include "core/assets/assets_init.h"
#include "core/utils/module_loader.h"

#include <QLoggingCategory>

namespace tamvi {
namespace {

Q_LOGGING_CATEGORY(lcSoundModule, "tamvi.audio.module")

using MakeBackend = AudioBackend* (*)(void (*)());

// Without the module the terminal runs silent, as it does without a sound server.
class SilentPlayer final : public AudioPlayer {
 public:
  void play(const QString&) override {}
  void stop() override {}
  void resume() override {}
  void setVolume(double) override {}
  // The mode is kept so that releaseMode() answers what was last set, even though nothing plays.
  void setReleaseMode(ReleaseMode mode) override { mode_ = mode; }
  ReleaseMode releaseMode() const override { return mode_; }
  PlaybackState state() const override { return PlaybackState::stopped; }

 private:
  ReleaseMode mode_ = ReleaseMode::once;
};

class SilentBackend final : public AudioBackend {
 public:
  // Registers the assets directly, as the module's backend does through the function it is handed.
  void applyAudioContext() override { initAssets(); }
  std::unique_ptr<AudioPlayer> createPlayer(PlayerKind) override {
    return std::make_unique<SilentPlayer>();
  }
};

}  // namespace

std::unique_ptr<AudioBackend> loadSoundModule(QString* error) {
  // The cast is unchecked: MakeBackend must match the signature of the module's exported function.
  const auto make = reinterpret_cast<MakeBackend>(
      moduleEntry(QStringLiteral("tamvi_sound"), "tamvi_sound_backend", error));
  return make ? std::unique_ptr<AudioBackend>(make(&initAssets)) : nullptr;
}

std::unique_ptr<PcmPlayer> loadPcmPlayer() {
  QString error;
  const auto make = reinterpret_cast<PcmPlayer* (*)()>(
      moduleEntry(QStringLiteral("tamvi_sound"), "tamvi_sound_pcm_player", &error));
  if (!make) qCWarning(lcSoundModule).noquote() << "no sound module:" << error << "(silent)";
  return make ? std::unique_ptr<PcmPlayer>(make()) : nullptr;
}

const Provider<AudioBackend> audioBackendProvider{
    "audioBackend", [](ProviderRef&) -> std::unique_ptr<AudioBackend> {
      QString error;
      if (auto backend = loadSoundModule(&error)) return backend;
      qCWarning(lcSoundModule).noquote() << "no sound module:" << error << "(silent)";
      return std::make_unique<SilentBackend>();
    }};

}  // namespace tamvi
