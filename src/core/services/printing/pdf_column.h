#pragma once

#include "core/services/printing/code128_barcode.h"

#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <QString>

#include <functional>
#include <memory>

class QPainter;
class QTextLayout;

namespace tamvi {

// Text laid out in points, wrapped at a width (at word boundaries, else anywhere).
class PdfTextBlock final {
 public:
  PdfTextBlock(const QString& text, const QFont& font, double maxWidth);
  double width() const { return width_; }
  double height() const { return height_; }
  // Each line is aligned within `boxWidth` (left or centre).
  void draw(QPainter& painter, QPointF topLeft, double boxWidth, bool centred = false) const;

 private:
  std::shared_ptr<QTextLayout> layout_;
  double width_ = 0;
  double height_ = 0;
};

// One column of a page, in points: elements one under the other, each centred in the column's
// width except the label/value rows, which span it.
class PdfColumn final {
 public:
  struct Cell {
    QString text;
    double size = 8;
    bool bold = false;
    QMarginsF padding;
  };

  explicit PdfColumn(double width) : width_(width) {}

  void text(const QString& text, double size, bool bold = false);
  void gap(double points);
  // Label in a 54-point box, " : ", a 2-point gap, and the value in the rest of the width.
  void row(const QString& label, const QString& value, bool bold = false);
  // Borderless; each column as wide as its widest cell (narrowed to fit when it would not).
  void table(const QList<QList<Cell>>& rows);
  void barcode(const Code128Barcode& barcode, double width, double height);

  double width() const { return width_; }
  double height() const;
  void paint(QPainter& painter, QPointF topLeft) const;

 private:
  struct Item {
    double height;
    std::function<void(QPainter&, QPointF)> paint;
  };
  double width_;
  QList<Item> items_;
};

}  // namespace tamvi
