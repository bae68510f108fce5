#include "app/app_main.h"

#include "app/my_app.h"
#include "app/private_runtime_dir.h"
#include "core/app_config.h"
#include "core/assets/fonts.h"
#include "core/services/audio/audio_controller.h"
#include "core/state/provider.h"
#include "core/utils/first_frame_probe.h"
#include "core/widgets/art_release.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_notifier.h"
#include "features/splash/splash_logo.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror12_notifier.h"

#include <QApplication>
#include <QLocale>
#include <QScreen>

#include <memory>

namespace tamvi {

int runApplication(int argc, char** argv) {
  mapLargeBlocksApart();
  // Qt's other media back end crashes when no sound server is running; GStreamer only stays
  // silent.
  if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
  // Before Qt asks for it: started outside a desktop session, it would warn and pick its own.
  ensurePrivateRuntimeDir();
  QApplication app(argc, argv);
  // The name first: the data folder's default place follows it.
  QApplication::setApplicationName("tamvi_quorlo");
  const AppConfig config = AppConfig::fromEnvironment();
  QApplication::setApplicationVersion(config.appVersion);
  // The splash's logo is made beside the rest of start-up, for the full-screen window the splash
  // fills, or read with its line as the last start kept them.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    prepareSplashLogo(screen->size(), screen->devicePixelRatio(),
                      config.dataDir.isEmpty()
                          ? QString()
                          : config.dataDir + QStringLiteral("/splash_logo.cache"));
  }
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  loadFonts();  // registers the generated assets too

  ProviderContainer container;

  // The card games' players and the spin music must be silent before anything plays; a failure
  // skips the rest of these stops and nothing else. Making the players loads the media back end,
  // which the first frame does not need: they follow it, before any input is handled.
  runAfterFirstFrame([&container] {
    keepSplashLogo();
    try {
      container.read(quorlo::quorloJokerAudioServiceProvider).stopAll();
      container.read(ruror12::ruror12AudioServiceProvider).stopAll();
      container.read(audioControllerProvider).stopSpinMusic();
    } catch (...) {
    }
  });
  installFirstFrameProbe();  // after: it reports the frame before the work that follows it

  auto root = std::make_unique<MyApp>(container);
  WindowManager& window = root->windowManager();
  window.prepare([&window] {
    window.setFullScreen(true);
    window.show();
    window.focus();
  });

  // The audio context, the landscape-only orientations and the immersive system UI of a tablet
  // have nothing to set on a desktop: the window is full screen and landscape by construction.

  const int code = app.exec();
  root.reset();  // screens go before the holders they watch
  // The REST client aborts what it still has in flight and each network manager stops its
  // thread as the holders go.
  container.disposeAll();
  // What they released with deleteLater (a socket still closing, an aborted reply, a decoder)
  // goes now, while the application is up: no event loop runs again, and left to the process's
  // exit it would still be at work there.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return code;
}

}  // namespace tamvi
