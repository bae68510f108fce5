/*
 * Finds where widgets draw by rendering them into a paint device that stores rectangles instead of
 * pixels. QPainter passes each drawing call to the recording engine, which maps its extent through
 * the painter's current transform and adds it to a list. The check for stray drawing records the
 * root and its visible descendants one at a time, then moves each rectangle up through the parents
 * and compares it with every frame on the way. Each recording uses a fresh device, so no results
 * carry over between widgets.
 */
#include "paint_bounds.h"

#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QTextItem>

#include <algorithm>
#include <climits>

namespace tamvi::test {
namespace {

using Drawn = DrawnItem;  // rect in the rendered widget's coordinates

// Records the extent of every drawing call in device coordinates, cut to the painter's clip.
class RecordingEngine final : public QPaintEngine {
 public:
  // Claiming every feature keeps QPainter from emulating unsupported ones, which would change the
  // calls recorded here.
  RecordingEngine() : QPaintEngine(AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  // Nothing is tracked here because the transform, clip and pen are read from the painter at each
  // call.
  void updateState(const QPaintEngineState&) override {}
  Type type() const override { return User; }

  void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
    drawImage(r, pm.toImage(), sr, Qt::AutoColor);
  }
  void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                 Qt::ImageConversionFlags) override {
    // Only what shows of it, turned as it is drawn: a picture's transparent margins may lie past
    // an edge, and so may the corners of a turned square around a round picture.
    if (sr.isEmpty()) return;
    // Scale from image pixels to the target: a 32-pixel-wide source drawn 16 wide gives 0.5, so an
    // edge at x = 8 lands 4 to the right of r.left().
    const double sx = r.width() / sr.width(), sy = r.height() / sr.height();
    QPolygonF shown;
    for (const QPointF& e : inkEdgesOf(image)) {
      if (!sr.adjusted(-1, -1, 1, 1).contains(e)) continue;
      shown << QPointF(r.left() + (e.x() - sr.left()) * sx, r.top() + (e.y() - sr.top()) * sy);
    }
    if (shown.isEmpty()) return;
    QPainter* p = painter();
    if (!p) return;
    QRectF dev = p->deviceTransform().map(shown).boundingRect();
    if (p->hasClipping()) {
      dev = dev.intersected(p->deviceTransform().mapRect(p->clipBoundingRect()));
      if (dev.isEmpty()) return;
    }
    drawn.append({QStringLiteral("picture"), dev});
  }
  void drawTiledPixmap(const QRectF& r, const QPixmap&, const QPointF&) override {
    add(QStringLiteral("picture"), r);
  }
  // `p` is the left end of the baseline. With the baseline at 20, an ascent of 12 and a descent of
  // 4, the box runs from 8 to 24. It is recorded uncut by the clip, so text that the clip would
  // hide in part still shows its full extent.
  void drawTextItem(const QPointF& p, const QTextItem& ti) override {
    // The whole line box: a text is cut by any edge it crosses, not only where ink lies.
    add(QStringLiteral("text \"%1\"").arg(ti.text()),
        QRectF(p.x(), p.y() - ti.ascent(), ti.width(), ti.ascent() + ti.descent()), false);
  }
  void drawPath(const QPainterPath& path) override {
    add(QStringLiteral("path"), withPen(path.boundingRect()));
  }
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
    add(QStringLiteral("shape"),
        withPen(QPolygonF(QList<QPointF>(points, points + count)).boundingRect()));
  }
  void drawRects(const QRectF* rects, int count) override {
    for (int i = 0; i < count; ++i) add(QStringLiteral("rectangle"), withPen(rects[i]));
  }
  void drawLines(const QLineF* lines, int count) override {
    for (int i = 0; i < count; ++i) {
      // Normalizing turns a line drawn leftwards or upwards into a rectangle with no negative
      // size.
      add(QStringLiteral("line"), withPen(QRectF(lines[i].p1(), lines[i].p2()).normalized()));
    }
  }
  void drawEllipse(const QRectF& r) override { add(QStringLiteral("ellipse"), withPen(r)); }

  QList<Drawn> drawn;

 private:
  // The outline of the pixels that are not (nearly) transparent, in image pixels: the corners
  // of the first and the last of them on each row.
  const QPolygonF& inkEdgesOf(const QImage& source) {
    const qint64 key = source.cacheKey();
    if (auto it = inks_.find(key); it != inks_.end()) return it.value();
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    QPolygonF edges;
    for (int y = 0; y < image.height(); ++y) {
      const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      int left = -1, right = -1;
      for (int x = 0; x < image.width(); ++x) {
        if (qAlpha(row[x]) < 16) continue;
        if (left < 0) left = x;
        right = x;
      }
      if (left < 0) continue;
      edges << QPointF(left, y) << QPointF(right + 1, y) << QPointF(left, y + 1)
            << QPointF(right + 1, y + 1);
    }
    return inks_.insert(key, edges).value();
  }
  QHash<qint64, QPolygonF> inks_;

  QRectF withPen(const QRectF& r) const {
    const QPainter* p = painter();
    if (!p || p->pen().style() == Qt::NoPen) return r;
    // Half the stroke lies on each side of the outline: a pen of width 3 adds 1.5. A pen of width
    // 0 counts as 1, as Qt draws it one pixel wide.
    const double half = std::max(1.0, p->pen().widthF()) / 2;
    return r.adjusted(-half, -half, half, half);
  }
  // Maps to device coordinates before cutting, so the rectangle and the clip's bounding box are
  // compared in the same space. What the clip hides entirely is not recorded.
  void add(const QString& what, const QRectF& logical, bool cutByClip = true) {
    QPainter* p = painter();
    if (!p) return;
    QRectF r = p->deviceTransform().mapRect(logical);
    if (cutByClip && p->hasClipping()) {
      r = r.intersected(p->deviceTransform().mapRect(p->clipBoundingRect()));
      if (r.isEmpty()) return;
    }
    drawn.append({what, r});
  }
};

// Stands in for a screen of the widget's size at 96 dpi, so that painting code asking for metrics
// gets consistent answers.
class RecordingDevice final : public QPaintDevice {
 public:
  explicit RecordingDevice(QSize size) : size_(size) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  RecordingEngine& engine() { return engine_; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
        return size_.width();
      case PdmHeight:
        return size_.height();
      case PdmWidthMM:
        // At 96 dpi, 960 pixels are 10 inches, or 254 mm.
        return size_.width() * 254 / 960;
      case PdmHeightMM:
        return size_.height() * 254 / 960;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return INT_MAX;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return 0;
  }

 private:
  QSize size_;
  // Mutable because paintEngine() is const but has to return an engine that can be written to.
  mutable RecordingEngine engine_;
};

QList<Drawn> record(QWidget* widget) {
  RecordingDevice device(widget->size().expandedTo(QSize(1, 1)));
  // Empty render flags leave out the children, so everything recorded belongs to this widget
  // alone. With the default flags, drawnOutside() would record a child's drawing again for each
  // ancestor.
  widget->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
  return device.engine().drawn;
}

QString nameOf(const QWidget* w) {
  const QString name = w->objectName();
  return name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name;
}

QString show(const QRectF& r) {
  return QStringLiteral("[%1,%2 %3x%4]")
      .arg(r.x(), 0, 'f', 1)
      .arg(r.y(), 0, 'f', 1)
      .arg(r.width(), 0, 'f', 1)
      .arg(r.height(), 0, 'f', 1);
}

}  // namespace

QList<QRectF> drawnRects(QWidget* widget) {
  QList<QRectF> out;
  for (const Drawn& d : record(widget)) out << d.rect;
  return out;
}

QList<DrawnItem> drawnItems(QWidget* widget) { return record(widget); }

QStringList drawnOutside(QWidget* root, double tolerance) {
  QStringList out;
  QList<QWidget*> widgets{root};
  widgets += root->findChildren<QWidget*>();
  for (QWidget* w : widgets) {
    // Visibility is judged relative to the root, so this also works while the root itself has not
    // been shown.
    if (!w->isVisibleTo(root) && w != root) continue;
    // A child that is a window of its own, such as a dialog, is not confined to its parent's
    // frame.
    if (w->isWindow() && w != root) continue;
    for (const Drawn& d : record(w)) {
      // Each edge it may not cross: its own widget's, then every ancestor's up to the root.
      for (const QWidget* frame = w; frame; frame = frame->parentWidget()) {
        // A widget at x = 90 in a parent 100 wide may draw from 0 to 20 within its own frame, yet
        // that becomes 90 to 110 here and crosses the parent's edge.
        const QRectF mine = d.rect.translated(w->mapTo(frame, QPoint(0, 0)));
        const QRectF edge =
            QRectF(frame->rect()).adjusted(-tolerance, -tolerance, tolerance, tolerance);
        if (!edge.contains(mine)) {
          out << QStringLiteral("%1: %2 %3 beyond %4's %5")
                     .arg(nameOf(w), d.what, show(mine), nameOf(frame), show(frame->rect()));
          // One report per drawn item is enough, and it names the innermost frame crossed.
          break;
        }
        // The root's own parents are not checked.
        if (frame == root) break;
      }
    }
  }
  return out;
}

}  // namespace tamvi::test
