/*
 * Synthesizes short mono sounds in memory and packs them as 16-bit WAV data. The tone, glide, bell
 * and noise methods of Clip mix into one shared buffer through add, so layers may overlap and come
 * in any order. Finish comes last: it fades the ends, scales the mix and returns floats for
 * encodeWav, whose sampleRate should be the kRate the clip was built with.
 */
#include "sound_kit.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

// The multiplication shapes only the result, not the stored state. A state of zero would stay zero
// for good.
uint64_t Rng::next() {
  // xorshift64*
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 0x2545F4914F6CDD1Dull;
}

// Keeps the top 53 bits, as many as a double holds exactly, so the result reaches 0 but stays
// below 1.
double Rng::uniform() {
  return static_cast<double>(next() >> 11) / static_cast<double>(1ull << 53);
}

Clip::Clip(double seconds) : s_(static_cast<size_t>(seconds * kRate), 0.0) {}

// Samples outside the clip are dropped, so a tail running past the end is cut and the clip never
// grows.
void Clip::add(long index, double v) {
  if (index >= 0 && index < static_cast<long>(s_.size())) s_[static_cast<size_t>(index)] += v;
}

namespace {
// Phase counts cycles, not radians: 2.25 and 0.25 give the same value.
double wave(Clip::Wave w, double phase) {
  const double x = phase - std::floor(phase);
  switch (w) {
    case Clip::Wave::sine:
      return std::sin(2 * std::numbers::pi * x);
    case Clip::Wave::triangle:
      return 4 * std::abs(x - 0.5) - 1;
    case Clip::Wave::square:
      return x < 0.5 ? 0.7 : -0.7;
    case Clip::Wave::saw:
      return 2 * x - 1;
  }
  return 0;
}
}  // namespace

void Clip::tone(double at, double freq, double seconds, double amp, double decay, Wave w,
                double attack) {
  const long start = std::lround(at * kRate);
  const long n = std::lround(seconds * kRate);
  for (long i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Linear attack, exponential decay, then a 5 ms ramp down so that the cut at the end doesn't
    // click.
    const double env = std::min(1.0, t / attack) * std::exp(-t / decay) *
                       std::min(1.0, static_cast<double>(n - i) / (0.005 * kRate));
    add(start + i, amp * env * wave(w, freq * t));
  }
}

void Clip::glide(double at, double f0, double f1, double seconds, double amp, Wave w) {
  const long start = std::lround(at * kRate);
  const long n = std::lround(seconds * kRate);
  double phase = 0;
  for (long i = 0; i < n; ++i) {
    const double u = static_cast<double>(i) / static_cast<double>(n);
    const double f = f0 * std::pow(f1 / f0, u);
    // Phase is summed step by step because the pitch changes; f * t would bend it wrongly. From
    // 200 to 800 Hz, the halfway pitch is 400.
    phase += f / kRate;
    const double env = std::sin(std::numbers::pi * u);
    add(start + i, amp * env * wave(w, phase));
  }
}

void Clip::bell(double at, double freq, double amp, double decay) {
  static constexpr double ratios[] = {1.0, 2.0, 2.76, 5.4, 8.93};
  static constexpr double gains[] = {1.0, 0.55, 0.35, 0.2, 0.1};
  for (int i = 0; i < 5; ++i) {
    // Higher partials fade sooner: the fifth decays 4.2 times as fast as the first.
    tone(at, freq * ratios[i], decay * 5, amp * gains[i], decay / (1 + i * 0.8), Wave::sine, 0.002);
  }
}

void Clip::noise(double at, double seconds, double amp, double brightness, Rng& rng) {
  const long start = std::lround(at * kRate);
  const long n = std::lround(seconds * kRate);
  double low = 0;
  for (long i = 0; i < n; ++i) {
    const double white = rng.range(-1, 1);
    low += (white - low) * brightness;
    const double env = std::exp(-static_cast<double>(i) / (0.25 * static_cast<double>(n)));
    // Above 0.5 the low-passed part is subtracted, leaving the hiss; otherwise the rumble is kept.
    add(start + i, amp * env * (brightness > 0.5 ? white - low : low));
  }
}

std::vector<float> Clip::finish(double peak) {
  // 5 ms, capped at half the clip so the two fades can't overlap.
  const size_t fade = std::min<size_t>(s_.size() / 2, kRate / 200);
  for (size_t i = 0; i < fade; ++i) {
    const double g = static_cast<double>(i) / static_cast<double>(fade);
    s_[i] *= g;
    s_[s_.size() - 1 - i] *= g;
  }
  // The tiny floor avoids dividing by zero on a silent clip.
  double max = 1e-9;
  for (double v : s_) max = std::max(max, std::abs(v));
  std::vector<float> out(s_.size());
  for (size_t i = 0; i < s_.size(); ++i) out[i] = static_cast<float>(s_[i] / max * peak);
  return out;
}

QByteArray encodeWav(const std::vector<float>& samples, int sampleRate) {
  const auto dataBytes = static_cast<quint32>(samples.size() * 2);
  QByteArray out;
  auto u32 = [&out](quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
  };
  auto u16 = [&out](quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
  };
  out.append("RIFF");
  // The size excludes the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the data
  // header make 36.
  u32(36 + dataBytes);
  out.append("WAVEfmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<quint32>(sampleRate));
  u32(static_cast<quint32>(sampleRate * 2));
  u16(2);
  u16(16);
  out.append("data");
  u32(dataBytes);
  for (float v : samples) {
    // Clamping first keeps the value within 16 bits; full scale maps to 32767 either way.
    const auto s = static_cast<qint16>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    u16(static_cast<quint16>(s));
  }
  return out;
}

}  // namespace assetgen
