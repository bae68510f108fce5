#pragma once

#include "core/state/provider.h"

#include <QString>

namespace tamvi {

// The settings of the build, each overridable at run time by its environment variable.
struct AppConfig {
  QString apiBase;            // TAMVI_API_BASE
  QString gameSocketUrl;      // TAMVI_GAME_SOCKET_URL
  QString presenceSocketUrl;  // TAMVI_PRESENCE_SOCKET_URL
  QString appVersion;         // TAMVI_APP_VERSION
  QString updateSigner;       // TAMVI_UPDATE_SIGNER: SHA-256 of the installer signer's certificate
  QString dataDir;            // TAMVI_DATA_DIR: settings and caches
  // TAMVI_UPDATE_MAX_MB: an installer download larger than this fails.
  qint64 updateMaxBytes = kDefaultUpdateMaxBytes;

  static constexpr qint64 kDefaultUpdateMaxBytes = 512LL * 1024 * 1024;

  static AppConfig fromEnvironment();
};

inline const Provider<AppConfig> appConfigProvider{
    "appConfig",
    [](ProviderRef&) { return std::make_unique<AppConfig>(AppConfig::fromEnvironment()); }};

}  // namespace tamvi
