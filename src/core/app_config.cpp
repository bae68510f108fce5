/*
 * Collects the settings once from the environment, with build defaults behind most of them.
 */
#include "core/app_config.h"

#include "core/build_config.h"

#include <QStandardPaths>

namespace tamvi {
namespace {

// A variable set to an empty string counts as unset and gives the fallback.
QString setting(const char* variable, const char* fallback) {
  const QString value = qEnvironmentVariable(variable);
  return value.isEmpty() ? QString::fromUtf8(fallback) : value;
}

}  // namespace

AppConfig AppConfig::fromEnvironment() {
  AppConfig config;
  config.apiBase = setting("TAMVI_API_BASE", TAMVI_DEFAULT_API_BASE);
  while (config.apiBase.endsWith('/')) config.apiBase.chop(1);
  config.gameSocketUrl = setting("TAMVI_GAME_SOCKET_URL", TAMVI_DEFAULT_GAME_SOCKET_URL);
  config.presenceSocketUrl =
      setting("TAMVI_PRESENCE_SOCKET_URL", TAMVI_DEFAULT_PRESENCE_SOCKET_URL);
  config.appVersion = setting("TAMVI_APP_VERSION", TAMVI_DEFAULT_APP_VERSION);
  config.updateSigner = setting("TAMVI_UPDATE_SIGNER", TAMVI_DEFAULT_UPDATE_SIGNER);
  bool ok = false;
  // Text that is not a number, zero, negatives and values above 65536 leave the default of 512 MB;
  // 100 gives 104857600 bytes. The upper bound also keeps the multiplication from overflowing.
  const qint64 maxMb = qEnvironmentVariable("TAMVI_UPDATE_MAX_MB").toLongLong(&ok);
  if (ok && maxMb > 0 && maxMb <= 64 * 1024) config.updateMaxBytes = maxMb * 1024 * 1024;
  config.dataDir = qEnvironmentVariable("TAMVI_DATA_DIR");
  if (config.dataDir.isEmpty()) {
    config.dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  }
  return config;
}

}  // namespace tamvi
