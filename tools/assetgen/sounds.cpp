// The terminal's sounds, synthesised: clicks and blips for the controls, chimes for the round's
// calls, loops for the spinning wheels and the falling coins, jingles for wins.
#include <cmath>

#include "generator.h"
#include "sound_kit.h"

namespace assetgen {
namespace {

using Wave = Clip::Wave;

// Equal-tempered pitch: twelve semitones double the frequency, so 0 gives 440 Hz, 12 gives 880 and
// -12 gives 220. Dividing by 12.0 keeps the fraction; an integer division would flatten every step
// inside an octave to the same pitch.
double note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

std::vector<float> click() {
  Clip c(0.07);
  // A fixed seed, so the noise burst comes out the same on every run.
  Rng rng(1);
  c.noise(0, 0.012, 0.6, 0.9, rng);
  c.tone(0, 2200, 0.05, 0.5, 0.012);
  c.tone(0, 3300, 0.03, 0.2, 0.008);
  return c.finish(0.8);
}

std::vector<float> loginChik() {
  Clip c(0.22);
  Rng rng(2);
  c.noise(0, 0.01, 0.6, 0.9, rng);
  c.tone(0, 1800, 0.06, 0.4, 0.015);
  // The second hit shares its 0.05 s start with the tone and bell below, so the three are heard as
  // one brighter answer to the first.
  c.noise(0.05, 0.012, 0.5, 0.9, rng);
  c.tone(0.05, 2700, 0.16, 0.35, 0.05);
  c.bell(0.05, note(27), 0.12, 0.06);
  return c.finish(0.8);
}

std::vector<float> numSelect() {
  Clip c(0.16);
  // Rises exactly one octave, where unselect() glides downwards, so the two actions can be told
  // apart by ear.
  c.glide(0, 700, 1400, 0.08, 0.5, Wave::triangle);
  c.bell(0.04, note(24), 0.25, 0.05);
  return c.finish(0.75);
}

std::vector<float> unselect() {
  Clip c(0.16);
  c.glide(0, 900, 420, 0.12, 0.6, Wave::triangle);
  return c.finish(0.7);
}

std::vector<float> tabTick() {
  Clip c(0.1);
  Rng rng(3);
  c.noise(0, 0.015, 0.4, 0.3, rng);
  c.tone(0, 880, 0.08, 0.6, 0.02, Wave::sine);
  c.tone(0, 1320, 0.05, 0.25, 0.012);
  return c.finish(0.75);
}

std::vector<float> wheelBeep() {
  Clip c(0.5);
  c.tone(0, 1046.5, 0.45, 0.5, 0.14, Wave::square, 0.003);
  // One octave above the beep. A square wave holds only odd harmonics, so this sine adds the
  // missing second one.
  c.tone(0, 2093, 0.3, 0.15, 0.08);
  return c.finish(0.7);
}

// Climbs a major arpeggio over two octaves, one note every 0.09 s, the last at 0.54 s. `seconds`
// must be above 0.7, or the closing chord has no length left.
std::vector<float> winFanfare(double seconds, int root) {
  Clip c(seconds);
  const int steps[] = {0, 4, 7, 12, 16, 19, 24};
  for (int i = 0; i < 7; ++i) {
    c.bell(i * 0.09, note(root + steps[i]), 0.3, 0.35);
    c.tone(i * 0.09, note(root + steps[i]), 0.3, 0.15, 0.12, Wave::triangle);
  }
  // A held chord to finish.
  for (int s : {0, 4, 7, 12})
    c.tone(0.66, note(root + s), seconds - 0.7, 0.18, 0.5, Wave::triangle);
  return c.finish(0.85);
}

// Three falling notes and a low gong: betting is closed.
std::vector<float> closingCall(int root) {
  Clip c(1.6);
  const int steps[] = {7, 4, 0};
  for (int i = 0; i < 3; ++i) c.bell(i * 0.22, note(root + steps[i]), 0.35, 0.4);
  c.bell(0.7, note(root - 12), 0.4, 0.7);
  // A sine an octave below the bell gives the gong its body; 0.7 + 0.9 ends it exactly at the
  // clip's 1.6 s.
  c.tone(0.7, note(root - 24), 0.9, 0.3, 0.4);
  return c.finish(0.85);
}

// Three rising notes and a bright chord: place your bets.
std::vector<float> openingCall(int root) {
  Clip c(1.5);
  const int steps[] = {0, 4, 7};
  for (int i = 0; i < 3; ++i) c.bell(i * 0.16, note(root + steps[i]), 0.35, 0.3);
  for (int s : {0, 4, 7, 12}) c.bell(0.52, note(root + s + 12), 0.2, 0.5);
  return c.finish(0.85);
}

// A loop for a spinning wheel: a ratchet that ticks on the beat over a bass figure. Whole bars,
// so that it loops without a seam.
std::vector<float> wheelLoop(int root, double tempo, uint64_t seed, bool minor) {
  // Seconds per beat, so `tempo` must be positive. At 120 a beat is 0.5 s and the four bars last 8
  // s.
  const double beat = 60.0 / tempo;
  const int bars = 4;
  Clip c(bars * 4 * beat);
  Rng rng(seed);
  const int third = minor ? 3 : 4;
  // One bar of eighth notes in semitones above the bass root. In minor it reads 0, 7, 12, 7, 0,
  // 15, 7, 3.
  const int figure[] = {0, 7, 12, 7, 0, third + 12, 7, third};
  for (int i = 0; i < bars * 8; ++i) {
    const double t = i * beat / 2;
    c.noise(t, 0.02, 0.35, 0.85, rng);
    c.tone(t, 3000 + 200 * (i % 2), 0.02, 0.12, 0.006);
    // Each note lasts one eighth, so the final one ends exactly where the clip does.
    c.tone(t, note(root - 24 + figure[i % 8]), beat / 2, 0.35, beat * 0.3, Wave::triangle);
  }
  for (int bar = 0; bar < bars; ++bar) {
    c.bell(bar * 4 * beat, note(root + (bar % 2 == 0 ? 12 : 12 + third)), 0.12, 0.4);
  }
  return c.finish(0.7);
}

std::vector<float> coinsLoop() {
  Clip c(3.0);
  Rng rng(77);
  for (int i = 0; i < 40; ++i) {
    const double t = rng.range(0, 2.85);
    const double f = rng.range(2400, 4200);
    // Time, pitch and noise share one generator, so reordering these calls or adding a draw
    // changes the coins that follow.
    c.noise(t, 0.01, 0.25, 0.9, rng);
    c.tone(t, f, 0.25, 0.3, 0.06);
    // 1.48 is not a whole-number ratio, so the second partial sounds metallic instead of blending
    // into a harmonic.
    c.tone(t, f * 1.48, 0.2, 0.15, 0.04);
  }
  return c.finish(0.7);
}

const Register sounds([](Writer& w) {
  constexpr int rate = Clip::kRate;
  w.sound("assets/sound/click_sound.wav", click(), rate);
  w.sound("assets/sound/win_sound.wav", winFanfare(1.8, 3), rate);
  w.sound("assets/sound/login_chik.mp3", loginChik(), rate);
  w.sound("assets/sound/num_select.mp3", numSelect(), rate);
  w.sound("assets/sound/Unselect.mp3", unselect(), rate);
  w.sound("assets/sound/triple_tab_sound_1.mp3", tabTick(), rate);
  w.sound("assets/sound/no_more_bet_please.mp3", closingCall(3), rate);
  w.sound("assets/sound/wheel_beep_sound.mpeg", wheelBeep(), rate);
  w.sound("assets/sound/coin_falling_sound1.mpeg", coinsLoop(), rate);
  w.sound("assets/sound/rerura_zodaru_wheel_sound.mpeg", wheelLoop(0, 132, 10, true), rate);
  w.sound("assets/sound/ruror_12_wheel_sound.mpeg", wheelLoop(-2, 120, 11, false), rate);
  w.sound("assets/sound/quorlo/wheel_running.mp3", wheelLoop(-5, 126, 12, true), rate);
  // This set's two calls and its win jingle share root -2, about 392 Hz, so they stay in one key;
  // change them together.
  w.sound("assets/sound/quorlo/place_your_bets.mp3", openingCall(-2), rate);
  w.sound("assets/sound/quorlo/no_more_bet_please.mp3", closingCall(-2), rate);
  w.sound("assets/sound/quorlo/winaudio.mp3", winFanfare(2.6, -2), rate);
});

}  // namespace
}  // namespace assetgen
