#include "core/services/printing/code128_barcode.h"

#include "core/services/printing/print_error.h"

#include <QPainter>

#include <memory>

#include <zint.h>

namespace tamvi {

Code128Barcode Code128Barcode::encode(const QString& data) {
  Code128Barcode barcode;
  if (data.isEmpty()) return barcode;
  std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(),
                                                                  &ZBarcode_Delete);
  if (!symbol) throw PrintError(QStringLiteral("the barcode encoder cannot start"));
  symbol->symbology = BARCODE_CODE128;
  symbol->input_mode = UNICODE_MODE;
  symbol->show_hrt = 0;
  symbol->whitespace_width = 0;
  symbol->border_width = 0;
  const QByteArray utf8 = data.toUtf8();
  const int encoded =
      ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(utf8.constData()),
                      static_cast<int>(utf8.size()));
  if (encoded >= ZINT_ERROR || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR ||
      !symbol->vector) {
    throw PrintError(QStringLiteral("the barcode of \"%1\" cannot be made: %2")
                         .arg(data, QString::fromLatin1(symbol->errtxt)));
  }
  barcode.size_ = QSizeF(symbol->vector->width, symbol->vector->height);
  for (const zint_vector_rect* rect = symbol->vector->rectangles; rect; rect = rect->next) {
    barcode.bars_ << QRectF(rect->x, rect->y, rect->width, rect->height);
  }
  return barcode;
}

void Code128Barcode::paint(QPainter& painter, const QRectF& box) const {
  if (bars_.isEmpty() || size_.isEmpty()) return;
  const double sx = box.width() / size_.width();
  const double sy = box.height() / size_.height();
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  for (const QRectF& bar : bars_) {
    painter.drawRect(QRectF(box.left() + bar.x() * sx, box.top() + bar.y() * sy, bar.width() * sx,
                            bar.height() * sy));
  }
  painter.restore();
}

}  // namespace tamvi
