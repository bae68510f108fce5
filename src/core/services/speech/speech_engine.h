#pragma once

#include "core/state/provider.h"

#include <QString>

namespace tamvi {

// A text-to-speech engine, on the scales the announcements are written for: rate 0 to 1 with
// 0.5 the natural pace, pitch 0.5 to 2 with 1 the natural voice, volume 0 to 1. Calls may throw.
class SpeechEngine {
 public:
  virtual ~SpeechEngine() = default;
  virtual void setLanguage(const QString& bcp47) = 0;
  virtual void setRate(double rate) = 0;
  virtual void setVolume(double volume) = 0;
  virtual void setPitch(double pitch) = 0;
  virtual void speak(const QString& text) = 0;
  virtual void stop() = 0;
};

// flite through the speech module by default; tests put a recording engine in its place.
extern const Provider<SpeechEngine> speechEngineProvider;

}  // namespace tamvi
