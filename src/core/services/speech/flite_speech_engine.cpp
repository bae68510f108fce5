/*
 * Passes each line of text through three stages: speak() stores it, next() hands it to a pool
 * thread, and synthesised() plays the answer back on the engine's own thread. finish() closes the
 * line and calls next() for whatever waits by then. busy_ admits one line at a time, and the
 * number in line_ ties answers, player callbacks and the timer to the line they belong to. Rate
 * and pitch are copied when a line starts, so the pool thread never reads the members.
 */
#include "core/services/speech/flite_speech_engine.h"

#include "core/utils/clock_provider.h"

#include <QLoggingCategory>
#include <QMetaObject>

#include <algorithm>
#include <cmath>

namespace tamvi {
namespace {

Q_LOGGING_CATEGORY(lcVoice, "tamvi.speech.voice")

}  // namespace

FliteSpeechEngine::FliteSpeechEngine(Clock& clock, PlayerSource players, Synthesiser synthesise)
    : clock_(clock), players_(std::move(players)), synthesise_(std::move(synthesise)) {
  synthesis_.setMaxThreadCount(1);  // flite is not reentrant
  // One timer guards synthesis first and playback after it; running out in either ends the current
  // line.
  watch_ = clock_.createTimer([this] {
    qCDebug(lcVoice) << "line given up";
    if (player_) player_->stop();
    finish(line_);
  });
}

FliteSpeechEngine::~FliteSpeechEngine() {
  // waitForDone() blocks until a running synthesis has returned, so the worker cannot post to an
  // object that is gone.
  watch_->stop();
  synthesis_.waitForDone();
}

float FliteSpeechEngine::durationStretch(double rate) {
  // Rate 0.25 gives q = -0.5 and stretch 2; rate 0.75 gives q = 0.5 and stretch of about 0.71.
  const double q = std::clamp(2.0 * (rate - 0.5), -1.0, 1.0);
  double stretch = 1.0;
  if (q < 0) stretch -= 2.0 * q;
  if (q > 0) stretch -= q * (100.0 / 175.0);
  return static_cast<float>(stretch);
}

float FliteSpeechEngine::f0Mean(double pitch) {
  // log2 has no value at zero or below, so such a pitch counts as the lowest: 20 Hz.
  const double p = pitch > 0 ? std::clamp(std::log2(pitch), -1.0, 1.0) : -1.0;
  return static_cast<float>(100.0 + 80.0 * p);
}

FliteSpeechEngine::Synthesiser FliteSpeechEngine::moduleVoice() {
  return [](const QString& text, float stretch, float f0) -> std::optional<SpokenSamples> {
    QString error;
    const SpeechModuleEntries* module = speechModule(&error);
    if (!module) {
      qCDebug(lcVoice).noquote() << "no speech module:" << error;
      return std::nullopt;
    }
    SpokenSamples samples;
    if (!module->synthesise(text, stretch, f0, samples)) return std::nullopt;
    return samples;
  };
}

// Only US English has a voice here; the language the terminal asks for is that one.
void FliteSpeechEngine::setLanguage(const QString&) {}
void FliteSpeechEngine::setRate(double rate) { rate_ = rate; }
void FliteSpeechEngine::setPitch(double pitch) { pitch_ = pitch; }
void FliteSpeechEngine::setVolume(double volume) {
  volume_ = std::clamp(volume, 0.0, 1.0);
  if (player_) player_->setVolume(volume_);  // may throw: TtsService takes it
}

void FliteSpeechEngine::speak(const QString& text) {
  if (text.trimmed().isEmpty()) return;  // nothing to say
  // Replaces a text still waiting: of three quick calls on an idle engine, the first and third are
  // spoken.
  waiting_ = text;
  next();
}

void FliteSpeechEngine::stop() { waiting_.reset(); }

void FliteSpeechEngine::next() {
  if (busy_ || !waiting_) return;
  busy_ = true;
  const quint64 line = ++line_;
  watch_->start(kSynthesisTimeoutMs);
  synthesis_.start([this, line, text = *std::exchange(waiting_, std::nullopt),
                    stretch = durationStretch(rate_), f0 = f0Mean(pitch_),
                    synthesise = synthesise_] {
    std::optional<SpokenSamples> samples;
    try {
      samples = synthesise(text, stretch, f0);
    } catch (...) {
      samples.reset();  // a failed line is a silent one
    }
    // Queued, so the members are touched on this object's thread and not on the worker's.
    QMetaObject::invokeMethod(
        this, [this, line, samples = std::move(samples)] { synthesised(line, samples); },
        Qt::QueuedConnection);
  });
}

void FliteSpeechEngine::synthesised(quint64 line, std::optional<SpokenSamples> samples) {
  if (line != line_ || !busy_) return;
  if (!samples || samples->pcm.isEmpty() || samples->sampleRate <= 0) return finish(line);
  // Marked before the attempt, so a player that fails to load is not tried again for each line.
  if (!playerMade_) {
    playerMade_ = true;
    try {
      if (players_) player_ = players_();
    } catch (...) {
      player_.reset();
    }
  }
  if (!player_) return finish(line);
  // Two bytes a sample: 32000 bytes at 16000 Hz last 1000 ms, so the timer gets 3000.
  const qint64 lengthMs = qint64(samples->pcm.size() / 2) * 1000 / samples->sampleRate;
  watch_->start(int(lengthMs) + kPlaySlackMs);
  try {
    player_->setVolume(volume_);
    player_->play(samples->pcm, samples->sampleRate, [this, line] { finish(line); });
  } catch (...) {
    finish(line);
  }
}

void FliteSpeechEngine::finish(quint64 line) {
  // The player and the timer may both report the same line; the second report is ignored.
  if (line != line_ || !busy_) return;
  watch_->stop();
  busy_ = false;
  next();
}

const Provider<SpeechEngine> speechEngineProvider{
    "speechEngine", [](ProviderRef& ref) -> std::unique_ptr<SpeechEngine> {
      // The sound module is loaded by the first line that plays, not by the engine's making.
      return std::make_unique<FliteSpeechEngine>(ref.read(clockProvider), &loadPcmPlayer);
    }};

}  // namespace tamvi
