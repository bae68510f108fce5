#include "generated/asset_gen_image.h"

#include <QImageReader>
#include <QLoggingCategory>
#include <QMutex>
#include <QSet>

#include <QPainter>
#include <QResource>
#include <QtEndian>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "core/assets/asset_image_widget.h"
#include "core/assets/assets_init.h"
#include "core/assets/layer_art.h"
#include "core/assets/paint_once.h"
#include "core/assets/png_decode.h"
#include "core/widgets/layer_cache.h"
#include "core/widgets/pixmap_budget_cache.h"

Q_LOGGING_CATEGORY(lcAssets, "tamvi.assets")

namespace tamvi {
namespace {

QString toQString(std::string_view path) {
  return QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
}

// One warning per path for the whole process: a screen that repaints a missing image sixty
// times a second must not flood the log.
void reportOnce(std::string_view path, const QString& why) {
  static QMutex mutex;
  static QSet<QString> reported;
  const QString key = toQString(path);
  {
    QMutexLocker lock(&mutex);
    if (reported.contains(key)) return;
    reported.insert(key);
  }
  qCWarning(lcAssets).noquote() << "Asset not available:" << key << "-" << why;
}

QImage decode(std::string_view path) {
  initAssets();
  const QString resource = ":/" + toQString(path);
  if (path.ends_with(".png")) {
    // Read in place: the PNGs are stored uncompressed in the resources, and a copy of a large
    // one's bytes would only add to what decoding it holds for a moment.
    const QResource stored(resource);
    if (!stored.isValid()) {
      reportOnce(path, QStringLiteral("no such resource"));
      return {};
    }
    const QByteArray bytes =
        stored.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char*>(stored.data()),
                                      qsizetype(stored.size()))
            : stored.uncompressedData();
    QImage image = decodePng(bytes);
    if (image.isNull()) reportOnce(path, QStringLiteral("not a readable PNG"));
    releaseStoredBytes(stored);
    return image;
  }
  QImage image;
  {
    QImageReader reader(resource);
    image = reader.read();
    if (image.isNull()) reportOnce(path, reader.errorString());
  }
  releaseStoredBytes(resource);
  return image;
}

// The decoded pixmaps, GUI thread only. A failed decode is cached too (as a null pixmap), so
// that it is neither retried nor reported on every paint.
std::map<std::string, QPixmap, std::less<>>& pixmaps() {
  static std::map<std::string, QPixmap, std::less<>> cache;
  return cache;
}

// What is known of an image without keeping it decoded: its size in pixels, whether its decoded
// pixels were let go because a drawn-size copy holds what is shown, and how often it had to be
// decoded again after that. GUI thread only.
struct Known {
  QSize size;
  bool released = false;
  int redecodes = 0;
  QSize copySize;  // of the last copy made at a drawn size
};

std::map<std::string, Known, std::less<>>& known() {
  static std::map<std::string, Known, std::less<>> cache;
  return cache;
}

// Art is let go once a copy at the size it is drawn at exists, so that art drawn from copies (a
// logo in a corner, the wheels, the timer's digits, a chip) holds the copies' memory only. Art
// decoded again this often keeps its pixels: something draws it at sizes that change, or
// without a copy. A copy of art at least this large (decoded) made only to draw a layer goes
// with the layer's art.
constexpr qint64 kLargeArtBytes = 256 * 1024;
constexpr int kKeepAfterRedecodes = 2;

// The art drawn while a layer is drawn, let go of when the layer is done (releaseLayerArt).
std::set<std::string, std::less<>>& layerArt() {
  static std::set<std::string, std::less<>> paths;
  return paths;
}

// Copies of art at the device size it is drawn at, so that a small image drawn on every paint
// (a board cell, a chip, a button) is a plain blit: drawing the decoded art scaled costs a
// smooth transform each time, which Qt splits over its worker threads. Bounded, least recently
// drawn first out; GUI thread only.
struct ScaledKey {
  std::string path;
  double sx, sy, sw, sh;  // the part of the image shown, in its pixels
  int width, height;      // the copy's size in device pixels
  QRgb tint;
  int blend;
  auto operator<=>(const ScaledKey&) const = default;
};
constexpr qint64 kScaledBudgetBytes = 8 * 1024 * 1024;
constexpr int kScaledMaxSide = 512;  // larger art is drawn into cached layers, not per paint
using ScaledCache = PixmapBudgetCache<ScaledKey>;

ScaledCache& scaled() {
  static ScaledCache cache(kScaledBudgetBytes);
  return cache;
}

// The copies of large art made while a layer was drawn and not blitted outside one since: the
// layer holds what they show, so they go with the layer's art (releaseLayerArt). A copy blitted
// on a widget's own paints stays, and so do small art's (a chip or a digit drawn into a layer
// is mostly drawn on widgets' own paints too).
std::set<ScaledKey>& layerOnlyCopies() {
  static std::set<ScaledKey> keys;
  return keys;
}

// The image's `source` part drawn into `target`, tinted as `options` say.
void drawScaled(QPainter& painter, const QRectF& target, const QPixmap& pixmap,
                const QRectF& source, const ImageOptions& options) {
  if (options.color) {
    // The tint is laid over the image with the blend mode, the image being the destination.
    QImage tinted = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter tint(&tinted);
    tint.setCompositionMode(options.blend);
    tint.fillRect(tinted.rect(), *options.color);
    tint.end();
    painter.drawImage(target, tinted, source);
  } else {
    painter.drawPixmap(target, pixmap, source);
  }
}

// Where the image goes in `box` and which part of it is shown, as the fit says.
struct Placement {
  QRectF target;
  QRectF source;  // in logical pixels of the image
};

Placement place(QSizeF own, const QRectF& box, ImageFit fit, Qt::Alignment align) {
  QSizeF src = own;
  QSizeF dst = own;
  const qreal sx = box.width() / own.width();
  const qreal sy = box.height() / own.height();
  switch (fit) {
    case ImageFit::fill:
      dst = box.size();
      break;
    case ImageFit::contain:
      dst = own * std::min(sx, sy);
      break;
    case ImageFit::cover:
      src = box.size() / std::max(sx, sy);
      dst = box.size();
      break;
    case ImageFit::fitWidth:
      dst = own * sx;
      if (dst.height() > box.height()) {
        src.setHeight(box.height() / sx);
        dst.setHeight(box.height());
      }
      break;
    case ImageFit::fitHeight:
      dst = own * sy;
      if (dst.width() > box.width()) {
        src.setWidth(box.width() / sy);
        dst.setWidth(box.width());
      }
      break;
    case ImageFit::none:
      src = own.boundedTo(box.size());
      dst = src;
      break;
    case ImageFit::scaleDown:
      dst = own * std::min({sx, sy, 1.0});
      break;
  }
  auto offset = [align](qreal space, Qt::Alignment start, Qt::Alignment end) {
    if (align & start) return 0.0;
    if (align & end) return space;
    return space / 2;
  };
  const QPointF at(box.left() + offset(box.width() - dst.width(), Qt::AlignLeft, Qt::AlignRight),
                   box.top() + offset(box.height() - dst.height(), Qt::AlignTop, Qt::AlignBottom));
  const QPointF from(offset(own.width() - src.width(), Qt::AlignLeft, Qt::AlignRight),
                     offset(own.height() - src.height(), Qt::AlignTop, Qt::AlignBottom));
  return {QRectF(at, dst), QRectF(from, src)};
}

}  // namespace

QString AssetGenImage::pathString() const { return toQString(path_); }
QString AssetGenImage::resourcePath() const { return ":/" + pathString(); }
QUrl AssetGenImage::url() const { return QUrl("qrc:/" + pathString()); }

QPixmap AssetGenImage::provider() const {
  auto& cache = pixmaps();
  const auto hit = cache.find(path_);
  if (hit != cache.end()) return hit->second;
  QPixmap pixmap = QPixmap::fromImage(decode(path_));
  cache.emplace(std::string(path_), pixmap);
  if (!pixmap.isNull()) {
    Known& k = known()[std::string(path_)];
    k.size = pixmap.size();
    if (std::exchange(k.released, false)) ++k.redecodes;
  }
  return pixmap;
}

QImage AssetGenImage::toImage() const { return decode(path_); }

namespace {

// The size a stored image's header gives, without decoding it; empty when it tells none.
QSize storedSize(std::string_view path) {
  initAssets();
  const QString resource = ":/" + toQString(path);
  if (path.ends_with(".png")) {
    // The signature, then the IHDR chunk: its length, its type, the width and the height.
    const QResource stored(resource);
    if (!stored.isValid() || stored.compressionAlgorithm() != QResource::NoCompression ||
        stored.size() < 24) {
      return {};
    }
    const auto* bytes = stored.data();
    if (std::memcmp(bytes + 12, "IHDR", 4) != 0) return {};
    const quint32 w = qFromBigEndian<quint32>(bytes + 16), h = qFromBigEndian<quint32>(bytes + 20);
    if (w == 0 || h == 0 || w > 1u << 15 || h > 1u << 15) return {};
    return QSize(int(w), int(h));
  }
  return QImageReader(resource).size();
}

// The image's size in pixels, from what is known of it, its stored header, or else by decoding
// it; empty when it is not available. Asking the size decodes nothing that is not drawn.
QSize pixelSize(const AssetGenImage& image) {
  const auto hit = known().find(image.path());
  if (hit != known().end() && !hit->second.size.isEmpty()) return hit->second.size;
  if (const QSize stored = storedSize(image.path()); !stored.isEmpty()) {
    known()[std::string(image.path())].size = stored;
    return stored;
  }
  return image.provider().size();
}

}  // namespace

QSizeF AssetGenImage::size(qreal scale) const {
  const QSize pixels = pixelSize(*this);
  if (pixels.isEmpty() || scale <= 0) return {};
  return QSizeF(pixels) / scale;
}

void AssetGenImage::paint(QPainter& painter, const QRectF& box, const ImageOptions& options) const {
  const QSize pixels = pixelSize(*this);
  if (pixels.isEmpty() || box.isEmpty() || options.scale <= 0) return;
  if (drawingLayer()) layerArt().emplace(path_);
  const QSizeF own = QSizeF(pixels) / options.scale;
  const Placement at = place(own, box, options.fit, options.alignment);
  const QRectF source(at.source.topLeft() * options.scale, at.source.size() * options.scale);
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QTransform device = painter.deviceTransform();
  const QRectF onDevice = device.mapRect(at.target);
  // Snapped to whole device pixels, the copy is blitted as it is.
  const QRect snapped(QPoint(qRound(onDevice.left()), qRound(onDevice.top())),
                      QPoint(qRound(onDevice.right()) - 1, qRound(onDevice.bottom()) - 1));
  if (device.type() <= QTransform::TxTranslate &&
      painter.compositionMode() == QPainter::CompositionMode_SourceOver && !snapped.isEmpty() &&
      snapped.width() <= kScaledMaxSide && snapped.height() <= kScaledMaxSide) {
    ScaledCache& cache = scaled();
    const ScaledKey key{std::string(path_),
                        source.x(),
                        source.y(),
                        source.width(),
                        source.height(),
                        snapped.width(),
                        snapped.height(),
                        options.color ? options.color->rgba() : 0u,
                        options.color ? int(options.blend) : -1};
    const ScaledCache::Entry* hit = cache.find(key);
    if (hit && !drawingLayer()) layerOnlyCopies().erase(key);
    if (!hit) {
      const QPixmap pixmap = provider();
      if (pixmap.isNull()) {
        painter.restore();
        return;
      }
      QPixmap copy(snapped.size());
      copy.fill(Qt::transparent);
      QPainter into(&copy);
      into.setRenderHint(QPainter::SmoothPixmapTransform);
      drawScaled(into, QRectF(QPointF(0, 0), QSizeF(snapped.size())), pixmap, source, options);
      into.end();
      const bool large = pixmapBytes(pixmap) >= kLargeArtBytes;
      Known& k = known()[std::string(path_)];
      // Large art drawn into layers again and again at one size (a board cell's face, whose
      // layer is drawn anew with each stake) keeps its copy at that size, a fraction of its
      // decoded pixels, which then go.
      const bool oneSize = k.redecodes >= kKeepAfterRedecodes && k.copySize == snapped.size();
      k.copySize = snapped.size();
      if (large && drawingLayer() && !oneSize) layerOnlyCopies().insert(key);
      hit = &cache.add(key, std::move(copy));
      if (k.redecodes < kKeepAfterRedecodes || oneSize) {
        pixmaps().erase(pixmaps().find(path_));
        k.released = true;
      }
      // What the budget holds is measured from this line (README, Performance). Only a changed
      // total is told: a layer redrawn every frame makes its copies again at the same size.
      static std::atomic<qint64> told{-1};
      if (const qint64 total = cache.bytesIf([](const ScaledKey&) { return true; });
          told.exchange(total) != total) {
        qCDebug(lcAssets) << "drawn-size copies:" << total << "bytes";
      }
    }
    blitPixmap(painter, QPointF(snapped.topLeft()) - QPointF(device.dx(), device.dy()),
               hit->pixmap);
  } else {
    drawScaled(painter, at.target, provider(), source, options);
  }
  painter.restore();
}

QWidget* AssetGenImage::image(QWidget* parent, const ImageOptions& options) const {
  return new AssetImageWidget(*this, options, parent);
}

void AssetGenImage::precache() const { provider(); }

void AssetGenImage::evict() const {
  auto& cache = pixmaps();
  const auto hit = cache.find(path_);
  if (hit != cache.end()) cache.erase(hit);
  const auto k = known().find(path_);
  if (k != known().end()) k->second.released = false;  // asked for: no sign of a changing size
  scaled().dropIf([this](const ScaledKey& key) { return key.path == path_; });
}

void AssetGenImage::evictUnder(std::string_view prefix) {
  auto& cache = pixmaps();
  for (auto it = cache.lower_bound(prefix); it != cache.end() && it->first.starts_with(prefix);) {
    it = cache.erase(it);
  }
  for (auto it = known().lower_bound(prefix); it != known().end() && it->first.starts_with(prefix);
       ++it) {
    it->second.released = false;
  }
  scaled().dropIf(
      [prefix](const ScaledKey& key) { return std::string_view(key.path).starts_with(prefix); });
}

void releaseLayerArt() {
  for (const ScaledKey& copy : std::exchange(layerOnlyCopies(), {})) {
    scaled().dropIf([&copy](const ScaledKey& key) { return key == copy; });
  }
  for (const std::string& path : std::exchange(layerArt(), {})) {
    const auto hit = pixmaps().find(path);
    if (hit == pixmaps().end() || hit->second.isNull()) continue;
    Known& k = known()[path];
    if (k.redecodes >= kKeepAfterRedecodes) continue;
    pixmaps().erase(hit);
    k.released = true;
  }
}

qint64 AssetGenImage::cachedBytes(std::string_view prefix) {
  qint64 bytes = 0;
  for (const auto& [path, pixmap] : pixmaps()) {
    if (std::string_view(path).starts_with(prefix)) bytes += pixmapBytes(pixmap);
  }
  return bytes + scaled().bytesIf([prefix](const ScaledKey& key) {
    return std::string_view(key.path).starts_with(prefix);
  });
}

namespace {

// Below this many decoded bytes art is drawn whole: a band would save little.
constexpr qint64 kBandedBytes = 1024 * 1024;
constexpr int kBandRows = 64;  // of the box, in device pixels

// The rows path of paintOnce: `image` stretched over `box` from its PNG, a band at a time, each
// band with two rows more on each side than its rows of the box sample, so that the filtering
// reads the same neighbours as over the whole image. False, having drawn nothing, where it does
// not apply (already decoded, not a plain PNG, small, drawn from a copy, turned or tinted).
bool paintBanded(const AssetGenImage& image, QPainter& painter, const QRectF& box,
                 const ImageOptions& options) {
  const std::string_view path = image.path();
  if (!path.ends_with(".png") || options.fit != ImageFit::fill || options.color ||
      options.scale <= 0 || box.isEmpty() || pixmaps().contains(path) ||
      painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
    return false;
  }
  const QTransform device = painter.deviceTransform();
  if (device.type() > QTransform::TxTranslate || device.dx() != std::floor(device.dx()) ||
      device.dy() != std::floor(device.dy())) {
    return false;
  }
  const QRectF onDevice = device.mapRect(box);
  if (onDevice.width() <= kScaledMaxSide + 1 && onDevice.height() <= kScaledMaxSide + 1) {
    return false;  // AssetGenImage::paint would draw it from a copy
  }
  initAssets();
  const QResource stored(":/" + toQString(path));
  if (!stored.isValid() || stored.compressionAlgorithm() != QResource::NoCompression) return false;
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(stored.data()),
                                                   qsizetype(stored.size()));
  PngRows rows;
  if (!rows.open(bytes)) return false;
  const QSize pixels = rows.size();
  if (qint64(pixels.width()) * pixels.height() * 4 < kBandedBytes) return false;
  if (drawingLayer()) layerArt().emplace(path);
  known()[std::string(path)].size = pixels;

  const bool alpha = rows.format() == QImage::Format_ARGB32;
  const double perRow = box.height() / pixels.height();  // device rows per image row
  const int top = int(std::floor(onDevice.top())), bottom = int(std::ceil(onDevice.bottom()));
  const int capacity = int(std::ceil(kBandRows / perRow)) + 8;
  QImage band(pixels.width(), std::min(capacity, pixels.height()),
              alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  if (band.isNull()) return false;
  int first = 0, next = 0;  // the image rows the band holds, [first, next)
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  bool ok = true;
  for (int y = top; ok && y < bottom; y += kBandRows) {
    const int y1 = std::min(y + kBandRows, bottom);
    const int from = std::max(0, int(std::floor((y - onDevice.top()) / perRow)) - 2);
    const int to = std::min(pixels.height(), int(std::ceil((y1 - onDevice.top()) / perRow)) + 2);
    if (to <= from) continue;
    // Rows no longer sampled go; those still sampled move to the band's top.
    const int kept = std::max(0, next - std::max(from, first));
    if (kept > 0 && next - kept > first) {
      std::memmove(band.bits(), band.constScanLine(next - kept - first),
                   size_t(kept) * size_t(band.bytesPerLine()));
    }
    first = next - kept;
    for (; ok && next < from; ++next) ok = rows.read(band, 0, 1);  // rows no band samples
    if (kept == 0) first = next;
    if (to - first > band.height()) {
      QImage taller(band.width(), to - first, band.format());
      for (int r = 0; r < next - first; ++r) {
        std::memcpy(taller.scanLine(r), band.constScanLine(r), size_t(band.bytesPerLine()));
      }
      band = std::move(taller);
    }
    if (ok && to > next) ok = rows.read(band, next - first, to - next);
    if (!ok) break;
    if (alpha) {
      for (int r = next - first; r < to - first; ++r) {
        auto* line = reinterpret_cast<QRgb*>(band.scanLine(r));
        for (int x = 0; x < band.width(); ++x) line[x] = qPremultiply(line[x]);
      }
    }
    next = to;
    painter.save();
    painter.setClipRect(
        QRect(QPoint(int(std::floor(onDevice.left())), y) -
                  QPoint(int(device.dx()), int(device.dy())),
              QSize(int(std::ceil(onDevice.right())) - int(std::floor(onDevice.left())), y1 - y)),
        Qt::IntersectClip);
    const QRectF part(box.left(), box.top() + first * perRow, box.width(), (next - first) * perRow);
    painter.drawImage(part, band, QRectF(0, 0, band.width(), next - first));
    painter.restore();
  }
  painter.restore();
  releaseStoredBytes(stored);
  return ok;
}

}  // namespace

QImage opaqueImageAt(const AssetGenImage& art, const QSize& pixels) {
  const std::string_view path = art.path();
  if (const auto hit = known().find(path); hit != known().end() && hit->second.size != pixels) {
    return {};
  }
  if (!path.ends_with(".png")) {
    initAssets();
    if (QImageReader(":/" + toQString(path)).size() != pixels) return {};
  }
  QImage image = decode(path);
  if (!image.isNull()) known()[std::string(path)].size = image.size();
  if (image.size() != pixels || image.hasAlphaChannel()) return {};
  return image;
}

void paintOnce(const AssetGenImage& image, QPainter& painter, const QRectF& box,
               const ImageOptions& options) {
  if (!paintBanded(image, painter, box, options)) image.paint(painter, box, options);
  image.evict();
}

QString AssetGenSound::pathString() const { return toQString(path_); }
QString AssetGenSound::resourcePath() const { return ":/" + pathString(); }
QUrl AssetGenSound::url() const { return QUrl("qrc:/" + pathString()); }

}  // namespace tamvi
