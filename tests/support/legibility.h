#pragma once

// How well a drawn label reads: the contrast between its ink and the pixels right behind it, as
// the luminance ratio used for text legibility (1 = invisible, 21 = black on white).

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

namespace tamvi::test {

// Relative luminance of an opaque colour (sRGB).
double relativeLuminance(const QColor& colour);
// (lighter + 0.05) / (darker + 0.05).
double contrastRatio(const QColor& a, const QColor& b);

struct LabelContrast {
  double ratio = 0;      // ink against the median pixel round the glyphs; 0: no label found
  int inkPixels = 0;     // pixels of `box` in the ink colour
  int behindPixels = 0;  // pixels round them that are not ink
  QString describe() const;
};

// The contrast of a label drawn in `ink` inside `box` of `image` (a grab of the screen). The ink
// pixels are those of (nearly) the ink colour; behind them lies every other pixel two to `reach`
// pixels away from one (the anti-aliased edge right next to the glyphs is left out). The ratio is
// that of the ink against the median of those; a box mostly in the ink colour has the ratio 1
// (the label melts into its ground), a box without ink 0.
// `tolerance` is how far (in RGB distance) a pixel may be from `ink` and still be ink: widen it
// for text filled with a gradient round the ink colour.
LabelContrast labelContrast(const QImage& image, const QRect& box, const QColor& ink, int reach = 3,
                            double tolerance = 24);

// How many pixels high the label drawn in `ink` inside `box` is: the rows from the first to the
// last that hold a pixel of (nearly) the ink colour; 0 when there is none.
int inkHeight(const QImage& image, const QRect& box, const QColor& ink, double tolerance = 24);

}  // namespace tamvi::test
