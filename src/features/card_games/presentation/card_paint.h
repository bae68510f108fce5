#pragma once

#include "core/widgets/design_metrics.h"
#include "core/widgets/layer_cache.h"
#include "generated/asset_gen_image.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

class QPainter;
class QWidget;

namespace tamvi::cards {

// The design canvas a widget is laid out on: the size of the navigator that holds it (the
// application's canvas), else of its window; the 1600 x 900 design size while neither has been
// laid out yet, so that no layout divides by a zero size.
DesignMetrics canvasMetrics(const QWidget* widget);

// A drawing that depends on one text only (a label on its plate), kept as a picture of
// `bounds` until the text or the bounds change. `draw` draws in the painter's own coordinates,
// within `bounds`.
class TextLayer {
 public:
  void paint(QPainter& p, const QRect& bounds, qreal dpr, const QString& text,
             const std::function<void(QPainter&)>& draw);
  void invalidate() { layer_.invalidate(); }

 private:
  LayerCache layer_;
  QRect bounds_;
  QString text_;
};

// A fraction of a length that may still be zero.
inline double ratio(double part, double whole) { return whole > 0 ? part / whole : 0; }

struct TextShadow {
  QColor color{0, 0, 0, 115};
  QPointF offset{1, 1};
  double blur = 2;
};

// Poppins at a size in pixels, a weight and a letter spacing in pixels.
QFont poppins(double pixelSize, int weight, double letterSpacing = 0);
// `font` shrunk (never grown) so that `text` fits `box` on one line.
QFont fitFont(QFont font, const QString& text, QSizeF box);

// One line of text in `box` with an optional soft shadow under it.
void drawText(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
              const QColor& color, Qt::Alignment align = Qt::AlignCenter,
              const std::optional<TextShadow>& shadow = std::nullopt);
// The pictures drawText keeps of shadowed texts, in bytes; and letting them all go, as a game's
// screen does when it closes (they would otherwise stay until the next game's push them out).
qint64 shadowedTextBytes();
void dropShadowedTexts();

// The box an image of `size` takes in `box`, proportions kept (contain), aligned; empty for an
// empty size or box.
QRectF containRect(QSizeF size, const QRectF& box, Qt::Alignment align = Qt::AlignCenter);
// A box of `height`, as wide as the image's proportions say, centred on `centre`.
QRectF heightRect(QSizeF size, double height, QPointF centre);

}  // namespace tamvi::cards
