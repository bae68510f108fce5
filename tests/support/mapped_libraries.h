#pragma once

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace tamvi::test {

// Whether this process has mapped a file whose path contains `name` ("libflite"): a service that
// loads its libraries on first use shows here whether it has been used.
inline bool mapsLibrary(const QString& name) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return false;
  return QString::fromUtf8(maps.readAll()).contains(name);
}

// The names of the files this process has mapped whose name matches `pattern`, each once, in
// the order first mapped.
inline QStringList mappedFiles(const QRegularExpression& pattern) {
  QStringList names;
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return names;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const qsizetype slash = line.indexOf('/');
    if (slash < 0) continue;
    const QString name = QFileInfo(QString::fromUtf8(line.mid(slash))).fileName();
    if (pattern.match(name).hasMatch() && !names.contains(name)) names << name;
  }
  return names;
}

}  // namespace tamvi::test
