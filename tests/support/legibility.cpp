/*
 * Judges a drawn label from its pixels alone, by sorting those inside a box into ink and ground by
 * their RGB distance from the expected colour. The contrast measurement first builds a mask of the
 * ink, then collects the ratio of each ground pixel near it and takes the median. The height
 * measurement needs only the first and last row with ink. Both clip the box to the image first, so
 * a box partly or wholly outside it is accepted.
 */
#include "legibility.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tamvi::test {
namespace {

// Undoes the sRGB transfer curve for one channel from 0 to 1, since luminance has to be summed in
// linear light.
double channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// Distance between two colours, 0 to about 441.
double distance(QRgb a, QRgb b) {
  const double dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
  return std::sqrt(dr * dr + dg * dg + db * db);
}

}  // namespace

double relativeLuminance(const QColor& colour) {
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
         0.0722 * channel(colour.blueF());
}

// The order of the colours does not matter. White on black gives 1.05 / 0.05 = 21, and two equal
// colours give 1.
double contrastRatio(const QColor& a, const QColor& b) {
  const double la = relativeLuminance(a), lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString LabelContrast::describe() const {
  return QStringLiteral("contrast %1:1 (%2 ink pixels, %3 behind)")
      .arg(ratio, 0, 'f', 2)
      .arg(inkPixels)
      .arg(behindPixels);
}

LabelContrast labelContrast(const QImage& source, const QRect& box, const QColor& ink, int reach,
                            double tolerance) {
  LabelContrast out;
  // RGB32 stores each pixel as one QRgb, which the scan line casts below depend on.
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  const QRect area = box.intersected(image.rect());
  if (area.isEmpty()) return out;
  const QRgb inkRgb = ink.rgb();
  const int w = area.width(), h = area.height();
  std::vector<char> isInk(size_t(w) * h, 0);
  for (int y = 0; y < h; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(area.top() + y));
    for (int x = 0; x < w; ++x) {
      if (distance(row[area.left() + x], inkRgb) <= tolerance) {
        isInk[size_t(y) * w + x] = 1;
        ++out.inkPixels;
      }
    }
  }
  if (out.inkPixels == 0) return out;
  // In a box of 20 by 10 pixels, 150 ink pixels end here, as they exceed 70% of 200.
  if (out.inkPixels > 0.7 * w * h) {
    out.ratio = 1;
    return out;
  }
  std::vector<double> ratios;
  for (int y = 0; y < h; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(area.top() + y));
    for (int x = 0; x < w; ++x) {
      if (isInk[size_t(y) * w + x]) continue;
      // The distance to the nearest ink pixel, in whole pixels (up to `reach`).
      int nearest = reach + 1;
      for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < w && ny < h && isInk[size_t(ny) * w + nx]) {
            // Diagonal steps count as one: a pixel two across and one down from the ink is at
            // distance 2.
            nearest = std::min(nearest, std::max(std::abs(dx), std::abs(dy)));
          }
        }
      }
      // A pixel with no ink in its window keeps reach + 1 and is left out.
      if (nearest >= 2 && nearest <= reach) {
        ratios.push_back(contrastRatio(ink, QColor(row[area.left() + x])));
      }
    }
  }
  out.behindPixels = int(ratios.size());
  if (ratios.empty()) {
    out.ratio = 1;
    return out;
  }
  const size_t half = ratios.size() / 2;
  // Only the middle element has to be in place, so a full sort is not needed. With an even count
  // this is the upper of the two middle values: index 2 of 4.
  std::nth_element(ratios.begin(), ratios.begin() + half, ratios.end());
  out.ratio = ratios[half];
  return out;
}

int inkHeight(const QImage& source, const QRect& box, const QColor& ink, double tolerance) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  const QRect area = box.intersected(image.rect());
  int first = -1, last = -1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = area.left(); x <= area.right(); ++x) {
      if (distance(row[x], ink.rgb()) <= tolerance) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  }
  // Rows without ink between the two still count: ink first on row 12 and last on row 20 gives 9.
  // An empty area skips the loop and gives 0.
  return first < 0 ? 0 : last - first + 1;
}

}  // namespace tamvi::test
