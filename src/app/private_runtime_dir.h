#pragma once

#include <QByteArray>

namespace tamvi {

// Where XDG_RUNTIME_DIR is unset (a terminal started outside a desktop session), gives the
// process a runtime folder of its own before Qt looks for one: Qt would warn on each look and
// pick a folder of its choosing. The folder is `base`/tamvi-runtime-<uid>, taken when it is a
// real folder (not a link) of this user with no rights for anyone else; else a new one beside
// it, made private (0700). Sets XDG_RUNTIME_DIR to it and answers it; answers empty when the
// variable was set already, on systems without the variable, or when no folder could be made.
QByteArray ensurePrivateRuntimeDir(const QByteArray& base = QByteArrayLiteral("/tmp"));

}  // namespace tamvi
