#include "core/storage/preferences.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

namespace tamvi {
namespace {

Q_LOGGING_CATEGORY(lcPreferences, "tamvi.storage")

// QSettings opens what lies at its path (and at its lock's) when first asked, and waits there
// for ever on a named pipe. Anything that is not a regular file is moved aside unopened, kept for
// whoever put it there, and the store starts afresh in a file of its own. False when it could not
// be moved.
bool clearOfOther(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists() || info.isFile()) return true;
  QString aside = path + QStringLiteral(".not-a-file");
  for (int n = 2; QFileInfo::exists(aside); ++n) {
    aside = path + QStringLiteral(".not-a-file.%1").arg(n);
  }
  if (QFile::rename(path, aside)) {
    qCWarning(lcPreferences).noquote()
        << path << "is not a regular file: moved aside to" << aside << "and started afresh";
    return true;
  }
  qCWarning(lcPreferences).noquote()
      << path << "is not a regular file and cannot be moved aside: preferences are not kept";
  return false;
}

}  // namespace

std::unique_ptr<QSettings> openPreferences(const QString& dataDir) {
  const QString path = dataDir + QStringLiteral("/preferences.ini");
  if (!clearOfOther(path) || !clearOfOther(path + QStringLiteral(".lock"))) {
    // A store without a file: it reads nothing and every sync fails, as on a disk that refuses
    // writes.
    return std::make_unique<QSettings>(QString(), QSettings::IniFormat);
  }
  return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

bool syncPreferences(QSettings& settings) {
  settings.sync();
  return settings.status() == QSettings::NoError;
}

}  // namespace tamvi
