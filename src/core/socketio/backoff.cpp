/*
 * Turns the number of attempts so far into the next reconnection delay, with random spread and a
 * cap.
 */
#include "core/socketio/backoff.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace tamvi::sio {

// A negative base counts as 0, and a cap below the base is raised to it.
Backoff::Backoff(int baseMs, int maxMs, double randomizationFactor, std::function<double()> random)
    : baseMs_(std::max(0, baseMs)),
      maxMs_(std::max(std::max(0, baseMs), maxMs)),
      factor_(std::clamp(randomizationFactor, 0.0, 1.0)),
      random_(std::move(random)) {
  if (!random_) random_ = [] { return QRandomGenerator::global()->generateDouble(); };
}

int Backoff::next() {
  // 2^31 ms is far beyond any cap, so the exponent can stop growing there
  const int exponent = std::min(attempts_, 31);
  ++attempts_;
  double ms = static_cast<double>(baseMs_) * std::pow(2.0, exponent);
  if (factor_ > 0) {
    const double r = std::clamp(random_(), 0.0, 1.0);
    // With base 1000 and factor 0.5, the third call spreads 4000 ms over 2000 to 6000 ms; the cap
    // comes afterwards, so the spread cannot exceed it.
    ms *= 1.0 + factor_ * (2.0 * r - 1.0);
  }
  return static_cast<int>(std::clamp(ms, 0.0, static_cast<double>(maxMs_)));
}

}  // namespace tamvi::sio
