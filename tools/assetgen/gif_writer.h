#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

namespace assetgen {

// A looping GIF89a: one palette of 255 colours shared by all frames (median cut) plus a
// transparent index; pixels below half alpha are transparent. Empty on bad input.
QByteArray encodeGif(const std::vector<QImage>& frames, int delayCentiseconds);

}  // namespace assetgen
