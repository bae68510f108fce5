#include "core/widgets/layer_cache.h"

#include "core/assets/layer_art.h"
#include "core/widgets/pixmap_budget_cache.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tamvi {
namespace {

int layersBeingDrawn = 0;  // GUI thread only, as the layers
qint64 layerBytesHeld = 0;

// Never destroyed: a layer may outlive the statics at exit.
std::vector<LayerCache*>& liveLayers() {
  static auto* layers = new std::vector<LayerCache*>;
  return *layers;
}

// Counts a layer's drawing; when the outermost one ends, the art drawn into it lets go of its
// decoded pixels (releaseLayerArt).
class DrawingLayer final {
 public:
  DrawingLayer() { ++layersBeingDrawn; }
  ~DrawingLayer() {
    if (--layersBeingDrawn == 0) releaseLayerArt();
  }
  DrawingLayer(const DrawingLayer&) = delete;
  DrawingLayer& operator=(const DrawingLayer&) = delete;
};

}  // namespace

bool drawingLayer() { return layersBeingDrawn > 0; }

namespace {

// Qt's raster engine copies or blends a pixmap directly under a rectangular clip, but under any
// other clip (a widget's region less its opaque children) it fills span by span and hands more
// than about 96 spans to its thread pool, whose hand-offs cost more than the copy. Strips of
// this many rows stay in this thread.
constexpr int kStripRows = 24;

bool clipIsRectangular(QPainter& painter) {
  if (painter.hasClipping()) return false;
  const QPaintEngine* engine = painter.paintEngine();
  return !engine || engine->systemClip().rectCount() <= 1;
}

}  // namespace

void blitPixmap(QPainter& painter, const QPointF& at, const QPixmap& pixmap) {
  const bool translates = painter.deviceTransform().type() <= QTransform::TxTranslate;
  const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform) && translates;
  if (smooth) painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const int rows = pixmap.height();
  if (!translates || rows <= kStripRows || clipIsRectangular(painter)) {
    painter.drawPixmap(at, pixmap);
  } else {
    const qreal ratio = pixmap.devicePixelRatio();
    for (int y = 0; y < rows; y += kStripRows) {
      const int h = std::min(kStripRows, rows - y);
      painter.drawPixmap(at + QPointF(0, y / ratio), pixmap, QRectF(0, y, pixmap.width(), h));
    }
  }
  if (smooth) painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

const QPixmap& LayerCache::pixmap(const QSize& target, qreal ratio, const Draw& draw) {
  const QSize pixels(int(std::ceil(target.width() * ratio)),
                     int(std::ceil(target.height() * ratio)));
  if (pixmap_.isNull() || pixmap_.size() != pixels || pixmap_.devicePixelRatio() != ratio) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
      const DrawingLayer drawing;
      QPainter layer(&image);
      layer.setRenderHint(QPainter::Antialiasing);
      layer.setRenderHint(QPainter::SmoothPixmapTransform);
      draw(layer, QRect(QPoint(0, 0), target));
    }
    // A layer that covers every pixel becomes an opaque pixmap, which blits as a plain copy.
    hold(QPixmap::fromImage(std::move(image)));
  }
  return pixmap_;
}

void LayerCache::adopt(QImage image, qreal ratio) {
  image.setDevicePixelRatio(ratio);
  hold(QPixmap::fromImage(std::move(image)));
}

LayerCache::~LayerCache() {
  hold(QPixmap());
  std::vector<LayerCache*>& layers = liveLayers();
  const auto at = std::find(layers.rbegin(), layers.rend(), this);
  if (at == layers.rend()) return;
  *at = layers.back();
  layers.pop_back();
}

void LayerCache::enlist() { liveLayers().push_back(this); }

// Painting onto a widget, the painter's device is that widget (into a picture, the picture).
void LayerCache::noteOwner(const QPainter& painter) {
  QPaintDevice* device = painter.device();
  if (!device || device->devType() != QInternal::Widget) return;
  auto* widget = static_cast<QWidget*>(device);
  if (owner_.data() != widget) owner_ = widget;
}

qint64 LayerCache::dropCovered() {
  qint64 freed = 0;
  for (LayerCache* layer : liveLayers()) {
    const QWidget* owner = layer->owner_;
    if (!layer->isCached() || !owner || !owner->isVisible() || !owner->visibleRegion().isEmpty())
      continue;
    freed += layer->bytes();
    layer->invalidate();
  }
  return freed;
}

void LayerCache::paint(QPainter& painter, const QRect& target, qreal ratio, const Draw& draw) {
  if (target.isEmpty()) return;
  noteOwner(painter);
  blitPixmap(painter, target.topLeft(), pixmap(target.size(), ratio, draw));
}

void LayerCache::paint(QPainter& painter, const QWidget& widget, const Draw& draw) {
  paint(painter, widget.rect(), widget.devicePixelRatioF(), draw);
}

void LayerCache::paint(QPainter& painter, const QWidget& widget, const QString& look,
                       const Draw& draw) {
  if (look != look_) {
    hold(QPixmap());
    look_ = look;
  }
  paint(painter, widget, draw);
}

namespace {

// What covers `region` of `widget` (offset by `at`) among its descendants: the opaque ones,
// within their masks, and the opaque ones of the others, within their parents.
void subtractOpaqueChildren(const QWidget& widget, const QPoint& at, const QRegion& within,
                            QRegion& region) {
  for (const QObject* object : widget.children()) {
    if (!object->isWidgetType()) continue;
    const auto* child = static_cast<const QWidget*>(object);
    if (child->isWindow() || child->isHidden()) continue;
    const QRect geometry = child->geometry().translated(at);
    const QRegion area = within & geometry;
    if (area.isEmpty()) continue;
    const bool fills =
        child->autoFillBackground() && child->palette().brush(child->backgroundRole()).isOpaque();
    if (child->testAttribute(Qt::WA_OpaquePaintEvent) || fills) {
      const QRegion mask = child->mask();
      region -= mask.isEmpty() ? area : area & mask.translated(geometry.topLeft());
    } else {
      subtractOpaqueChildren(*child, geometry.topLeft(), area, region);
    }
  }
}

// A backdrop kept in more parts than this is not worth cutting: each is a blit of its own.
constexpr int kMostBackdropParts = 64;

}  // namespace

qint64 LayerCache::bytes() const { return pixmapBytes(pixmap_); }

qint64 LayerCache::heldBytes() { return layerBytesHeld; }

void LayerCache::hold(QPixmap pixmap) {
  layerBytesHeld += pixmapBytes(pixmap) - pixmapBytes(pixmap_);
  pixmap_ = std::move(pixmap);
}

QRegion uncoveredRegion(const QWidget& widget) {
  QRegion region(widget.rect());
  subtractOpaqueChildren(widget, QPoint(0, 0), region, region);
  return region;
}

QPixmap layerPart(const QPixmap& layer, const QRect& rect) {
  const qreal ratio = layer.devicePixelRatio();
  QPixmap part = layer.copy(
      QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio).toAlignedRect());
  part.setDevicePixelRatio(ratio);
  return part;
}

bool BackdropLayer::paint(QPainter& painter, const QWidget& widget, const QRegion& area,
                          const Draw& draw, const Ready& ready) {
  const qreal ratio = widget.devicePixelRatioF();
  if (widget.size() != size_ || ratio != ratio_) {
    invalidate();
    size_ = widget.size();
    ratio_ = ratio;
  }
  if (area.isEmpty()) return false;
  if (!whole_.isCached() && trimmed_) {
    const QRect reach = area.boundingRect();
    for (const Part& part : parts_) {
      if (part.rect.intersects(reach)) blitPixmap(painter, part.rect.topLeft(), part.pixmap);
    }
    const QRegion rest = area - kept_;
    if (!rest.isEmpty()) {
      // What the children keep beneath them (a copy of theirs went stale): drawn straight, not
      // through the whole backdrop again, which would hold it twice beside its decoded art.
      painter.save();
      painter.setClipRegion(rest, Qt::IntersectClip);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      draw(painter, widget.rect());
      painter.restore();
    }
    return false;
  }
  if (!whole_.isCached()) {
    ++drawings_;
    const QSize pixels(int(std::ceil(size_.width() * ratio)),
                       int(std::ceil(size_.height() * ratio)));
    if (ready) {
      QImage image = ready(pixels);
      if (image.size() == pixels) whole_.adopt(std::move(image), ratio);
    }
  }
  whole_.paint(painter, widget, draw);
  return true;
}

void BackdropLayer::keepOnly(const QRegion& shown) {
  if (!whole_.isCached()) return;
  const QRegion kept = shown & QRect(QPoint(0, 0), size_);
  if (kept.rectCount() > kMostBackdropParts) return;
  const QPixmap& whole = whole_.pixmap(size_, ratio_, [](QPainter&, const QRect&) {});
  for (const Part& part : parts_) layerBytesHeld -= pixmapBytes(part.pixmap);
  parts_.clear();
  for (const QRect& rect : kept) {
    parts_.push_back({rect, layerPart(whole, rect)});
    layerBytesHeld += pixmapBytes(parts_.back().pixmap);
  }
  kept_ = kept;
  trimmed_ = true;
  whole_.invalidate();
}

void BackdropLayer::invalidate() {
  whole_.invalidate();
  for (const Part& part : parts_) layerBytesHeld -= pixmapBytes(part.pixmap);
  parts_.clear();
  kept_ = QRegion();
  trimmed_ = false;
}

qint64 BackdropLayer::bytes() const {
  qint64 bytes = whole_.bytes();
  for (const Part& part : parts_) bytes += pixmapBytes(part.pixmap);
  return bytes;
}

}  // namespace tamvi
