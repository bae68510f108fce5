#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace tamvi::test {

inline QString sourceDir() { return QStringLiteral(TAMVI_SOURCE_DIR); }
inline QString binaryDir() { return QStringLiteral(TAMVI_BINARY_DIR); }

// A path `name` in `dir` taken by a plain file, so that no folder can be made there: the place
// of a store that cannot be written. Empty when the file cannot be made.
inline QString fileInTheWay(const QTemporaryDir& dir, const QString& name) {
  const QString path = dir.filePath(name);
  QFile file(path);
  return file.open(QIODevice::WriteOnly) ? path : QString();
}

}  // namespace tamvi::test
