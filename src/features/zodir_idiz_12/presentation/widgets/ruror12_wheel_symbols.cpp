/*
 * Cuts the wheel's rank and suit symbols out of two sprites and keeps them in one shared map. Each
 * symbol is turned upright and enlarged, then a flood from the picture's border clears the
 * background around it. Letters then lose any enclosed background too, while suits are reduced to
 * their largest connected shape. The map is stored under the same keys the ring painters look up.
 */
#include "features/zodir_idiz_12/presentation/widgets/ruror12_wheel_symbols.h"

#include "features/card_games/card_log.h"
#include "generated/assets.gen.h"

#include <QPainter>
#include <QtMath>

#include <deque>
#include <vector>

namespace tamvi::ruror12::wheel_symbols {
namespace {

// The position in each list is the symbol's place on its sprite, in steps of 30 degrees.
const char* const kRankKeys[3] = {"Q", "J", "K"};
const char* const kSuitKeys[4] = {"♥", "♠", "♦", "♣"};

// The largest 8-connected shape of non-transparent pixels, cropped with a 6-pixel margin; the
// picture unchanged when it holds none.
QImage largestShape(const QImage& image) {
  const int w = image.width(), h = image.height();
  auto alpha = [&](int x, int y) { return qAlpha(image.pixel(x, y)) != 0; };
  std::vector<char> seen(size_t(w) * h, 0);
  std::vector<int> best;
  for (int start = 0; start < w * h; ++start) {
    if (seen[start] || !alpha(start % w, start / w)) continue;
    std::vector<int> shape{start};
    seen[start] = 1;
    // The list is both the work queue and the result. It grows inside the loop, so it is walked by
    // index; marking a pixel as seen when it is added keeps it from entering twice.
    for (size_t k = 0; k < shape.size(); ++k) {
      const int x = shape[k] % w, y = shape[k] / w;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          const int n = ny * w + nx;
          if (seen[n] || !alpha(nx, ny)) continue;
          seen[n] = 1;
          shape.push_back(n);
        }
      }
    }
    // On equal sizes the shape found first, in row order, stays.
    if (shape.size() > best.size()) best = std::move(shape);
  }
  if (best.empty()) return image;
  int minX = w, minY = h, maxX = -1, maxY = -1;
  for (int n : best) {
    minX = std::min(minX, n % w);
    maxX = std::max(maxX, n % w);
    minY = std::min(minY, n / w);
    maxY = std::max(maxY, n / w);
  }
  // The 13 is the inclusive last pixel plus two margins of 6: columns 20 to 79 hold 60 pixels and
  // give a width of 72.
  QImage out(maxX - minX + 13, maxY - minY + 13, QImage::Format_RGBA8888);
  out.fill(Qt::transparent);
  // Copying only the shape's own pixels drops other shapes that lie inside its bounding box.
  for (int n : best) {
    const int x = n % w, y = n / w;
    out.setPixel(x - minX + 6, y - minY + 6, image.pixel(x, y));
  }
  return out;
}

}  // namespace

bool isBackground(const SpriteLayout& layout, int r, int g, int b) {
  // A pixel of 218, 0, 1 counts as background, while 255, 245, 205 does not because 1.3 * 245
  // exceeds 255.
  if (layout.letters) return r > 1.3 * g && b < 100;
  return r >= 156 && g >= 91 && g > 0.5 * r && b < 120;
}

QImage extractSymbol(const QImage& sprite, int index, const SpriteLayout& L) {
  QImage picture(L.width, L.height, QImage::Format_RGBA8888);
  picture.fill(Qt::transparent);
  {
    // The painter lives in its own block so that it has finished before the pixels are read and
    // changed directly.
    QPainter p(&picture);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    // The sprite's centre is put three radii below the picture's middle, so the enlarged symbol
    // lands in the middle. For letters that is y = 66 + 381 = 447, and the symbol at 447 - 381 =
    // 66.
    p.translate(L.width / 2.0, L.height / 2.0 + 3.0 * L.radius);
    p.scale(3, 3);
    p.rotate(-index * 30.0);
    p.drawImage(QPointF(-sprite.width() / 2.0, -sprite.height() / 2.0), sprite);
  }
  const int w = L.width, h = L.height;
  uchar* bits = picture.bits();
  const qsizetype stride = picture.bytesPerLine();
  auto px = [&](int x, int y) { return bits + y * stride + x * 4; };
  std::vector<char> visited(size_t(w) * h, 0);
  std::deque<int> queue;
  auto visit = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    const int n = y * w + x;
    if (visited[n]) return;
    visited[n] = 1;
    uchar* q = px(x, y);
    // A solid symbol pixel stops the flood here. Pixels with alpha under 30 are cleared whatever
    // their colour, which removes faint edges and lets the flood cross transparent areas.
    if (q[3] >= 30 && !isBackground(L, q[0], q[1], q[2])) return;
    q[0] = q[1] = q[2] = q[3] = 0;
    queue.push_back(n);
  };
  for (int x = 0; x < w; ++x) {
    visit(x, 0);
    visit(x, h - 1);
  }
  for (int y = 0; y < h; ++y) {
    visit(0, y);
    visit(w - 1, y);
  }
  while (!queue.empty()) {
    const int n = queue.front();
    queue.pop_front();
    const int x = n % w, y = n / w;
    // Only the four direct neighbours are visited, so the flood cannot slip diagonally through a
    // thin outline.
    visit(x - 1, y);
    visit(x + 1, y);
    visit(x, y - 1);
    visit(x, y + 1);
  }
  if (L.letters) {
    // Background enclosed by a letter (the loop of the Q) is not reached from the border.
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        uchar* q = px(x, y);
        if (q[0] > 1.3 * q[1] && q[2] < 100) q[0] = q[1] = q[2] = q[3] = 0;
      }
    }
    return picture;
  }
  return largestShape(picture);
}

WheelSymbolMap cut(const QImage& letters, const QImage& suits, QString* error) {
  // Both sprites are checked before any cutting, so a map is either complete or null. When both
  // are missing, the letters are the ones reported.
  if (letters.isNull() || suits.isNull()) {
    if (error)
      *error = letters.isNull() ? QStringLiteral("letters sprite missing")
                                : QStringLiteral("suits sprite missing");
    return nullptr;
  }
  auto map = std::make_shared<QHash<QString, QImage>>();
  for (int i = 0; i < 3; ++i) {
    map->insert(QString::fromUtf8(kRankKeys[i]), extractSymbol(letters, i, kLetters));
  }
  for (int i = 0; i < 4; ++i) {
    map->insert(QString::fromUtf8(kSuitKeys[i]), extractSymbol(suits, i, kSuits));
  }
  return map;
}

WheelSymbolMap cached() {
  static WheelSymbolMap cache;
  // Only a successful cut is kept; after a failure the pointer is still null and the next call
  // cuts again.
  if (cache) return cache;
  namespace spinner = assets::ruror_12::lucky_wheel::spinner;
  QString error;
  cache = cut(spinner::letters.toImage(), spinner::suits.toImage(), &error);
  if (!cache) qCDebug(cards::lcCards).noquote() << "Error loading wheel symbols: " + error;
  return cache;
}

}  // namespace tamvi::ruror12::wheel_symbols
