#include "app/lifecycle_controller.h"

#include "core/routing/current_route.h"

namespace tamvi {
namespace {

// A hook that throws must not stop the pause or the restore.
void guarded(const std::function<void()>& hook) {
  if (!hook) return;
  try {
    hook();
  } catch (...) {
  }
}

}  // namespace

LifecycleController::LifecycleController(Clock& clock, WindowManager& window, LifecycleHooks hooks,
                                         QObject* parent)
    : QObject(parent),
      clock_(clock),
      window_(window),
      hooks_(std::move(hooks)),
      timer_(clock.createTimer([this] { performAutoLogout(); })) {
  connect(&window_, &WindowManager::minimized, this, &LifecycleController::onWindowMinimize);
  connect(&window_, &WindowManager::blurred, this, &LifecycleController::onWindowBlur);
  connect(&window_, &WindowManager::restored, this, &LifecycleController::onWindowRestore);
  connect(&window_, &WindowManager::focused, this, &LifecycleController::onWindowFocus);
}

void LifecycleController::handleLifecycleState(AppLifecycleState state) {
  switch (state) {
    case AppLifecycleState::paused:
    case AppLifecycleState::inactive:
    case AppLifecycleState::hidden:
      pauseEverything();
      startTimeoutTimer();
      break;
    case AppLifecycleState::resumed:
      returnToWindow();
      break;
    case AppLifecycleState::detached:
      break;
  }
}

void LifecycleController::onWindowMinimize() {
  pauseEverything();
  startTimeoutTimer();
}

void LifecycleController::onWindowBlur() {
  pauseEverything();
  startTimeoutTimer();
}

void LifecycleController::onWindowRestore() { returnToWindow(); }

void LifecycleController::onWindowFocus() { returnToWindow(); }

void LifecycleController::pauseEverything() {
  // A restore still on its way is called off: nothing of it may resume while the window is away.
  ++restoreRun_;
  if (fading_) {
    fading_ = false;
    window_.setOpacity(1);  // not left invisible
  }
  guarded(hooks_.pauseAudio);
  guarded(hooks_.muteSpeech);
  guarded(hooks_.stopQuorloJokerAudio);
  guarded(hooks_.disconnectPresence);
}

void LifecycleController::startTimeoutTimer() {
  const auto route = currentRouteName();
  if (!route || route->isEmpty() || *route == QLatin1String("/login")) return;
  timer_->start(autoLogoutMs);
}

void LifecycleController::performAutoLogout() {
  if (currentRouteIs({"/login"})) return;
  guarded(hooks_.logout);
}

void LifecycleController::returnToWindow() {
  // A focus or lifecycle event while the window is still minimised is no return: the retailer
  // is still away, so the logout timer keeps running and nothing is restored.
  if (window_.isMinimized()) return;
  timer_->stop();
  restoreSmoothly();
}

void LifecycleController::restoreSmoothly() {
  // A newer restore or a pause replaces this one; its remaining steps then do nothing.
  const quint64 run = ++restoreRun_;
  window_.setOpacity(0);
  fading_ = true;
  clock_.singleShot(150, this, [this, run] {
    if (run != restoreRun_) return;
    if (!window_.isFullScreen()) window_.setFullScreen(true);
    clock_.singleShot(50, this, [this, run] {
      if (run != restoreRun_) return;
      fading_ = false;
      window_.setOpacity(1);
      guarded(hooks_.resumeAudio);
      guarded(hooks_.unmuteSpeech);
      if (!currentRouteIs({"/quorloJoker", "/ruror12", "/reruraZodaru"})) return;
      if (!hooks_.readSession || !hooks_.connectPresence) return;
      try {
        hooks_.readSession([this, run](std::optional<QString> userId) {
          if (run != restoreRun_) return;
          if (!userId || userId->isEmpty() || *userId == QLatin1String("0")) return;
          guarded([&] { hooks_.connectPresence(*userId); });
        });
      } catch (...) {
      }
    });
  });
}

}  // namespace tamvi
