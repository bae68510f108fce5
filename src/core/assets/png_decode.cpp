#include "core/assets/png_decode.h"

#include <png.h>

#include <QtGlobal>

namespace tamvi {

QImage decodePng(const QByteArray& bytes) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.constData(), size_t(bytes.size()))) {
    return {};
  }
  const bool alpha = png.format & PNG_FORMAT_FLAG_ALPHA;
  // QImage's 32-bit formats are native-endian words 0xAARRGGBB.
  png.format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  QImage image(int(png.width), int(png.height),
               alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (image.isNull() || !png_image_finish_read(&png, nullptr, image.bits(),
                                               png_int_32(image.bytesPerLine()), nullptr)) {
    png_image_free(&png);
    return {};
  }
  return image;
}

}  // namespace tamvi
