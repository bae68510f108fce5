#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>

#include <functional>

class QPainter;
class QPixmap;

namespace tamvi {

// Blits the part `area` (in the painter's coordinates; the painter only translates) of `image`,
// its top left at `at`, 1:1 in strips of rows. Qt's raster engine splits a blend of 96 spans or
// more over its thread pool, and under a clip of many rectangles (a round mask) every row of a
// blit is a span: the pool's hand-offs then cost more than the copy. A strip stays in this
// thread.
void blitRows(QPainter& painter, const QPoint& at, const QImage& image, const QRect& area);
void blitRows(QPainter& painter, const QPoint& at, const QPixmap& pixmap, const QRect& area);
// Calls `draw` once for each strip of rows of `area` (in the painter's coordinates; it only
// translates), clipped to it, the painter's state saved round each call: for a drawing that is
// scaled or turned, which Qt fills span by span, the same split.
void inRowStrips(QPainter& painter, const QRect& area, const std::function<void()>& draw);

// A disc in pixel coordinates.
struct Disc {
  QPointF centre;
  double radius = 0;
  bool operator==(const Disc&) const = default;
};

// Copies the opaque `ground` (RGB32 or ARGB32, its pixel (0, 0) at `at` of `frame`) into `frame`
// (RGB32), less `hole`, which what is laid over later covers whole.
void copyAround(QImage& frame, const QImage& ground, const QPoint& at, const Disc& hole);

// A round picture (a wheel) turned about its centre and laid over an opaque frame that is being
// composed in memory. Qt's raster engine draws a turned image under a clip region span by span
// through its generic paths, which made a spin frame cost several times its pixels; here the
// frame is composed by plain loops over only the disc's rows (less a hole that something laid
// over it later covers whole), and then blitted once.
class TurnedDisc final {
 public:
  // Lays `art` (a square premultiplied picture of the disc, drawn at its own pixel size) turned
  // `radians` clockwise about `centre` over `frame` (opaque: RGB32), leaving out `hole`. Sharp:
  // nearest neighbour, for a disc that turns too fast for filtering to be seen; else turned
  // with filtering by Qt, once for each angle, into a picture of the disc, which is laid over.
  void compose(QImage& frame, const QImage& art, const QPointF& centre, double radians, bool sharp,
               const Disc& hole = {});
  // Lets go of the filtered picture.
  void clear() { filtered_ = QImage(); }

 private:
  QImage filtered_;
  QPoint filteredAt_;
  QPointF filteredCentre_;
  double filteredRadians_ = 0;
  qint64 filteredArt_ = 0;
};

// A mostly clear layer (a ring frame over the wheels) laid over frames being composed: only its
// rows' runs of pixels that are not clear are read.
class SparseLayer final {
 public:
  // Lays `layer` (premultiplied), its top left at `at`, over `frame` (opaque). The runs are
  // found once for each layer.
  void composeOver(QImage& frame, const QImage& layer, const QPoint& at);
  void clear();

 private:
  struct Run {
    int y, x0, x1;
  };
  qint64 key_ = 0;
  QImage layer_;
  QList<Run> runs_;
};

}  // namespace tamvi
