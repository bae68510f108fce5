#pragma once

#include "app/lifecycle_controller.h"
#include "core/routing/navigator.h"
#include "core/services/keep_awake.h"
#include "core/services/window/window_manager.h"
#include "core/state/provider.h"
#include "core/widgets/design_canvas.h"
#include "core/widgets/design_metrics.h"

#include <QWidget>

#include <memory>

namespace tamvi {

// The application root: the window, the design canvas, the root navigator and the lifecycle.
class MyApp final : public QWidget {
  Q_OBJECT

 public:
  // `windowManager` null means the real one on this window; tests pass their own.
  explicit MyApp(ProviderContainer& container, WindowManager* windowManager = nullptr);
  ~MyApp() override;

  Navigator& navigator() { return *navigator_; }
  WindowManager& windowManager() { return *windowManager_; }
  LifecycleController& lifecycle() { return *lifecycle_; }
  DesignCanvas& canvas() { return *canvas_; }

  // The root navigator's route generator: records the name, then builds the route.
  static std::optional<RouteBuilder> generate(const std::optional<QString>& name,
                                              ProviderContainer& container);

 private:
  LifecycleHooks makeHooks();

  ProviderContainer& container_;
  std::unique_ptr<WindowManager> ownWindowManager_;
  WindowManager* windowManager_;
  DesignCanvas* canvas_;
  Navigator* navigator_;
  std::unique_ptr<LifecycleController> lifecycle_;
  KeepAwake keepAwake_;
};

}  // namespace tamvi
