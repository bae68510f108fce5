#pragma once

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QPainter;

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

  LayerCache() { enlist(); }
  ~LayerCache();
  LayerCache(const LayerCache& other) : look_(other.look_) {
    enlist();
    hold(other.pixmap_);
  }
  LayerCache& operator=(const LayerCache& other) {
    hold(other.pixmap_);
    look_ = other.look_;
    return *this;
  }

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
  // Takes `image`, already what the layer shows at `ratio`, as the layer without drawing it.
  void adopt(QImage image, qreal ratio);
  void invalidate() {
    hold(QPixmap());
    look_.clear();
  }
  bool isCached() const { return !pixmap_.isNull(); }
  // The cached pixels' size in bytes.
  qint64 bytes() const;
  // The bytes the process's layers (and backdrops' kept parts) hold now, GUI thread only: what
  // the screens keep drawn.
  static qint64 heldBytes();
  // Lets go of every layer last blitted onto a widget that shows nothing now, since an opaque
  // widget above (a dialog's panel) covers it all: Qt paints none of it until it shows again,
  // and then it draws its layers anew. Answers the bytes let go of. GUI thread only.
  static qint64 dropCovered();

 private:
  void hold(QPixmap pixmap);
  void enlist();
  void noteOwner(const QPainter& painter);

  QPixmap pixmap_;
  QString look_;
  QPointer<QWidget> owner_;  // the widget it was last blitted onto
};

// Where `widget` shows itself: its rectangle less its visible opaque descendants (those Qt paints
// over it without asking it to paint beneath them), as Qt leaves it to paint.
QRegion uncoveredRegion(const QWidget& widget);

// The pixels of `layer` in `rect` (logical coordinates), at its device pixel ratio.
QPixmap layerPart(const QPixmap& layer, const QRect& rect);

// A screen's backdrop that its opaque children cover all but a little of, each child keeping
// what lies beneath it in a layer of its own. Drawn whole while they take their part, then kept
// only where it shows (keepOnly), so the screen does not hold its backdrop a second time.
class BackdropLayer final {
 public:
  using Draw = LayerCache::Draw;

  BackdropLayer() = default;
  ~BackdropLayer() { invalidate(); }
  BackdropLayer(const BackdropLayer&) = delete;
  BackdropLayer& operator=(const BackdropLayer&) = delete;

  // Paints `area` (in `widget`'s coordinates) of the backdrop that covers `widget`: from the kept
  // parts when they hold it, else from the whole backdrop, drawn first with `draw` if needed.
  // Once trimmed, what lies outside the kept parts is drawn by `draw` straight into `painter`.
  // True when the whole backdrop was used, which keepOnly may then let go of.
  // `ready`, when given, may answer the whole backdrop as an image at the device pixel size (art
  // shown at its own size), taken as it is rather than drawn beside its decoded pixels; an image
  // of another size is not used.
  using Ready = std::function<QImage(const QSize& devicePixels)>;
  bool paint(QPainter& painter, const QWidget& widget, const QRegion& area, const Draw& draw,
             const Ready& ready = {});
  // Keeps the parts of the whole backdrop within `shown` and lets go of the rest; nothing when
  // the whole is not held.
  void keepOnly(const QRegion& shown);
  void invalidate();
  bool holdsWhole() const { return whole_.isCached(); }
  // How often the whole backdrop was drawn.
  int drawings() const { return drawings_; }
  // The cached pixels' size in bytes.
  qint64 bytes() const;

 private:
  struct Part {
    QRect rect;
    QPixmap pixmap;
  };
  LayerCache whole_;
  std::vector<Part> parts_;
  QRegion kept_;
  bool trimmed_ = false;  // only the kept parts are held
  int drawings_ = 0;
  QSize size_;
  qreal ratio_ = 1;
};

}  // namespace tamvi
