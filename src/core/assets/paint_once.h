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

// `art` decoded when it is opaque and exactly `pixels` in size (art shown at its own size), for
// a layer to take as it is; else null, decoding nothing when its size is known to differ. GUI
// thread only.
QImage opaqueImageAt(const AssetGenImage& art, const QSize& pixels);

}  // namespace tamvi
