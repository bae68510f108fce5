#pragma once

#include "features/card_games/presentation/screens/ring_sectors.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror_12_result_notifier.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tamvi::ruror12 {

// The card wheel's geometry and spin as pure functions. A ring angle turns the ring clockwise;
// sector i (30 degrees) is under the pointer when the angle is -i * 30 degrees modulo a turn.
namespace wheel {

using cards::ring::kSector;
using cards::ring::kTurn;
using cards::ring::mod2pi;
using cards::ring::sectorAt;
constexpr int kOuterMs = 7500;
constexpr int kInnerMs = 9000;

// Where the rings rest with sector `w` under the pointer, with no spin behind them.
double outerRest(int w);
double innerRest(int w);
// The end of a spin from `current` to sector `w`: the outer ring turns clockwise by more than
// five and at most seven turns, the inner ring counter-clockwise by at least seven and under
// nine.
double outerTarget(double current, int w);
double innerTarget(double current, int w);
// A changed target during a spin: the nearest angle beyond `target` in the ring's own direction
// (clockwise for the outer ring, counter-clockwise for the inner) that shows sector `w`.
double outerRetarget(double target, int w);
double innerRetarget(double target, int w);

// The hub's multiplier index of a round's jackpot: -1 below 2, else jackpot - 2 within 0..8.
int multiplierIndexOfJackpot(qint64 jackpot);

// "hh:mm:ss" of a date-time text, the last blank-separated piece of another text, "" for "".
QString extractOnlyTime(const QString& text);
// The draw-time text under the wheel.
QString drawTimeText(const Ruror12ResultState& results, const QDateTime& now);
// The clock line: "yyyy-MM-dd HH:mm:ss".
QString clockText(const QDateTime& now);

}  // namespace wheel
}  // namespace tamvi::ruror12
