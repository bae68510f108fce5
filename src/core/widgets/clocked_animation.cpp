/*
 * Decodes an animated image resource once into a process-wide cache keyed by resource path and
 * plays it on a clock. AnimationFrames::of fills the cache entry on first use, frameAt turns a
 * time into a frame, and drawableAt turns that frame into pixels ready to blend. ClockedAnimation
 * looks its entry up anew on each tick and each paint and keeps no reference to it, so evictUnder
 * may drop the entry in between and the next lookup decodes it again.
 */
#include "core/widgets/clocked_animation.h"

#include "core/assets/assets_init.h"

#include <QHash>
#include <QImageReader>
#include <QPainter>

namespace tamvi {

namespace {
// A reference into this hash holds only until the next insertion or removal, so what of() returns
// is to be used at once and not stored.
QHash<QString, AnimationFrames>& frameCache() {
  static QHash<QString, AnimationFrames> cache;
  return cache;
}
// Builds the start of the cache keys: "assets/a/" becomes ":/assets/a/", and an empty prefix
// leaves ":/", so cachedBytes() without an argument counts all entries under the resource root.
QString resourcePrefix(std::string_view prefix) {
  return QStringLiteral(":/") + QString::fromUtf8(prefix.data(), qsizetype(prefix.size()));
}
// A GIF's frame shows at most 256 colours: kept indexed it takes a byte a pixel instead of four,
// and the raster engine reads it so as it draws it. A frame of more colours stays as it is.
QImage compact(const QImage& frame) {
  if (frame.format() == QImage::Format_Indexed8 || frame.isNull()) return frame;
  // Plain ARGB32, not premultiplied, because a colour table holds unpremultiplied values.
  const QImage source = frame.convertToFormat(QImage::Format_ARGB32);
  QImage indexed(source.size(), QImage::Format_Indexed8);
  QList<QRgb> colours;
  QHash<QRgb, uchar> index;
  for (int y = 0; y < source.height(); ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    uchar* to = indexed.scanLine(y);
    for (int x = 0; x < source.width(); ++x) {
      auto it = index.constFind(from[x]);
      if (it == index.cend()) {
        // Indices are one byte, 0 to 255, so a 257th distinct colour ends the attempt and the
        // frame is returned as it came.
        if (colours.size() == 256) return frame;
        it = index.insert(from[x], uchar(colours.size()));
        colours << from[x];
      }
      to[x] = *it;
    }
  }
  indexed.setColorTable(colours);
  // The new image starts with a ratio of 1, so the source's has to be copied over.
  indexed.setDevicePixelRatio(frame.devicePixelRatio());
  return indexed;
}
}  // namespace

void AnimationFrames::evictUnder(std::string_view prefix) {
  const QString from = resourcePrefix(prefix);
  frameCache().removeIf([&](const auto& entry) { return entry.key().startsWith(from); });
}

qint64 AnimationFrames::cachedBytes(std::string_view prefix) {
  const QString from = resourcePrefix(prefix);
  qint64 bytes = 0;
  for (auto it = frameCache().cbegin(); it != frameCache().cend(); ++it) {
    if (!it.key().startsWith(from)) continue;
    for (const QImage& frame : it->frames_) bytes += frame.sizeInBytes();
    // The converted copy of the frame shown last is counted along with the stored frames.
    bytes += it->drawable_.sizeInBytes();
  }
  return bytes;
}

const AnimationFrames& AnimationFrames::of(const AssetGenImage& image) {
  auto& cache = frameCache();
  const QString path = image.resourcePath();
  auto it = cache.find(path);
  if (it != cache.end()) return *it;
  AnimationFrames frames;
  QImageReader reader(path);
  int total = 0;
  while (reader.canRead()) {
    QImage frame = reader.read();
    // A frame that fails to decode ends the loop; those read before it still play.
    if (frame.isNull()) break;
    // A delay under 20 ms, zero included, counts as 20. Delays of 0, 50 and 100 give the end times
    // 20, 70 and 170 and a loop of 170 ms.
    total += std::max(20, reader.nextImageDelay());
    frames.frames_ << compact(frame);
    frames.ends_ << total;
    // Stops at the count the format reports; a count of 0 means unknown, and then canRead() alone
    // decides.
    if (reader.imageCount() > 0 && frames.frames_.size() >= reader.imageCount()) break;
  }
  frames.loopMs_ = total;
  releaseStoredBytes(path);
  // An image without a readable frame is stored too, as an empty entry, so it is not decoded again
  // on each tick.
  return *cache.insert(path, frames);
}

const QImage& AnimationFrames::frameAt(qint64 ms) const {
  static const QImage none;
  if (frames_.isEmpty()) return none;
  // With end times 20, 70 and 170, 190 ms wraps to 20; that is not below 20 but is below 70, so
  // the second frame shows. An end time belongs to the next frame.
  const qint64 t = loopMs_ > 0 ? ms % loopMs_ : 0;
  for (int i = 0; i < ends_.size(); ++i) {
    if (t < ends_[i]) return frames_[i];
  }
  return frames_.last();
}

const QImage& AnimationFrames::drawableAt(qint64 ms) const {
  const QImage& frame = frameAt(ms);
  if (frame.format() != QImage::Format_Indexed8) return frame;
  // There is one converted copy for each image, shared by whatever draws it. The next conversion
  // overwrites it, so the returned reference is for immediate drawing.
  if (drawableKey_ != frame.cacheKey() || drawable_.isNull()) {
    drawable_ = frame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    drawableKey_ = frame.cacheKey();
  }
  return drawable_;
}

ClockedAnimation::ClockedAnimation(Clock& clock, AssetGenImage image, QWidget* parent)
    : ClockedWidget(
          clock,
          [this] {
            // Repaints when the frame shown changes, not on every tick.
            const QImage* frame = &AnimationFrames::of(image_).frameAt(playedMs());
            // The pointers are only compared, never read through: the address stands for the
            // frame's identity.
            if (frame != shownFrame_) update();
            shownFrame_ = frame;
          },
          parent),
      image_(image) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ClockedAnimation::restart() {
  restartClock();
  // Forgetting the frame makes the next tick count as a change, whichever frame it finds.
  shownFrame_ = nullptr;
  update();
}

void ClockedAnimation::paintEvent(QPaintEvent*) {
  const QImage& frame = AnimationFrames::of(image_).drawableAt(playedMs());
  if (frame.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // Fits the frame inside the widget and centres it: a 200 x 100 frame in a 100 x 100 widget is
  // drawn 100 x 50, starting 25 down.
  QSizeF size = frame.size().scaled(this->size(), Qt::KeepAspectRatio);
  p.drawImage(QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size),
              frame);
}

}  // namespace tamvi
