#pragma once

#include <functional>

namespace tamvi::sio {

// Reconnection delays: the base delay doubled per attempt, spread by a random factor so that many
// terminals do not return to a restarted server in the same instant, and capped.
class Backoff final {
 public:
  // `random` yields values in [0, 1); empty uses the system generator.
  Backoff(int baseMs, int maxMs, double randomizationFactor, std::function<double()> random = {});

  // The wait before the next attempt; counts the attempt.
  int next();
  void reset() { attempts_ = 0; }
  int attempts() const { return attempts_; }

 private:
  int baseMs_;
  int maxMs_;
  double factor_;
  std::function<double()> random_;
  int attempts_ = 0;
};

}  // namespace tamvi::sio
