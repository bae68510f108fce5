#include "core/services/audio/sound_module.h"

#include "core/assets/assets_init.h"
#include "core/build_config.h"

#include <QCoreApplication>
#include <QLibrary>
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
  void setReleaseMode(ReleaseMode mode) override { mode_ = mode; }
  ReleaseMode releaseMode() const override { return mode_; }
  PlaybackState state() const override { return PlaybackState::stopped; }

 private:
  ReleaseMode mode_ = ReleaseMode::once;
};

class SilentBackend final : public AudioBackend {
 public:
  void applyAudioContext() override { initAssets(); }
  std::unique_ptr<AudioPlayer> createPlayer(PlayerKind) override {
    return std::make_unique<SilentPlayer>();
  }
};

}  // namespace

QStringList soundModulePaths() {
  QStringList paths;
  if (QCoreApplication::instance()) {
    paths << QCoreApplication::applicationDirPath() + QStringLiteral("/tamvi_sound");
  }
  paths << QStringLiteral(TAMVI_MODULE_DIR "/tamvi_sound");
  return paths;
}

std::unique_ptr<AudioBackend> loadSoundModule() {
  for (const QString& path : soundModulePaths()) {
    QLibrary module(path);
    // Never unloaded: its players may live until the program ends.
    module.setLoadHints(QLibrary::PreventUnloadHint);
    if (!module.load()) continue;
    if (auto make = reinterpret_cast<MakeBackend>(module.resolve("tamvi_sound_backend"))) {
      return std::unique_ptr<AudioBackend>(make(&initAssets));
    }
  }
  return nullptr;
}

const Provider<AudioBackend> audioBackendProvider{
    "audioBackend", [](ProviderRef&) -> std::unique_ptr<AudioBackend> {
      if (auto backend = loadSoundModule()) return backend;
      qCWarning(lcSoundModule) << "no sound module in" << soundModulePaths() << ": silent";
      return std::make_unique<SilentBackend>();
    }};

}  // namespace tamvi
