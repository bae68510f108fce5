/*
 * Answers the downloads folder by asking Qt's standard paths on each call.
 */
#include "core/services/printing/downloads_location.h"

#include <QStandardPaths>

namespace tamvi {

QString StandardDownloadsLocation::platformDownloads() const {
  return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

}  // namespace tamvi
