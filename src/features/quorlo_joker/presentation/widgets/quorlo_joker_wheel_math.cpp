/*
 * Works out where the two wheels rest and how far they turn.
 */
#include "features/quorlo_joker/presentation/widgets/quorlo_joker_wheel_math.h"

#include <algorithm>

namespace tamvi::quorlo::wheel {

double redRest(int rank) { return mod2pi(kTurn - (rank * kSector + kOffset)); }
double whiteRest(int suit) { return -mod2pi(suit * kSector + kOffset); }

// Adds the forward gap to three turns, so the wheel never runs back: from 350 to 10 degrees is
// 1080 + 20.
double redTarget(double current, int rank) {
  const double m = mod2pi(current);
  const double t = mod2pi(kTurn - (rank * kSector + kOffset));
  return current + 3 * kTurn + mod2pi(t - m);
}

// The mirror of redTarget, measured on negated angles because this wheel's angle falls.
double whiteTarget(double current, int suit) {
  const double m = mod2pi(-current);
  const double u = mod2pi(suit * kSector + kOffset);
  return current - 4 * kTurn - mod2pi(u - m);
}

// Clamped before the cast, so a huge value cannot wrap: 25 gives 19, -1 gives 0.
int multiplierPicture(qint64 multiplierIndex) {
  return int(std::clamp<qint64>(multiplierIndex, 0, 19));
}

}  // namespace tamvi::quorlo::wheel
