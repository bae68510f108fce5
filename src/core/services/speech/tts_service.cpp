/*
 * Puts a mute switch in front of the engine and wraps its calls in attempt(), apart from the one
 * in stop(), which lets a failure through to the caller.
 */
#include "core/services/speech/tts_service.h"

#include "core/utils/attempt.h"

Q_LOGGING_CATEGORY(lcSpeech, "tamvi.speech")

namespace tamvi {

TtsService::TtsService(SpeechEngine& engine) : engine_(engine) {
  // Each setting on its own: one the engine refuses must not cost the others.
  attempt(lcSpeech(), "language", [this] { engine_.setLanguage(QStringLiteral("en-US")); });
  attempt(lcSpeech(), "rate", [this] { engine_.setRate(kRate); });
  attempt(lcSpeech(), "volume", [this] { engine_.setVolume(1.0); });
  attempt(lcSpeech(), "pitch", [this] { engine_.setPitch(kPitch); });
}

void TtsService::speak(const QString& text) {
  if (muted_) return;
  attempt(lcSpeech(), "speak", [&] { engine_.speak(text); });
}

void TtsService::stop() { engine_.stop(); }

void TtsService::mute() {
  // Set first, so speak() turns new text away even if the engine refuses the two calls below.
  muted_ = true;
  attempt(lcSpeech(), "mute", [this] { engine_.setVolume(0.0); });
  attempt(lcSpeech(), "stop", [this] { stop(); });
}

void TtsService::unmute() {
  muted_ = false;
  attempt(lcSpeech(), "unmute", [this] { engine_.setVolume(1.0); });
}

}  // namespace tamvi
