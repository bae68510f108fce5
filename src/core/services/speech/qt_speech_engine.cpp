/*
 * Collects text and settings until the engine is Ready, then hands them over from applyWhenIdle(),
 * the one place that changes the engine's settings or starts an utterance. The setters, speak(),
 * state changes and the start timer all lead there, so what was stored during an utterance goes
 * out after it.
 */
#include "core/services/speech/qt_speech_engine.h"

#include "core/utils/clock_provider.h"

#include <QLocale>
#include <QTextToSpeech>

#include <algorithm>
#include <cmath>

namespace tamvi {
namespace {

// Made once and kept to the end of the process (see the class comment).
QTextToSpeech& processEngine() {
  static QTextToSpeech* engine = new QTextToSpeech();
  return *engine;
}

}  // namespace

QtSpeechEngine::QtSpeechEngine(Clock& clock, QObject* parent) : QObject(parent) {
  startWatch_ = clock.createTimer([this] {
    // An utterance that never started is given up here, else busy_ would hold back every later
    // text.
    if (started_) return;
    busy_ = false;
    applyWhenIdle();
  });
}

void QtSpeechEngine::load() {
  if (tts_) return;
  tts_ = &processEngine();
  // With this wrapper as the context, the connection ends with it while the engine lives on.
  connect(tts_, &QTextToSpeech::stateChanged, this,
          [this](QTextToSpeech::State state) { engineStateChanged(state); });
}

void QtSpeechEngine::engineStateChanged(int state) {
  if (state == QTextToSpeech::Speaking) {
    started_ = true;
    startWatch_->stop();
  } else if (busy_ && started_ && state != QTextToSpeech::Paused) {
    busy_ = false;
  }
  applyWhenIdle();
}

double QtSpeechEngine::toQtRate(double rate) { return std::clamp(2.0 * (rate - 0.5), -1.0, 1.0); }

double QtSpeechEngine::toQtPitch(double pitch) {
  // Written as a negation so that NaN is caught along with zero and negatives.
  if (!(pitch > 0)) return -1.0;
  return std::clamp(std::log2(pitch), -1.0, 1.0);
}

bool QtSpeechEngine::isSpeaking() const {
  return busy_ || (tts_ && tts_->state() == QTextToSpeech::Speaking);
}
// Not loaded yet: nothing has failed.
bool QtSpeechEngine::isAvailable() const { return !tts_ || tts_->state() != QTextToSpeech::Error; }

void QtSpeechEngine::setLanguage(const QString& bcp47) {
  language_ = bcp47;
  applyWhenIdle();
}
void QtSpeechEngine::setRate(double rate) {
  rate_ = rate;
  applyWhenIdle();
}
void QtSpeechEngine::setVolume(double volume) {
  volume_ = volume;
  applyWhenIdle();
}
void QtSpeechEngine::setPitch(double pitch) {
  pitch_ = pitch;
  applyWhenIdle();
}

void QtSpeechEngine::speak(const QString& text) {
  if (text.trimmed().isEmpty()) return;  // nothing to say, and no utterance would ever start
  waiting_ = text;
  load();
  applyWhenIdle();
}

void QtSpeechEngine::stop() { waiting_.reset(); }

void QtSpeechEngine::applyWhenIdle() {
  if (!tts_ || busy_ || tts_->state() != QTextToSpeech::Ready) return;
  // Each exchange empties its slot, so a setting is sent once, and before the text it should apply
  // to.
  if (language_) tts_->setLocale(QLocale(*std::exchange(language_, std::nullopt)));
  if (rate_) tts_->setRate(toQtRate(*std::exchange(rate_, std::nullopt)));
  if (pitch_) tts_->setPitch(toQtPitch(*std::exchange(pitch_, std::nullopt)));
  if (volume_) tts_->setVolume(std::clamp(*std::exchange(volume_, std::nullopt), 0.0, 1.0));
  if (!waiting_) return;
  // Set before say(), so a state change reported from inside that call finds the utterance already
  // running.
  busy_ = true;
  started_ = false;
  startWatch_->start(kStartTimeoutMs);
  tts_->say(*std::exchange(waiting_, std::nullopt));
}

const Provider<SpeechEngine> speechEngineProvider{
    "speechEngine",
    [](ProviderRef& ref) { return std::make_unique<QtSpeechEngine>(ref.read(clockProvider)); }};

}  // namespace tamvi
