#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace tamvi {

// libzint's Code 128, without human-readable text: the bars in the encoder's units and the
// symbol's size, or an error text. In the print module; Code128Barcode reaches it through there.
QString encodeCode128Bars(const QString& data, QList<QRectF>& bars, QSizeF& size);

}  // namespace tamvi
