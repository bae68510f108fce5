#include "core/widgets/turned_disc.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tamvi {

namespace {

// x * a / 255 on each of the four channels, rounded.
inline uint byteMul(uint x, uint a) {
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
  return pixel + byteMul(under, 255 - a);
}

// Calls fn(y, x0, x1) for every row span of `disc` less `hole` within `bounds`, in tiles of 32
// by 32: a tile's turned source stays in the first-level cache, where whole rows would sweep the
// art from edge to edge and read it from memory again on every row.
template <class Fn>
void forEachSpan(const QSize& bounds, const Disc& disc, const Disc& hole, Fn&& fn) {
  const double cx = disc.centre.x(), cy = disc.centre.y(), r = disc.radius;
  const int top = std::max(0, int(std::floor(cy - r)));
  const int bottom = std::min(bounds.height() - 1, int(std::ceil(cy + r)));
  if (top > bottom || r <= 0) return;
  struct Row {
    int x0 = 0, x1 = -1, h0 = 0, h1 = -1;
  };
  std::vector<Row> rows(static_cast<size_t>(bottom - top + 1));
  // The hole's edge as a clip region draws it may lie a pixel inside the true circle.
  const double holeR = hole.radius - 1.5;
  int left = bounds.width(), right = -1;
  for (int y = top; y <= bottom; ++y) {
    const double dy = y + 0.5 - cy;
    if (std::abs(dy) >= r) continue;
    const double w = std::sqrt(r * r - dy * dy);
    Row& row = rows[size_t(y - top)];
    row.x0 = std::max(0, int(std::ceil(cx - w - 0.5)));
    row.x1 = std::min(bounds.width() - 1, int(std::floor(cx + w - 0.5)));
    left = std::min(left, row.x0);
    right = std::max(right, row.x1);
    const double hy = y + 0.5 - hole.centre.y();
    if (holeR > 0 && std::abs(hy) < holeR) {
      const double hw = std::sqrt(holeR * holeR - hy * hy);
      row.h0 = int(std::ceil(hole.centre.x() - hw - 0.5));
      row.h1 = int(std::floor(hole.centre.x() + hw - 0.5));
    }
  }
  constexpr int kTile = 32;
  for (int ty = top; ty <= bottom; ty += kTile) {
    for (int tx = left; tx <= right; tx += kTile) {
      const int tileRight = std::min(right, tx + kTile - 1);
      for (int y = ty; y <= std::min(bottom, ty + kTile - 1); ++y) {
        const Row& row = rows[size_t(y - top)];
        const int x0 = std::max(row.x0, tx), x1 = std::min(row.x1, tileRight);
        if (x0 > x1) continue;
        if (row.h0 <= row.h1) {
          if (x0 < row.h0) fn(y, x0, std::min(x1, row.h0 - 1));
          if (x1 > row.h1) fn(y, std::max(x0, row.h1 + 1), x1);
        } else {
          fn(y, x0, x1);
        }
      }
    }
  }
}

}  // namespace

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
    const int du = int(std::lround(cs * kOne)), dv = int(std::lround(-sn * kOne));
    const uchar* src = art.constBits();
    const qsizetype stride = art.bytesPerLine();
    forEachSpan(frame.size(), disc, hole, [&](int y, int x0, int x1) {
      auto* line = reinterpret_cast<uint*>(out + y * outStride);
      const double dy = y + 0.5 - centre.y(), dx = x0 + 0.5 - centre.x();
      int u = int(std::lround((dx * cs + dy * sn + aw / 2.0) * kOne));
      int v = int(std::lround((-dx * sn + dy * cs + ah / 2.0) * kOne));
      for (int x = x0; x <= x1; ++x, u += du, v += dv) {
        line[x] = over(reinterpret_cast<const uint*>(src + (v >> 16) * stride)[u >> 16], line[x]);
      }
    });
    return;
  }
  if (filtered_.isNull() || filteredCentre_ != centre || filteredRadians_ != radians ||
      filteredArt_ != art.cacheKey()) {
    const QPoint at(int(std::floor(centre.x() - aw / 2.0)) - 1,
                    int(std::floor(centre.y() - ah / 2.0)) - 1);
    const QSize size(aw + 3, ah + 3);
    if (filtered_.size() != size) filtered_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    filtered_.fill(Qt::transparent);
    QPainter p(&filtered_);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(centre - QPointF(at));
    p.rotate(qRadiansToDegrees(radians));
    p.drawImage(QPointF(-aw / 2.0, -ah / 2.0), art);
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
    const auto* src =
        reinterpret_cast<const uint*>(filtered_.constScanLine(y - inside.top())) - inside.left();
    for (int x = x0; x <= x1; ++x) line[x] = over(src[x], line[x]);
  });
}

void composeOver(QImage& frame, const QImage& layer, const QPoint& at, const QRect& skip) {
  const QRect area = QRect(at, layer.size()) & frame.rect();
  if (area.isEmpty()) return;
  const QImage source = layer.format() == QImage::Format_ARGB32_Premultiplied
                            ? layer
                            : layer.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int y = area.top(); y <= area.bottom(); ++y) {
    auto* line = reinterpret_cast<uint*>(frame.scanLine(y));
    const auto* src = reinterpret_cast<const uint*>(source.constScanLine(y - at.y())) - at.x();
    auto lay = [&](int x0, int x1) {
      for (int x = x0; x <= x1; ++x) line[x] = over(src[x], line[x]);
    };
    if (y >= skip.top() && y <= skip.bottom()) {
      lay(area.left(), std::min(area.right(), skip.left() - 1));
      lay(std::max(area.left(), skip.right() + 1), area.right());
    } else {
      lay(area.left(), area.right());
    }
  }
}

}  // namespace tamvi
