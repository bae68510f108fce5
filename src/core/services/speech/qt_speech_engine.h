#pragma once

#include "core/services/speech/speech_engine.h"
#include "core/utils/clock.h"

#include <QObject>

#include <optional>

class QTextToSpeech;

namespace tamvi {

// Speech through Qt TextToSpeech (flite on Linux).
//
// The flite back end corrupts the heap when an utterance is cut short, either by stop(), by a
// new say() or by destroying the engine while it speaks. So this wrapper never does any of
// those: the one QTextToSpeech of the process is made on the first speak() and never destroyed
// (the engine maps every flite voice, several megabytes a terminal that never speaks should not
// carry; settings given before are kept until then); a text
// asked for while another is being spoken waits for it (the latest text wins); stop() drops
// the waiting text and lets the current one, a few words at most, finish. Settings given while
// it speaks are applied when it is done. The engine reports "speaking" a moment after say(),
// so an utterance counts as running from say() until the engine is ready again, or until
// kStartTimeoutMs pass without it ever starting.
//
// Scales: Qt's rate and pitch run from -1 to 1 with 0 natural. Rate r (0.5 natural) becomes
// 2 * (r - 0.5); pitch p (1 natural, 0.5 an octave down, 2 an octave up) becomes log2(p);
// volume is the same 0 to 1 on both. Values beyond Qt's range are clamped.
class QtSpeechEngine final : public QObject, public SpeechEngine {
  Q_OBJECT

 public:
  static constexpr int kStartTimeoutMs = 3000;

  explicit QtSpeechEngine(Clock& clock, QObject* parent = nullptr);

  void setLanguage(const QString& bcp47) override;
  void setRate(double rate) override;
  void setVolume(double volume) override;
  void setPitch(double pitch) override;
  void speak(const QString& text) override;
  void stop() override;

  static double toQtRate(double rate);
  static double toQtPitch(double pitch);

  bool isSpeaking() const;
  bool isAvailable() const;
  // Whether this engine has made the process's QTextToSpeech (its first speak() does).
  bool isLoaded() const { return tts_ != nullptr; }

 private:
  void load();
  void applyWhenIdle();
  void engineStateChanged(int state);

  QTextToSpeech* tts_ = nullptr;
  std::unique_ptr<Timer> startWatch_;
  bool busy_ = false;
  bool started_ = false;
  std::optional<QString> waiting_;
  std::optional<double> volume_;
  std::optional<double> rate_;
  std::optional<double> pitch_;
  std::optional<QString> language_;
};

}  // namespace tamvi
