/*
 * Lays out a column of page elements in points and paints them later. Each adding method measures
 * its content at once and appends an item holding a height and a paint function. height() sums
 * those heights, so the page size is known before anything is drawn, and paint() walks the same
 * items downwards with the same heights. Paint functions capture their blocks and widths by value
 * and do not refer back to the column.
 */
#include "core/services/printing/pdf_column.h"

#include "core/services/printing/pdf_fonts.h"

#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <numeric>

namespace tamvi {
namespace {

// A width no line is expected to reach, used to measure text without wrapping.
constexpr double kUnbounded = 1e6;
constexpr double kLabelWidth = 54;
constexpr double kRowMargin = 1;
constexpr double kValueGap = 2;
constexpr double kRowTextSize = 7.5;

}  // namespace

// Breaks the text into lines as it is constructed; width_ ends as the widest line's natural width
// and height_ as the sum of line heights. Copies of a block share one layout, which makes
// capturing them in paint functions cheap.
PdfTextBlock::PdfTextBlock(const QString& text, const QFont& font, double maxWidth)
    : layout_(std::make_shared<QTextLayout>(text, font, PdfFonts::pointDevice())) {
  // Leaves width and height at 0, which makes draw() return early.
  if (text.isEmpty()) return;
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout_->setTextOption(option);
  layout_->setCacheEnabled(true);
  layout_->beginLayout();
  double y = 0;
  for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
    line.setLineWidth(maxWidth);
    line.setPosition(QPointF(0, y));
    y += line.height();
    width_ = std::max(width_, line.naturalTextWidth());
  }
  layout_->endLayout();
  height_ = y;
}

void PdfTextBlock::draw(QPainter& painter, QPointF topLeft, double boxWidth, bool centred) const {
  if (height_ <= 0) return;
  painter.save();
  painter.setPen(Qt::black);
  for (int i = 0; i < layout_->lineCount(); ++i) {
    const QTextLine line = layout_->lineAt(i);
    // A 100-point line centred in a 156-point box moves right by 28. Its vertical place is already
    // in the line's position, so topLeft serves every line.
    const double dx = centred ? (boxWidth - line.naturalTextWidth()) / 2 : 0;
    line.draw(&painter, topLeft + QPointF(dx, 0));
  }
  painter.restore();
}

void PdfColumn::text(const QString& text, double size, bool bold) {
  const PdfTextBlock block(text, PdfFonts::roboto(size, bold), width_);
  const double width = width_;
  items_ << Item{block.height(), [block, width](QPainter& painter, QPointF at) {
                   block.draw(painter, at, width, true);
                 }};
}

void PdfColumn::gap(double points) {
  items_ << Item{points, [](QPainter&, QPointF) {}};
}

void PdfColumn::row(const QString& label, const QString& value, bool bold) {
  const PdfTextBlock labelBlock(label, PdfFonts::roboto(kRowTextSize, bold), kLabelWidth);
  const PdfTextBlock separator(QStringLiteral(" : "), PdfFonts::roboto(kRowTextSize, false),
                               kUnbounded);
  // If the separator measures 6 points, the value starts at 54 + 6 + 2 = 62 and has 94 left in a
  // 156-point column.
  const double valueX = kLabelWidth + separator.width() + kValueGap;
  const PdfTextBlock valueBlock(value, PdfFonts::roboto(kRowTextSize, bold),
                                std::max(1.0, width_ - valueX));
  // The tallest of the three blocks sets the height, so a wrapped value pushes the next element
  // down.
  const double height =
      std::max({labelBlock.height(), separator.height(), valueBlock.height()}) + 2 * kRowMargin;
  const double width = width_;
  items_ << Item{height, [=](QPainter& painter, QPointF at) {
                   const QPointF top = at + QPointF(0, kRowMargin);
                   labelBlock.draw(painter, top, kLabelWidth);
                   separator.draw(painter, top + QPointF(kLabelWidth, 0), separator.width());
                   valueBlock.draw(painter, top + QPointF(valueX, 0), width - valueX);
                 }};
}

// Works in two passes: the first finds each column's natural width, the second wraps the cells at
// the final widths and fixes their offsets. Rows may differ in length; the longest sets the column
// count.
void PdfColumn::table(const QList<QList<Cell>>& rows) {
  if (rows.isEmpty()) return;
  const qsizetype columns =
      std::max_element(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.size() < b.size();
      })->size();
  auto fontOf = [](const Cell& cell) { return PdfFonts::roboto(cell.size, cell.bold); };

  QList<double> widths(columns, 0);
  for (const auto& row : rows) {
    for (qsizetype c = 0; c < row.size(); ++c) {
      const Cell& cell = row[c];
      const double natural = PdfTextBlock(cell.text, fontOf(cell), kUnbounded).width();
      widths[c] = std::max(widths[c], natural + cell.padding.left() + cell.padding.right());
    }
  }
  double tableWidth = std::accumulate(widths.begin(), widths.end(), 0.0);
  if (tableWidth > width_) {
    // Too wide for the paper: narrow every column alike and let the cells wrap.
    const double factor = width_ / tableWidth;
    // Padding shrinks with the column here: at 195 points in a 156-point column the factor is 0.8,
    // so a 50-point column becomes 40.
    for (double& w : widths) w *= factor;
    tableWidth = width_;
  }

  struct LaidCell {
    PdfTextBlock block;
    QPointF offset;
  };
  QList<LaidCell> cells;
  double y = 0;
  for (const auto& row : rows) {
    double x = 0;
    double rowHeight = 0;
    for (qsizetype c = 0; c < row.size(); ++c) {
      const Cell& cell = row[c];
      // Padding is taken off at full size after narrowing; the floor of 1 keeps the wrap width
      // positive.
      const double inner = std::max(1.0, widths[c] - cell.padding.left() - cell.padding.right());
      PdfTextBlock block(cell.text, fontOf(cell), inner);
      // Empty cells add no height, not even their padding, so a row of only empty cells takes no
      // space.
      if (!cell.text.isEmpty()) {
        rowHeight =
            std::max(rowHeight, block.height() + cell.padding.top() + cell.padding.bottom());
      }
      cells << LaidCell{block, QPointF(x + cell.padding.left(), y + cell.padding.top())};
      x += widths[c];
    }
    y += rowHeight;
  }
  const double left = (width_ - tableWidth) / 2;
  items_ << Item{y, [cells, left](QPainter& painter, QPointF at) {
                   for (const LaidCell& cell : cells) {
                     // The box is the block's own width and centring is off, so cells are
                     // left-aligned while the table as a whole is centred.
                     cell.block.draw(painter, at + QPointF(left, 0) + cell.offset,
                                     cell.block.width());
                   }
                 }};
}

void PdfColumn::barcode(const Code128Barcode& barcode, double width, double height) {
  const double left = (width_ - width) / 2;
  items_ << Item{height, [barcode, left, width, height](QPainter& painter, QPointF at) {
                   barcode.paint(painter, QRectF(at.x() + left, at.y(), width, height));
                 }};
}

double PdfColumn::height() const {
  return std::accumulate(items_.begin(), items_.end(), 0.0,
                         [](double total, const Item& item) { return total + item.height; });
}

void PdfColumn::paint(QPainter& painter, QPointF topLeft) const {
  double y = topLeft.y();
  for (const Item& item : items_) {
    item.paint(painter, QPointF(topLeft.x(), y));
    y += item.height;
  }
}

}  // namespace tamvi
