/*
 * Sets up the root window and connects it to the services held in the container. The constructor
 * first fills the container entries that pages and services rely on, then stacks the canvas, the
 * navigator and the overlay, then ties application state changes to the lifecycle controller, and
 * pushes the first route last. The controller acts on services only through the hooks made here,
 * which look each service up in the container when they run. The container is held by reference or
 * pointer throughout, so it must outlive the window.
 */
#include "app/my_app.h"

#include "app/game_teardown_wiring.h"
#include "app/routers.h"
#include "core/routing/current_route.h"
#include "core/services/audio/audio_controller.h"
#include "core/services/connectivity/connection_overlay.h"
#include "core/services/presence/online_offline_socket_notifier.h"
#include "core/services/printing/print_identity.h"
#include "core/services/session/user_session_notifier.h"
#include "core/services/speech/tts_service.h"
#include "core/services/window/qt_window_manager.h"
#include "core/services/window/window_access.h"
#include "core/utils/clock_provider.h"
#include "features/auth/auth_notifier.h"
#include "features/profile/profile_notifier.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_notifier.h"

#include <QGuiApplication>
#include <QVBoxLayout>

namespace tamvi {

MyApp::MyApp(ProviderContainer& container, WindowManager* windowManager) : container_(container) {
  setWindowTitle("tamvi_quorlo");
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(1280, 720);
  // A manager passed in is only borrowed and must outlive this window, since the lifecycle
  // controller keeps a reference to it.
  if (windowManager == nullptr) {
    ownWindowManager_ = std::make_unique<QtWindowManager>(this);
    windowManager = ownWindowManager_.get();
  }
  windowManager_ = windowManager;
  container.read(windowAccessProvider).manager = windowManager_;
  // The account's teardown reaches the games through the hooks filled here.
  if (!container.exists(gameTeardownProvider)) wireGameTeardown(container);
  // Tickets and reports print the profile's user name.
  if (!container.exists(printIdentityProvider)) {
    // The user name is read when it is asked for, not when this is set up, so a later change of
    // profile is followed.
    container.overrideWith(printIdentityProvider, [](ProviderRef& ref) {
      ProviderContainer* c = &ref.container();
      return std::make_unique<PrintIdentity>(
          [c] { return c->read(profileProvider).state().userName; });
    });
  }

  canvas_ = new DesignCanvas(this);
  auto* layout = new QVBoxLayout(this);
  // The window is marked opaque, so Qt clears nothing behind it; a margin here would leave a strip
  // the canvas does not cover.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(canvas_);

  navigator_ = new Navigator(
      [&container](const std::optional<QString>& name) { return generate(name, container); });
  canvas_->setCanvas(navigator_);
  // Above the canvas, in the window's own coordinates.
  canvas_->addWindowOverlay(new ConnectionOverlay(nullptr, container));

  lifecycle_ = std::make_unique<LifecycleController>(container.read(clockProvider), *windowManager_,
                                                     makeHooks());
  AppLifecycleEvents* events = &container.read(appLifecycleProvider);
  // The controller is the connection's context object, so destroying it also ends the calls to
  // this lambda. It handles a change before the other listeners are notified.
  connect(qApp, &QGuiApplication::applicationStateChanged, lifecycle_.get(),
          [this, events](Qt::ApplicationState state) {
            AppLifecycleState s = AppLifecycleState::resumed;
            switch (state) {
              case Qt::ApplicationSuspended:
                s = AppLifecycleState::paused;
                break;
              case Qt::ApplicationHidden:
                s = AppLifecycleState::hidden;
                break;
              case Qt::ApplicationInactive:
                s = AppLifecycleState::inactive;
                break;
              case Qt::ApplicationActive:
                s = AppLifecycleState::resumed;
                break;
            }
            lifecycle_->handleLifecycleState(s);
            events->notify(s);
          });

  keepAwake_.enable(true);
  navigator_->pushNamed("/splash");
}

// Resetting the controller drops the state connection too, whose lambda uses this window.
MyApp::~MyApp() {
  // Stop observing before the window goes.
  lifecycle_.reset();
}

std::optional<RouteBuilder> MyApp::generate(const std::optional<QString>& name,
                                            ProviderContainer& container) {
  if (!name) return std::nullopt;
  // Recorded before the page is built, and also for unknown names, which still get a page; a null
  // name leaves the recorded one as it was.
  setCurrentRouteName(*name);
  return Routers::generateRoute(*name, container);
}

LifecycleHooks MyApp::makeHooks() {
  LifecycleHooks hooks;
  ProviderContainer* c = &container_;
  hooks.pauseAudio = [c] { c->read(audioControllerProvider).pauseAudio(); };
  hooks.resumeAudio = [c] { c->read(audioControllerProvider).resumeAudio(); };
  hooks.muteSpeech = [c] { c->read(ttsServiceProvider).mute(); };
  hooks.unmuteSpeech = [c] { c->read(ttsServiceProvider).unmute(); };
  hooks.stopQuorloJokerAudio = [c] { c->read(quorlo::quorloJokerAudioServiceProvider).stopAll(); };
  hooks.disconnectPresence = [c] { c->read(onlineOfflineSocketProvider).disconnectSocket(); };
  hooks.connectPresence = [c](const QString& userId) {
    c->read(onlineOfflineSocketProvider).connectSocket(userId);
  };
  // The answer is moved into the callback, so it stays valid if the session loads after this hook
  // has returned.
  hooks.readSession = [c](std::function<void(std::optional<QString>)> answer) {
    c->read(userSessionProvider)
        .whenLoaded([answer = std::move(answer)](const std::optional<QString>& id) { answer(id); });
  };
  hooks.logout = [c] { c->read(authProvider).logoutApi(); };
  return hooks;
}

}  // namespace tamvi
