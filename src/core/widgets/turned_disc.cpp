/*
 * Composes frames in memory, pixel by pixel, and sends them to a painter in short strips of rows.
 * For a frame, copyAround lays down the ground, TurnedDisc::compose lays a turned picture over it,
 * and SparseLayer::composeOver adds a mostly clear layer; blitRows can then draw the result. The
 * frame loops treat each pixel as 32 bits and share over() for blending. The disc and the sparse
 * layer each keep a prepared picture between calls and rebuild it when their input changes.
 */
#include "core/widgets/turned_disc.h"

#include <QPainter>
#include <QPixmap>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tamvi {

namespace {

// x * a / 255 on each of the four channels, rounded.
inline uint byteMul(uint x, uint a) {
  // Two channels are worked on at once, each with 16 bits of room for its product. Adding the
  // product's own high byte and then 128 before the shift gives a rounded division by 255 without
  // dividing: for 200 and 128, 25600 + 100 + 128 = 25828, and 25828 >> 8 is 100.
  uint t = (x & 0xff00ff) * a;
  t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
  x = ((x >> 8) & 0xff00ff) * a;
  x = (x + ((x >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
  return x | t;
}

// A premultiplied pixel laid over `under`.
inline uint over(uint pixel, uint under) {
  const uint a = pixel >> 24;
  if (a == 255) return pixel;
  if (a == 0) return under;
  // No channel can overflow into its neighbour, because a premultiplied colour is never above its
  // alpha. With alpha 128, red 100 over red 200 gives 100 + 200 * 127 / 255, which is 200.
  return pixel + byteMul(under, 255 - a);
}

// Calls fn(y, x0, x1) for every row span of `disc` less `hole` within `bounds`. (Row by row: in
// tiles, meant to keep the turned source in cache, it ran slower.)
template <class Fn>
void forEachSpan(const QSize& bounds, const Disc& disc, const Disc& hole, Fn&& fn) {
  const double cx = disc.centre.x(), cy = disc.centre.y(), r = disc.radius;
  const int top = std::max(0, int(std::floor(cy - r)));
  const int bottom = std::min(bounds.height() - 1, int(std::ceil(cy + r)));
  // The hole's edge as a clip region draws it may lie a pixel inside the true circle.
  const double holeR = hole.radius - 1.5;
  for (int y = top; y <= bottom; ++y) {
    const double dy = y + 0.5 - cy;
    if (std::abs(dy) >= r) continue;
    const double w = std::sqrt(r * r - dy * dy);
    // A pixel belongs to the row when its centre, x + 0.5, lies within the circle. With cx 10 and
    // a half width w of 4 the span is 6 to 13, whose centres run from 6.5 to 13.5.
    const int x0 = std::max(0, int(std::ceil(cx - w - 0.5)));
    const int x1 = std::min(bounds.width() - 1, int(std::floor(cx + w - 0.5)));
    if (x0 > x1) continue;
    const double hy = y + 0.5 - hole.centre.y();
    // A default hole has radius 0, so holeR is -1.5 and the whole row is drawn. Otherwise the row
    // gives up to two spans, and none where the hole covers all of it.
    if (holeR > 0 && std::abs(hy) < holeR) {
      const double hw = std::sqrt(holeR * holeR - hy * hy);
      const int h0 = int(std::ceil(hole.centre.x() - hw - 0.5));
      const int h1 = int(std::floor(hole.centre.x() + hw - 0.5));
      if (h0 <= h1) {
        if (x0 < h0) fn(y, x0, std::min(x1, h0 - 1));
        if (x1 > h1) fn(y, std::max(x0, h1 + 1), x1);
        continue;
      }
    }
    fn(y, x0, x1);
  }
}

// Rows a strip blits: fewer than the 96 spans at which Qt hands a blend to its threads, with room
// for a row of two spans.
constexpr int kStripRows = 40;

// Smoothing is turned off for the strips, since the blit is 1:1 and has nothing to filter, and
// turned on again only if it was on before. An area 100 rows high is drawn as strips of 40, 40 and
// 20.
template <class Draw>
void inStrips(QPainter& painter, const QRect& area, Draw&& draw) {
  if (area.isEmpty()) return;
  const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
  if (smooth) painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  for (int y = area.top(); y <= area.bottom(); y += kStripRows) {
    draw(QRect(area.left(), y, area.width(), std::min(kStripRows, area.bottom() + 1 - y)));
  }
  if (smooth) painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

}  // namespace

void blitRows(QPainter& painter, const QPoint& at, const QImage& image, const QRect& area) {
  inStrips(
      painter, area & QRect(at, image.deviceIndependentSize().toSize()), [&](const QRect& strip) {
        const qreal ratio = image.devicePixelRatio();
        // The strip is in painter units but the source rectangle is in the image's own pixels. At
        // ratio 2, a strip that starts 40 rows below `at` reads from image row 80, and its 40 rows
        // cover 80 of the image's.
        const QRectF source(QPointF(strip.topLeft() - at) * ratio, QSizeF(strip.size()) * ratio);
        painter.drawImage(QRectF(strip), image, source);
      });
}

void blitRows(QPainter& painter, const QPoint& at, const QPixmap& pixmap, const QRect& area) {
  inStrips(
      painter, area & QRect(at, pixmap.deviceIndependentSize().toSize()), [&](const QRect& strip) {
        const qreal ratio = pixmap.devicePixelRatio();
        const QRectF source(QPointF(strip.topLeft() - at) * ratio, QSizeF(strip.size()) * ratio);
        painter.drawPixmap(QRectF(strip), pixmap, source);
      });
}

void copyAround(QImage& frame, const QImage& ground, const QPoint& at, const Disc& hole) {
  // Cutting the area to both pictures keeps every copy below inside their memory, also when `at`
  // is negative.
  const QRect area = frame.rect() & QRect(at, ground.size());
  // As for a disc's hole: its edge as a clip region draws it may lie a pixel inside the circle.
  const double holeR = hole.radius - 1.5;
  auto copy = [&](int y, int x0, int x1) {
    if (x0 > x1) return;
    std::memcpy(frame.scanLine(y) + x0 * 4, ground.constScanLine(y - at.y()) + (x0 - at.x()) * 4,
                size_t(x1 - x0 + 1) * 4);
  };
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const double hy = y + 0.5 - hole.centre.y();
    if (holeR > 0 && std::abs(hy) < holeR) {
      const double hw = std::sqrt(holeR * holeR - hy * hy);
      // The hole is cut to the area, so a hole that lies wholly to one side leaves h0 > h1 and the
      // row is copied whole. Where it reaches the area's edge, the part on that side is empty and
      // copy() returns at once.
      const int h0 = std::max(area.left(), int(std::ceil(hole.centre.x() - hw - 0.5)));
      const int h1 = std::min(area.right(), int(std::floor(hole.centre.x() + hw - 0.5)));
      if (h0 <= h1) {
        copy(y, area.left(), h0 - 1);
        copy(y, h1 + 1, area.right());
        continue;
      }
    }
    copy(y, area.left(), area.right());
  }
}

void inRowStrips(QPainter& painter, const QRect& area, const std::function<void()>& draw) {
  for (int y = area.top(); y <= area.bottom(); y += kStripRows) {
    // `draw` may move or turn the painter. Without a save and restore for each strip those changes
    // would add up from one strip to the next.
    painter.save();
    painter.setClipRect(
        QRect(area.left(), y, area.width(), std::min(kStripRows, area.bottom() + 1 - y)),
        Qt::IntersectClip);
    draw();
    painter.restore();
  }
}

void TurnedDisc::compose(QImage& frame, const QImage& art, const QPointF& centre, double radians,
                         bool sharp, const Disc& hole) {
  if (art.isNull() || frame.isNull()) return;
  const int aw = art.width(), ah = art.height();
  // A pixel in from the art's edge, so that every pixel read lies in the art (its rim is clear).
  const Disc disc{centre, std::min(aw, ah) / 2.0 - 1};
  auto* out = frame.bits();
  const qsizetype outStride = frame.bytesPerLine();
  if (sharp) {
    // A pixel's centre d (from the disc's centre) shows the art at R(-radians) d.
    constexpr double kOne = 65536.0;
    const double cs = std::cos(radians), sn = std::sin(radians);
    // Source positions are fixed point with 16 fraction bits. One step right in the frame moves
    // the source by (cos, -sin): at a quarter turn du is 0 and dv is -65536, so the art is read
    // one row higher for each pixel.
    const int du = int(std::lround(cs * kOne)), dv = int(std::lround(-sn * kOne));
    const uchar* src = art.constBits();
    const qsizetype stride = art.bytesPerLine();
    forEachSpan(frame.size(), disc, hole, [&](int y, int x0, int x1) {
      auto* line = reinterpret_cast<uint*>(out + y * outStride);
      const double dy = y + 0.5 - centre.y(), dx = x0 + 0.5 - centre.x();
      // The start is worked out afresh for each row, so the rounding of du and dv builds up over
      // one row at most. The disc's one-pixel margin absorbs it.
      int u = int(std::lround((dx * cs + dy * sn + aw / 2.0) * kOne));
      int v = int(std::lround((-dx * sn + dy * cs + ah / 2.0) * kOne));
      for (int x = x0; x <= x1; ++x, u += du, v += dv) {
        line[x] = over(reinterpret_cast<const uint*>(src + (v >> 16) * stride)[u >> 16], line[x]);
      }
    });
    return;
  }
  // The hole is not part of this test because it matters only when the picture is laid over the
  // frame; a changed hole needs no new filtering. After clear() the picture is null and is drawn
  // again.
  if (filtered_.isNull() || filteredCentre_ != centre || filteredRadians_ != radians ||
      filteredArt_ != art.cacheKey()) {
    // The extra pixels leave room for a centre that falls between pixels. With centre 100.5 and
    // art 100 wide, the art starts at 50.5 and the picture covers columns 49 to 151.
    const QPoint at(int(std::floor(centre.x() - aw / 2.0)) - 1,
                    int(std::floor(centre.y() - ah / 2.0)) - 1);
    const QSize size(aw + 3, ah + 3);
    if (filtered_.size() != size) filtered_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    // The picture is reused while its size stays the same, so the previous angle has to be wiped
    // first.
    filtered_.fill(Qt::transparent);
    QPainter p(&filtered_);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    inRowStrips(p, filtered_.rect(), [&] {
      p.translate(centre - QPointF(at));
      p.rotate(qRadiansToDegrees(radians));
      p.drawImage(QPointF(-aw / 2.0, -ah / 2.0), art);
    });
    p.end();
    filteredAt_ = at;
    filteredCentre_ = centre;
    filteredRadians_ = radians;
    filteredArt_ = art.cacheKey();
  }
  const QRect inside(filteredAt_, filtered_.size());
  forEachSpan(frame.size(), disc, hole, [&](int y, int x0, int x1) {
    if (y < inside.top() || y > inside.bottom()) return;
    x0 = std::max(x0, inside.left());
    x1 = std::min(x1, inside.right());
    auto* line = reinterpret_cast<uint*>(out + y * outStride);
    // Shifted by the picture's left edge, so that the frame's column x indexes both rows.
    const auto* src =
        reinterpret_cast<const uint*>(filtered_.constScanLine(y - inside.top())) - inside.left();
    for (int x = x0; x <= x1; ++x) line[x] = over(src[x], line[x]);
  });
}

void SparseLayer::composeOver(QImage& frame, const QImage& layer, const QPoint& at) {
  // The cache key changes when another image is passed or its pixels are modified, so the runs are
  // found again just then.
  if (layer.cacheKey() != key_) {
    key_ = layer.cacheKey();
    layer_ = layer.format() == QImage::Format_ARGB32_Premultiplied
                 ? layer
                 : layer.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    runs_.clear();
    for (int y = 0; y < layer_.height(); ++y) {
      const auto* line = reinterpret_cast<const uint*>(layer_.constScanLine(y));
      for (int x = 0; x < layer_.width();) {
        // A premultiplied pixel with alpha 0 adds nothing, so leaving it out gives the same
        // picture. If only columns 3 to 6 of a row have alpha, its one run is 3 to 6, both ends
        // included.
        if (!(line[x] >> 24)) {
          ++x;
          continue;
        }
        const int x0 = x;
        while (x < layer_.width() && (line[x] >> 24)) ++x;
        runs_.append(Run{y, x0, x - 1});
      }
    }
  }
  const QRect area = QRect(at, layer_.size()) & frame.rect();
  if (area.isEmpty()) return;
  auto* out = frame.bits();
  const qsizetype stride = frame.bytesPerLine();
  for (const Run& run : std::as_const(runs_)) {
    const int y = run.y + at.y();
    if (y < area.top() || y > area.bottom()) continue;
    // A run outside the frame ends up with x0 > x1 and draws nothing. With `at` at x = -5, a run
    // from 3 to 9 becomes 0 to 4 and starts reading at layer column 5.
    const int x0 = std::max(area.left(), run.x0 + at.x());
    const int x1 = std::min(area.right(), run.x1 + at.x());
    auto* line = reinterpret_cast<uint*>(out + y * stride);
    const auto* src = reinterpret_cast<const uint*>(layer_.constScanLine(run.y)) - at.x();
    for (int x = x0; x <= x1; ++x) line[x] = over(src[x], line[x]);
  }
}

void SparseLayer::clear() {
  // Zero is the key of a null image, so the next real layer has its runs found anew.
  key_ = 0;
  layer_ = QImage();
  runs_.clear();
}

}  // namespace tamvi
