#pragma once

#include <cmath>

namespace tamvi::cards::ring {

// The twelve sectors of a card wheel's ring. A ring angle turns it clockwise; sector i is under
// the pointer when the angle is -(i * kSector + offset) modulo a turn, `offset` being where the
// ring's pictures have their sector centres.
constexpr double kTurn = 6.283185307179586;
constexpr double kSector = kTurn / 12;

// The floored remainder, in [0, 2pi).
inline double mod2pi(double x) {
  const double r = std::fmod(x, kTurn);
  return r < 0 ? r + kTurn : r;
}

// The sector under the pointer for a ring angle.
inline int sectorAt(double angle, double offset = 0) {
  const long k = std::lround((-angle - offset) / kSector);
  return int(((k % 12) + 12) % 12);
}

}  // namespace tamvi::cards::ring
