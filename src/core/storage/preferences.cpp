#include "core/storage/preferences.h"

namespace tamvi {

std::unique_ptr<QSettings> openPreferences(const QString& dataDir) {
  return std::make_unique<QSettings>(dataDir + QStringLiteral("/preferences.ini"),
                                     QSettings::IniFormat);
}

bool syncPreferences(QSettings& settings) {
  settings.sync();
  return settings.status() == QSettings::NoError;
}

}  // namespace tamvi
