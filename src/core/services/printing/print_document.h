#pragma once

#include <QByteArray>
#include <QMarginsF>
#include <QSizeF>

#include <functional>

class QPainter;
class QPagedPaintDevice;

namespace tamvi {

// One finished page, laid out in points, that can be written as PDF bytes or painted on a
// printer. The page is as tall as its content.
class PrintDocument final {
 public:
  // Paints the page content with the painter's origin at the paper's top-left, in points.
  using Painter = std::function<void(QPainter&)>;

  PrintDocument(QSizeF pageSizePoints, Painter painter)
      : size_(pageSizePoints), painter_(std::move(painter)) {}

  QSizeF pageSizePoints() const { return size_; }
  // Paints on any paged device whose page is set to `pageSizePoints()` with no margins.
  void paint(QPainter& painter, const QPagedPaintDevice& device) const;
  // Throws PrintError when the writer fails.
  QByteArray toPdf() const;

 private:
  QSizeF size_;
  Painter painter_;
};

}  // namespace tamvi
