/*
 * Gets the bars of a Code 128 symbol from the print module and draws them with QPainter. The bars
 * and the symbol's size are filled by one encoder call and share its units, so paint() needs both
 * to scale the symbol into the caller's box.
 */
#include "core/services/printing/code128_barcode.h"

#include "core/services/printing/print_error.h"
#include "core/services/printing/print_module.h"

#include <QPainter>

namespace tamvi {

Code128Barcode Code128Barcode::encode(const QString& data) {
  Code128Barcode barcode;
  if (data.isEmpty()) return barcode;
  QString error;
  const PrintModuleEntries* module = printModule(&error);
  if (!module) throw PrintError(QStringLiteral("no barcode encoder: ") + error);
  error = module->encodeCode128(data, barcode.bars_, barcode.size_);
  if (!error.isEmpty()) throw PrintError(error);
  return barcode;
}

void Code128Barcode::paint(QPainter& painter, const QRectF& box) const {
  if (bars_.isEmpty() || size_.isEmpty()) return;
  // Each axis scales on its own: a symbol 100 units wide in a 140-point box gives sx 1.4, so a
  // 2-unit bar becomes 2.8 points.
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
