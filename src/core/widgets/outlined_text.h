#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

class QPainter;

namespace tamvi {

// Text drawn twice in the same place: an outline (or a plain under-copy) below, the fill above.
struct OutlinedTextStyle {
  QFont font;
  QColor fill = Qt::white;
  // The outline below the fill: stroked with `strokeWidth` in this colour. Without it, the
  // copy below is a plain one in `underColor`, hidden under the fill.
  std::optional<QColor> stroke;
  qreal strokeWidth = 2;
  QColor underColor = Qt::black;
  int maxLines = 0;  // 0: as many as the text needs, no ellipsis
  bool wrap = true;
  Qt::Alignment alignment = Qt::AlignLeft;
};

// Lays the text out in a width and paints it; a test can paint it into an image.
class OutlinedTextPainter final {
 public:
  OutlinedTextPainter(QString text, OutlinedTextStyle style);

  // Lays out in `width` (no wrapping when `width` <= 0) and answers the size it takes,
  // the outline included.
  QSizeF layout(qreal width);
  void paint(QPainter& painter, const QRectF& box);

  // The lines as laid out (the last one ends in "…" when the text was cut).
  const std::vector<QString>& lines() const { return lines_; }
  const OutlinedTextStyle& style() const { return style_; }

 private:
  QString text_;
  OutlinedTextStyle style_;
  std::vector<QString> lines_;
  qreal laidWidth_ = -1;
};

// The application family behind a name the screens use ("roboto", "poppins"); others as given.
QString resolveFontFamily(const QString& name, int weight);

}  // namespace tamvi
