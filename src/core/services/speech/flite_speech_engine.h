#pragma once

#include "core/services/audio/pcm_player.h"
#include "core/services/speech/speech_engine.h"
#include "core/services/speech/speech_module.h"
#include "core/utils/clock.h"

#include <QObject>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>

namespace tamvi {

// Speech on flite with one voice (the speech module) and the sound module's sample player.
//
// A line is synthesised on a thread of its own (20 to 45 ms for a short line), then played; it
// counts as being spoken from speak() until its samples have played, or until its length and
// kPlaySlackMs have passed, so a sound server that never answers cannot hold the lines back.
// A line asked for while another is being spoken waits for it (the latest one wins); stop()
// drops the waiting line and lets the current one, a few words at most, end. Rate and pitch
// apply from the next line, volume at once. Only US English is spoken.
//
// Scales: rate r (0.5 natural) and pitch p (1 natural, 0.5 an octave down, 2 an octave up) go
// onto flite's duration stretch and mean F0 as Qt's flite plug-in set them, so the voice stays
// as it was: q = clamp(2 (r - 0.5), -1, 1); stretch = 1 - 2q below 0, 1 - q * 100/175 above;
// F0 = 100 + 80 * clamp(log2 p, -1, 1) Hz.
class FliteSpeechEngine final : public QObject, public SpeechEngine {
  Q_OBJECT

 public:
  static constexpr int kPlaySlackMs = 2000;
  // A synthesis that has not answered by then is given up (its line is dropped).
  static constexpr int kSynthesisTimeoutMs = 5000;

  // Runs on the synthesis thread; nullopt when no samples could be made.
  using Synthesiser =
      std::function<std::optional<SpokenSamples>(const QString&, float stretch, float f0)>;
  // Made at the first line that has samples to play; null: silent.
  using PlayerSource = std::function<std::unique_ptr<PcmPlayer>()>;

  FliteSpeechEngine(Clock& clock, PlayerSource players, Synthesiser synthesise = moduleVoice());
  ~FliteSpeechEngine() override;

  void setLanguage(const QString& bcp47) override;
  void setRate(double rate) override;
  void setVolume(double volume) override;
  void setPitch(double pitch) override;
  void speak(const QString& text) override;
  void stop() override;

  static float durationStretch(double rate);
  static float f0Mean(double pitch);
  // The speech module's voice; nullopt while the module cannot be loaded.
  static Synthesiser moduleVoice();

  bool isSpeaking() const { return busy_; }

 private:
  void next();
  void synthesised(quint64 line, std::optional<SpokenSamples> samples);
  void finish(quint64 line);

  Clock& clock_;
  PlayerSource players_;
  Synthesiser synthesise_;
  std::unique_ptr<PcmPlayer> player_;
  bool playerMade_ = false;
  std::unique_ptr<Timer> watch_;
  std::optional<QString> waiting_;
  quint64 line_ = 0;  // the line being spoken; a late answer for an earlier one is dropped
  bool busy_ = false;
  double rate_ = 0.5;
  double pitch_ = 1.0;
  double volume_ = 1.0;
  // Declared last, so destroyed first: its thread has ended before what it answers to goes.
  QThreadPool synthesis_;
};

}  // namespace tamvi
