#pragma once

#include <QFile>
#include <QString>

namespace tamvi::test {

// Whether this process has mapped a file whose path contains `name` ("libflite"): a service that
// loads its libraries on first use shows here whether it has been used.
inline bool mapsLibrary(const QString& name) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return false;
  return QString::fromUtf8(maps.readAll()).contains(name);
}

}  // namespace tamvi::test
