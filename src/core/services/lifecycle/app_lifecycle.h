#pragma once

#include "core/state/provider.h"

#include <QObject>

namespace tamvi {

enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };

// Tells screens of the application's lifecycle changes; the app root feeds it from the window
// system, tests call `notify` directly.
class AppLifecycleEvents final : public QObject {
  Q_OBJECT

 public:
  void notify(AppLifecycleState state) { emit changed(state); }

 signals:
  void changed(AppLifecycleState state);
};

inline const Provider<AppLifecycleEvents> appLifecycleProvider{
    "appLifecycle", [](ProviderRef&) { return std::make_unique<AppLifecycleEvents>(); }};

}  // namespace tamvi
