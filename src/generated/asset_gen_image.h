#pragma once

#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <QSizeF>
#include <QString>
#include <QUrl>

#include <optional>
#include <string_view>

class QWidget;

namespace tamvi {

// How an image is placed in a box of another size.
enum class ImageFit {
  fill,       // stretched to the box
  contain,    // as large as fits, proportions kept
  cover,      // covers the box, proportions kept, the overflow cut off
  fitWidth,   // the box's width, proportions kept
  fitHeight,  // the box's height, proportions kept
  none,       // its own size, centred
  scaleDown,  // contain, but never larger than its own size
};

struct ImageOptions {
  ImageFit fit = ImageFit::contain;
  // A tint, blended with the image by `blend` (the image is the destination, the colour the
  // source, so SourceIn paints the colour in the image's shape).
  std::optional<QColor> color;
  QPainter::CompositionMode blend = QPainter::CompositionMode_SourceIn;
  // Pixels per logical pixel: the image's own size is its pixel size divided by this.
  qreal scale = 1.0;
  Qt::Alignment alignment = Qt::AlignCenter;
  // The image component's size; with one of them only, the other follows the image's
  // proportions; with neither, the image's own size.
  std::optional<qreal> width{};
  std::optional<qreal> height{};
};

// Image options with only the fit given.
inline ImageOptions fitted(ImageFit fit) {
  ImageOptions options;
  options.fit = fit;
  return options;
}

// The typed handle of an application image. The handles are the constants of assets.gen.h;
// the path is the one the screens know ("assets/..."), the file lives at ":/" + path.
// An image that is missing or cannot be decoded draws nothing and is reported to the log once.
class AssetGenImage final {
 public:
  // The path is not copied: it must outlive the handle (the catalogue's are literals).
  constexpr explicit AssetGenImage(std::string_view path) : path_(path) {}

  constexpr std::string_view path() const { return path_; }
  QString pathString() const;
  QString resourcePath() const;  // ":/assets/..."
  QUrl url() const;              // "qrc:/assets/..."

  // The decoded image, cached for the process; a null pixmap when it is not available.
  // GUI thread only.
  QPixmap provider() const;
  // The decoded image (first frame of an animation), usable from any thread; null when not
  // available.
  QImage toImage() const;
  // The image's own size in logical pixels (pixels / scale); empty when not available.
  QSizeF size(qreal scale = 1.0) const;

  // Draws the image into `box` as `options` say; draws nothing when it is not available.
  void paint(QPainter& painter, const QRectF& box, const ImageOptions& options = {}) const;
  // An image component: a widget that draws the image over its whole area.
  QWidget* image(QWidget* parent, const ImageOptions& options = {}) const;

  // Decodes the image into the cache ahead of its first use.
  void precache() const;
  // Drops the image from the cache, so that an animation starts again from its first frame.
  void evict() const;
  // Drops every cached image whose path starts with `prefix` ("assets/rerura_zodaru/"): what a
  // closed screen no longer shows. A later paint decodes it again.
  static void evictUnder(std::string_view prefix);
  // The decoded size in bytes of the cached images whose path starts with `prefix`, with their
  // copies at the sizes they are drawn at (small art drawn at a whole-pixel offset is blitted
  // from such a copy).
  static qint64 cachedBytes(std::string_view prefix = {});

  constexpr bool operator==(const AssetGenImage& other) const { return path_ == other.path_; }

 private:
  std::string_view path_;
};

// The typed handle of an application sound.
class AssetGenSound final {
 public:
  constexpr explicit AssetGenSound(std::string_view path) : path_(path) {}

  constexpr std::string_view path() const { return path_; }
  QString pathString() const;
  QString resourcePath() const;  // ":/assets/..."
  QUrl url() const;              // "qrc:/assets/..."

  constexpr bool operator==(const AssetGenSound& other) const { return path_ == other.path_; }

 private:
  std::string_view path_;
};

}  // namespace tamvi
