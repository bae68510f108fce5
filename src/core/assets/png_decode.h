#pragma once

#include <QByteArray>
#include <QImage>

namespace tamvi {

// A PNG's pixels through libpng itself. Qt's image reader loads every image-format plugin of
// the system (and the libraries under them) the first time it reads any file, before it tries
// its own PNG reader; the first frame needs only our PNG art. An opaque PNG gives an RGB32
// image, one with alpha an ARGB32 one, as Qt's reader does. Null if the bytes do not read.
QImage decodePng(const QByteArray& bytes);

}  // namespace tamvi
