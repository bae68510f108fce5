#pragma once

#include "account_fixture.h"
#include "recording_audio.h"

#include "app/game_teardown_wiring.h"
#include "app/routers.h"
#include "core/routing/current_route.h"
#include "core/services/audio/audio_backend.h"
#include "core/services/update/process_launcher.h"
#include "core/services/window/window_access.h"
#include "core/utils/utils.h"
#include "fake_window_manager.h"
#include "features/auth/game_teardown.h"

#include <QStringList>

namespace tamvi::test {

// Records what would be started or ended; nothing ever runs.
struct FakeLauncher final : ProcessLauncher {
  bool startDetached(const QString& program) override {
    started << program;
    return true;
  }
  void exitApplication(int code) override { exits << code; }
  QStringList started;
  QList<int> exits;
};

// The account screens on a root navigator with the app's route table, recorded sounds, a fake
// window and launcher, and game hooks that record the silencing.
struct ScreenFixture : AccountFixture {
  ScreenFixture() {
    setCurrentRouteName(std::nullopt);
    container.overrideWithValue(audioBackendProvider, static_cast<AudioBackend&>(audio));
    container.overrideWithValue(processLauncherProvider, static_cast<ProcessLauncher&>(launcher));
    container.overrideWith(gameTeardownProvider, [this](ProviderRef& ref) {
      GameHooks hooks = gameHooks(ref.container());
      hooks.stopAudio = [this] { teardown << "stopAudio"; };
      hooks.stopSpinMusic = [this] { teardown << "stopSpinMusic"; };
      hooks.disconnectReruraZodaru = [this] { teardown << "disconnectReruraZodaru"; };
      hooks.setReruraZodaruType = [this] { teardown << "setReruraZodaruType"; };
      return std::make_unique<GameTeardown>(ref.container(), hooks);
    });
    container.read(windowAccessProvider).manager = &window;
    navigator = std::make_unique<Navigator>(
        [this](const std::optional<QString>& name) -> std::optional<RouteBuilder> {
          if (!name) return std::nullopt;
          setCurrentRouteName(*name);
          return Routers::generateRoute(*name, container);
        });
    navigator->resize(1600, 900);
  }
  // Screens first, then the holders, whose disposal still uses the recorders below.
  ~ScreenFixture() {
    navigator.reset();
    container.disposeAll();
  }

  Utils& utils() { return container.read(utilsProvider); }
  template <typename Screen>
  Screen* open(const QString& route) {
    navigator->pushNamed(route);
    QCoreApplication::processEvents();  // the entry actions after the first frame
    return qobject_cast<Screen*>(navigator->topPage());
  }
  // The toast on screen, or "".
  QString toast();

  RecordingAudioBackend audio;
  FakeLauncher launcher;
  FakeWindowManager window;
  QStringList teardown;
};

}  // namespace tamvi::test
