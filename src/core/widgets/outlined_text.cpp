/*
 * Breaks a text into lines with QTextLayout, then paints those lines as one glyph path, first the
 * stroke or under-copy and then the fill on top. The lines and the width they were made for are
 * kept between calls, so painting lays out again only when the box's width differs. Both steps
 * inset the text by the same padding, which keeps the measured size and the painted outline in
 * agreement.
 */
#include "core/widgets/outlined_text.h"

#include "core/assets/fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace tamvi {

// Only Poppins depends on the weight. A name that matches nothing comes back untouched, with its
// case and spaces.
QString resolveFontFamily(const QString& name, int weight) {
  const QString key = name.trimmed().toLower();
  if (key == "roboto") return Fonts::roboto();
  if (key == "poppins") return Fonts::poppins(weight);
  if (key == "ubuntu condensed" || key == "ubuntucondensed") return Fonts::ubuntuCondensed();
  if (key == "libre baskerville" || key == "librebaskerville") return Fonts::libreBaskerville();
  return name;
}

OutlinedTextPainter::OutlinedTextPainter(QString text, OutlinedTextStyle style)
    : text_(std::move(text)), style_(std::move(style)) {}

QSizeF OutlinedTextPainter::layout(qreal width) {
  const QFontMetricsF metrics(style_.font);
  const qreal pad = style_.stroke ? style_.strokeWidth : 0;
  lines_.clear();
  const bool wrap = style_.wrap && width > 2 * pad;
  // The outline takes its width from both sides: 200 with a stroke of 2 leaves 196 for the glyphs.
  // The huge width stands for no limit.
  const qreal lineWidth = wrap ? width - 2 * pad : 1e9;
  QString text = text_;
  // QTextLayout breaks at the line separator character, not at a newline.
  text.replace('\n', QChar::LineSeparator);
  QTextLayout layout(text, style_.font);
  QTextOption option;
  option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::ManualWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  bool cut = false;
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(lineWidth);
    // Reached only when a further line exists, so a text that exactly fills maxLines is not marked
    // as cut.
    if (style_.maxLines > 0 && static_cast<int>(lines_.size()) == style_.maxLines) {
      cut = true;
      break;
    }
    QString piece = text.mid(line.textStart(), line.textLength());
    if (piece.endsWith(QChar::LineSeparator)) piece.chop(1);
    while (piece.endsWith(' ')) piece.chop(1);
    lines_.push_back(piece);
  }
  layout.endLayout();
  if (cut && !lines_.empty()) {
    const qreal room = width > 0 ? width - 2 * pad : 1e9;
    // The ellipsis is added before eliding because the last line may fit by itself and would
    // otherwise show no sign of the cut.
    lines_.back() =
        metrics.elidedText(lines_.back().trimmed() + QChar(0x2026), Qt::ElideRight, room);
    if (!lines_.back().endsWith(QChar(0x2026))) lines_.back() += QChar(0x2026);
  }
  qreal widest = 0;
  for (const QString& l : lines_) widest = std::max(widest, metrics.horizontalAdvance(l));
  laidWidth_ = width;
  const qreal w = wrap ? std::min(widest, lineWidth) : widest;
  return QSizeF(w + 2 * pad, metrics.height() * lines_.size() + 2 * pad);
}

void OutlinedTextPainter::paint(QPainter& painter, const QRectF& box) {
  // The text and style are fixed at construction, so the width alone tells whether the lines are
  // still good.
  if (laidWidth_ != box.width()) layout(box.width());
  const QFontMetricsF metrics(style_.font);
  const qreal pad = style_.stroke ? style_.strokeWidth : 0;
  QPainterPath path;
  // addText places text by its baseline, hence the ascent: top 10, padding 2 and ascent 20 put the
  // first line at 32.
  qreal y = box.top() + pad + metrics.ascent();
  for (const QString& line : lines_) {
    const qreal advance = metrics.horizontalAdvance(line);
    qreal x = box.left() + pad;
    if (style_.alignment & Qt::AlignHCenter) x = box.center().x() - advance / 2;
    if (style_.alignment & Qt::AlignRight) x = box.right() - pad - advance;
    path.addText(QPointF(x, y), style_.font, line);
    y += metrics.height();
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (style_.stroke) {
    // The stroke is centred on the outline, so half of it lies outside the glyphs.
    painter.strokePath(
        path, QPen(*style_.stroke, style_.strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  } else {
    painter.fillPath(path, style_.underColor);
  }
  // Filled last, so it covers the inner half of the stroke and the glyphs keep their full weight.
  painter.fillPath(path, style_.fill);
  painter.restore();
}

}  // namespace tamvi
