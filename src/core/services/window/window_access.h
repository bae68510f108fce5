#pragma once

#include "core/services/window/window_manager.h"
#include "core/state/provider.h"

#include <QPointer>

#include <memory>

namespace tamvi {

// The application window's manager for the screens' window buttons (minimise, full screen).
// The app root sets it; until then (and in tests without a window) it is null.
struct WindowAccess {
  QPointer<WindowManager> manager;
};

inline const Provider<WindowAccess> windowAccessProvider{
    "windowAccess", [](ProviderRef&) { return std::make_unique<WindowAccess>(); }};

}  // namespace tamvi
