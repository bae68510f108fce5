#pragma once

#include "generated/asset_gen_image.h"

namespace tamvi {

// Draws `image` as AssetGenImage::paint does, then drops its decoded pixels: for large art drawn
// only into a cached layer, which keeps what it shows. Drawing the layer again (at a new size)
// decodes the art again.
inline void paintOnce(const AssetGenImage& image, QPainter& painter, const QRectF& box,
                      const ImageOptions& options = {}) {
  image.paint(painter, box, options);
  image.evict();
}

}  // namespace tamvi
