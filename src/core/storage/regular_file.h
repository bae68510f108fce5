#pragma once

#include <QFile>
#include <QString>

namespace tamvi {

// The files the terminal keeps in its data folder are opened only when they are regular files:
// a named pipe left at their path would hold the thread that opens it until something writes to
// it, a device could do anything, and a folder reads as nothing.

// Whether `path` names a regular file (through a symbolic link too); looked at, not opened.
bool isRegularFile(const QString& path);

// Opens `path` for reading when it is a regular file of at most `maxBytes` bytes (of any size
// when negative). Where the platform allows it the open does not wait, and what was opened is
// checked again, so that a pipe put at the path between the look and the open holds no one either.
bool openRegularFile(QFile& file, const QString& path, qint64 maxBytes = -1);

}  // namespace tamvi
