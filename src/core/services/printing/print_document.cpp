/*
 * Replays a page's paint function on a paged device, scaling points to the device's dots. toPdf()
 * does this on an in-memory PDF writer with the page set to the document's exact size.
 */
#include "core/services/printing/print_document.h"

#include "core/services/printing/print_error.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace tamvi {

void PrintDocument::paint(QPainter& painter, const QPagedPaintDevice& device) const {
  // Laid out in points; the device may count in dots of any resolution.
  const double scale = device.logicalDpiX() / 72.0;
  painter.save();
  // At 1200 dpi the scale is about 16.67, so 6 points become 100 dots.
  painter.scale(scale, device.logicalDpiY() / 72.0);
  painter_(painter);
  painter.restore();
}

QByteArray PrintDocument::toPdf() const {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageLayout(
        QPageLayout(QPageSize(size_, QPageSize::Point, QString(), QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer)) throw PrintError(QStringLiteral("cannot start the PDF writer"));
    paint(painter, writer);
    // Ending the painter completes the PDF, so it must come before the buffer is read.
    if (!painter.end()) throw PrintError(QStringLiteral("cannot finish the PDF document"));
  }
  return buffer.data();
}

}  // namespace tamvi
