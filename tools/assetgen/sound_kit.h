#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace assetgen {

// A small seeded generator, so that every build makes the same art and the same sounds.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint64_t next();
  double uniform();  // [0, 1)
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

 private:
  uint64_t state_;
};

// Mono clips built by adding voices at given times.
class Clip {
 public:
  static constexpr int kRate = 44100;
  explicit Clip(double seconds);

  enum class Wave { sine, triangle, square, saw };
  // A note with an exponential decay after a short attack; `decay` is the time to fall to 1/e.
  void tone(double at, double freq, double seconds, double amp, double decay,
            Wave wave = Wave::sine, double attack = 0.004);
  // A frequency sweep (exponential glide).
  void glide(double at, double f0, double f1, double seconds, double amp, Wave wave = Wave::sine);
  // A bell: inharmonic partials that ring out.
  void bell(double at, double freq, double amp, double decay);
  // A burst of filtered noise (a click, a tick, a coin's hit).
  void noise(double at, double seconds, double amp, double brightness, Rng& rng);
  // Fades both ends by a few milliseconds and scales the peak to `peak`.
  std::vector<float> finish(double peak = 0.85);

 private:
  void add(long index, double v);
  std::vector<double> s_;
};

QByteArray encodeWav(const std::vector<float>& samples, int sampleRate);

}  // namespace assetgen
