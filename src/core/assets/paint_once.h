#pragma once

#include "generated/asset_gen_image.h"

namespace tamvi {

// Draws `image` as AssetGenImage::paint does, then drops its decoded pixels: for large art drawn
// only into a cached layer, which keeps what it shows. Drawing the layer again (at a new size)
// decodes the art again. Large PNG art stretched over a box (not decoded yet) is read and drawn
// a band of rows at a time, the same pixels, so that it is never held decoded whole beside the
// layer it is drawn into.
void paintOnce(const AssetGenImage& image, QPainter& painter, const QRectF& box,
               const ImageOptions& options = {});

}  // namespace tamvi
