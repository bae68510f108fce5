#include "app/app_main.h"

#include "app/my_app.h"
#include "core/app_config.h"
#include "core/assets/assets_init.h"
#include "core/state/provider.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_notifier.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror12_notifier.h"

#include <QApplication>
#include <QLocale>

#include <memory>

namespace tamvi {

int runApplication(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("tamvi_quorlo");
  QApplication::setApplicationVersion(AppConfig::fromEnvironment().appVersion);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  initAssets();

  ProviderContainer container;

  // The card games' players and the spin music must be silent before anything plays; a failure
  // skips the rest of these stops and nothing else.
  try {
    container.read(quorloJokerAudioServiceProvider).stopAll();
    container.read(ruror12AudioServiceProvider).stopAll();
  } catch (...) {
  }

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
  container.disposeAll();
  return code;
}

}  // namespace tamvi
