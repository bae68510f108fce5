#include "core/services/speech/tts_service.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcSpeech, "tamvi.speech")

namespace tamvi {
namespace {

template <typename F>
void quietly(const char* what, F&& step) {
  try {
    step();
  } catch (const std::exception& error) {
    qCDebug(lcSpeech) << what << "failed:" << error.what();
  } catch (...) {
    qCDebug(lcSpeech) << what << "failed";
  }
}

}  // namespace

TtsService::TtsService(SpeechEngine& engine) : engine_(engine) {
  // Each setting on its own: one the engine refuses must not cost the others.
  quietly("language", [this] { engine_.setLanguage(QStringLiteral("en-US")); });
  quietly("rate", [this] { engine_.setRate(kRate); });
  quietly("volume", [this] { engine_.setVolume(1.0); });
  quietly("pitch", [this] { engine_.setPitch(kPitch); });
}

void TtsService::speak(const QString& text) {
  if (muted_) return;
  quietly("speak", [&] { engine_.speak(text); });
}

void TtsService::stop() { engine_.stop(); }

void TtsService::mute() {
  muted_ = true;
  quietly("mute", [this] { engine_.setVolume(0.0); });
  quietly("stop", [this] { stop(); });
}

void TtsService::unmute() {
  muted_ = false;
  quietly("unmute", [this] { engine_.setVolume(1.0); });
}

}  // namespace tamvi
