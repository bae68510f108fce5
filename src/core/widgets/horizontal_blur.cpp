/*
 * Convolves each row with a fixed-point Gaussian kernel, in place. The kernel is built once for
 * the whole image, then each row is copied to a padded buffer and written back from it.
 */
#include "core/widgets/horizontal_blur.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tamvi {

// A sigma of 1.5 gives ceil(4.5) = 5, hence a kernel of 11 weights; zero or less gives 0, which
// means no blur.
int blurReach(double sigma) { return sigma > 0 ? int(std::ceil(3 * sigma)) : 0; }

void blurHorizontally(QImage& image, double sigma) {
  const int reach = blurReach(sigma);
  if (reach == 0 || image.isNull()) return;
  if (image.format() != QImage::Format_ARGB32_Premultiplied) {
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
  }
  // Weights in 1/65536 that add up exactly, so an even area keeps its value; the same weights on
  // every channel keep each colour within its alpha.
  constexpr int kOne = 1 << 16;
  std::vector<double> gauss(2 * reach + 1);
  double sum = 0;
  for (int k = -reach; k <= reach; ++k)
    sum += gauss[k + reach] = std::exp(-k * k / (2 * sigma * sigma));
  std::vector<std::uint32_t> weight(gauss.size());
  std::uint32_t total = 0;
  for (std::size_t i = 0; i < gauss.size(); ++i)
    total += weight[i] = std::uint32_t(std::lround(gauss[i] / sum * kOne));
  // The centre weight takes the rounding error. If the weights add up to 65537, the unsigned
  // difference wraps and the addition still takes off 1.
  weight[reach] += std::uint32_t(kOne) - total;

  const int w = image.width();
  // The margins of `reach` pixels stay zero for all rows, as only the middle is overwritten; they
  // are the clear surroundings. The copy is needed because the row is overwritten while its
  // neighbours still need the old values.
  std::vector<QRgb> line(w + 2 * reach, 0);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    std::copy(row, row + w, line.begin() + reach);
    for (int x = 0; x < w; ++x) {
      std::uint32_t a = 0, r = 0, g = 0, b = 0;
      // from[reach] is pixel x itself, so the window runs from x - reach to x + reach without
      // bounds checks.
      const QRgb* from = line.data() + x;
      for (int k = 0; k <= 2 * reach; ++k) {
        const QRgb c = from[k];
        if (c == 0) continue;
        const std::uint32_t wk = weight[k];
        a += qAlpha(c) * wk;
        r += qRed(c) * wk;
        g += qGreen(c) * wk;
        b += qBlue(c) * wk;
      }
      constexpr std::uint32_t kHalf = kOne / 2;
      // Adding half before the shift rounds to nearest. The largest sum, 255 * 65536 plus the
      // half, fits well within 32 bits.
      row[x] = qRgba(int((r + kHalf) >> 16), int((g + kHalf) >> 16), int((b + kHalf) >> 16),
                     int((a + kHalf) >> 16));
    }
  }
}

}  // namespace tamvi
