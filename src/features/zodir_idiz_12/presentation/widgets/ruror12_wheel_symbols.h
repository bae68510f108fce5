#pragma once

#include "features/zodir_idiz_12/presentation/widgets/ruror12_wheel_painters.h"

#include <QImage>
#include <QString>

namespace tamvi::ruror12::wheel_symbols {

// How a sprite of ring symbols is laid out: symbol k stands at `radius` sprite pixels from the
// centre, k * 30 degrees clockwise from straight up, upright towards the centre's outside; the
// cut picture is `width` x `height`.
struct SpriteLayout {
  int width;
  int height;
  int radius;
  bool letters;
};
inline constexpr SpriteLayout kLetters{114, 132, 127, true};
inline constexpr SpriteLayout kSuits{120, 120, 85, false};

// Whether a read-back pixel (straight RGBA) is the sprite's coloured background.
bool isBackground(const SpriteLayout& layout, int r, int g, int b);

// Symbol `index` of `sprite`, turned upright, three times enlarged, its background flooded away
// from the border (letters: every background-coloured pixel; suits: only the largest shape,
// cropped with a 6-pixel margin). 8-bit straight RGBA.
QImage extractSymbol(const QImage& sprite, int index, const SpriteLayout& layout);

// The seven cut symbols, shared by every wheel of the process; cut on first call from the
// sprites under "assets/ruror_12/lucky_wheel/spinner/". Null while they cannot be cut (the
// failure is logged and a later call tries again).
WheelSymbolMap cached();
// Cuts from the given sprites (for tests); null when either is unusable.
WheelSymbolMap cut(const QImage& letters, const QImage& suits, QString* error = nullptr);

}  // namespace tamvi::ruror12::wheel_symbols
