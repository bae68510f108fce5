/*
 * Runs libzint on a text and copies the resulting rectangles into Qt types. The zint symbol owns
 * its vector and is deleted on return, so nothing handed back points into it.
 */
#include "core/services/printing/code128_encoder.h"

#include <memory>

#include <zint.h>

namespace tamvi {

QString encodeCode128Bars(const QString& data, QList<QRectF>& bars, QSizeF& size) {
  std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(),
                                                                  &ZBarcode_Delete);
  if (!symbol) return QStringLiteral("the barcode encoder cannot start");
  symbol->symbology = BARCODE_CODE128;
  symbol->input_mode = UNICODE_MODE;
  symbol->show_hrt = 0;
  symbol->whitespace_width = 0;
  symbol->border_width = 0;
  const QByteArray utf8 = data.toUtf8();
  const int encoded =
      ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(utf8.constData()),
                      static_cast<int>(utf8.size()));
  // Codes below ZINT_ERROR are warnings and count as success. The checks short-circuit, so the
  // vector is built only after a good encode and read only after a good build.
  if (encoded >= ZINT_ERROR || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR ||
      !symbol->vector) {
    return QStringLiteral("the barcode of \"%1\" cannot be made: %2")
        .arg(data, QString::fromLatin1(symbol->errtxt));
  }
  // Both outputs are written only from here on; after an error the caller's values are untouched.
  size = QSizeF(symbol->vector->width, symbol->vector->height);
  bars.clear();
  for (const zint_vector_rect* rect = symbol->vector->rectangles; rect; rect = rect->next) {
    bars << QRectF(rect->x, rect->y, rect->width, rect->height);
  }
  return {};
}

}  // namespace tamvi
