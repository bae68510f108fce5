#pragma once

#include "core/services/speech/speech_engine.h"
#include "core/state/provider.h"

#include <QString>

namespace tamvi {

// Speaks short announcements in US English; muted while the terminal is away. Only stop()
// reports a failure of the engine; everything else is silent about it.
class TtsService final {
 public:
  static constexpr double kRate = 0.5;
  static constexpr double kPitch = 1.0;

  explicit TtsService(SpeechEngine& engine);

  void speak(const QString& text);
  void stop();  // may throw what the engine throws
  void mute();
  void unmute();
  bool isMuted() const { return muted_; }

 private:
  SpeechEngine& engine_;
  bool muted_ = false;
};

inline const Provider<TtsService> ttsServiceProvider{
    "ttsService",
    [](ProviderRef& ref) { return std::make_unique<TtsService>(ref.read(speechEngineProvider)); }};

}  // namespace tamvi
