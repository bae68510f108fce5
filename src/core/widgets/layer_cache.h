#pragma once

#include <QPixmap>
#include <QRect>
#include <QString>

#include <functional>

class QPainter;
class QWidget;

namespace tamvi {

// Draws `pixmap` at `at` (1:1 when the painter only translates). Qt's raster engine sends every
// image drawn with SmoothPixmapTransform down its filtered path (span fills split over worker
// threads), even when nothing is scaled; a copy of whole pixels is drawn without it and blits or
// blends directly, the same pixels at a fraction of the cost.
void blitPixmap(QPainter& painter, const QPointF& at, const QPixmap& pixmap);

// A static layer (a background, a board, a frame) painted once into a pixmap at the device pixel
// size and blitted on every later paint until its size changes or it is invalidated. Blitting
// only the paint event's clip keeps a small update cheap however large the layer is.
class LayerCache final {
 public:
  using Draw = std::function<void(QPainter& painter, const QRect& rect)>;

  // Blits the layer at `target`'s top left, first drawing it with `draw` (in logical
  // coordinates, into a transparent pixmap of `target`'s size) when it is not cached at that
  // size and `ratio` (the device pixels per logical pixel).
  void paint(QPainter& painter, const QRect& target, qreal ratio, const Draw& draw);
  // As above, for a layer that covers `widget`.
  void paint(QPainter& painter, const QWidget& widget, const Draw& draw);
  // As above, for a widget whose whole look is told by `look`: drawn again only when it changes.
  void paint(QPainter& painter, const QWidget& widget, const QString& look, const Draw& draw);
  // The layer's pixmap for `target`'s size and `ratio`, drawn first when it is not cached so.
  const QPixmap& pixmap(const QSize& target, qreal ratio, const Draw& draw);
  void invalidate() {
    pixmap_ = QPixmap();
    look_.clear();
  }
  bool isCached() const { return !pixmap_.isNull(); }
  // The cached pixels' size in bytes.
  qint64 bytes() const;

 private:
  QPixmap pixmap_;
  QString look_;
};

}  // namespace tamvi
