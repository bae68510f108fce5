#pragma once

#include "features/card_games/presentation/screens/ring_sectors.h"

#include <QtGlobal>

namespace tamvi::quorlo::wheel {

using cards::ring::kSector;
using cards::ring::kTurn;
using cards::ring::mod2pi;
constexpr double kOffset = 0.04363323129985824;  // 2.5 degrees: the pictures' sector centres
constexpr int kRedMs = 6000;
constexpr int kWhiteMs = 6300;

// The sector at the pointer for a picture turned by `angle`.
inline int sectorAt(double angle) { return cards::ring::sectorAt(angle, kOffset); }
// The rest angles that show rank `rank` (red wheel) or suit `suit` (white wheel).
double redRest(int rank);
double whiteRest(int suit);
// The end of a turn from `current`: the red wheel three whole turns clockwise and on to its
// sector, the white wheel four counter-clockwise and on.
double redTarget(double current, int rank);
double whiteTarget(double current, int suit);
// The multiplier picture of a round's jackpot: 0 ("n") for 1 or less, n - 1 for nX, at most 19.
int multiplierPicture(qint64 multiplierIndex);

}  // namespace tamvi::quorlo::wheel
