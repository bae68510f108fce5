#pragma once

#include "core/services/lifecycle/app_lifecycle.h"
#include "core/services/window/window_manager.h"
#include "core/utils/clock.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tamvi {

// What the pause and the restore act on. Each hook may be empty (its service is not there);
// the app root fills them from the providers.
struct LifecycleHooks {
  std::function<void()> pauseAudio;
  std::function<void()> resumeAudio;
  std::function<void()> muteSpeech;
  std::function<void()> unmuteSpeech;
  std::function<void()> stopQuorloJokerAudio;
  std::function<void()> disconnectPresence;
  std::function<void(const QString& userId)> connectPresence;
  // Answers the session's user id once it is known (unset when there is none).
  std::function<void(std::function<void(std::optional<QString>)>)> readSession;
  std::function<void()> logout;
};

// Silences the terminal when the window goes away and logs out after 180 s away; brings the
// window back smoothly when it returns.
class LifecycleController final : public QObject {
  Q_OBJECT

 public:
  static constexpr int autoLogoutMs = 180'000;

  LifecycleController(Clock& clock, WindowManager& window, LifecycleHooks hooks,
                      QObject* parent = nullptr);

  void handleLifecycleState(AppLifecycleState state);
  void onWindowMinimize();
  void onWindowBlur();
  void onWindowRestore();
  void onWindowFocus();

  bool isAutoLogoutPending() const { return timer_->isActive(); }

 private:
  void pauseEverything();
  void startTimeoutTimer();
  void performAutoLogout();
  void returnToWindow();
  void restoreSmoothly();

  Clock& clock_;
  WindowManager& window_;
  LifecycleHooks hooks_;
  std::unique_ptr<Timer> timer_;
  quint64 restoreRun_ = 0;  // the restore whose steps may still run
  bool fading_ = false;     // a restore has set the opacity to 0 and not yet back
};

}  // namespace tamvi
