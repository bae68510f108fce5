#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace tamvi {

// A Code 128 symbol from libzint (in the print module), without human-readable text, drawn
// stretched into a box.
class Code128Barcode final {
 public:
  // Throws PrintError when the data cannot be encoded. Empty data gives a symbol with no bars.
  static Code128Barcode encode(const QString& data);

  void paint(QPainter& painter, const QRectF& box) const;
  bool isEmpty() const { return bars_.isEmpty(); }

 private:
  QList<QRectF> bars_;  // in the encoder's units
  QSizeF size_;
};

}  // namespace tamvi
