#pragma once

#include <QString>

namespace tamvi::test {

inline QString sourceDir() { return QStringLiteral(TAMVI_SOURCE_DIR); }
inline QString binaryDir() { return QStringLiteral(TAMVI_BINARY_DIR); }

}  // namespace tamvi::test
