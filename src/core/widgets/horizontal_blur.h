#pragma once

#include <QImage>

namespace tamvi {

// How far a Gaussian of `sigma` device pixels reaches on either side: three standard deviations.
int blurReach(double sigma);

// Blurs `image` along x only with a Gaussian of `sigma` device pixels, rows apart: nothing moves
// from one row to another. What lies past the left and right edges counts as clear, so the image
// needs `blurReach(sigma)` clear columns on each side to keep the whole spread. The image becomes
// premultiplied ARGB32.
void blurHorizontally(QImage& image, double sigma);

}  // namespace tamvi
