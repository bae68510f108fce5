/*
 * Keeps speech requests in two lists: `log` takes every call, `spoken` only the texts whose
 * speak() did not throw. The two failure switches are independent and act after the call has been
 * logged.
 */
#pragma once

#include "core/services/speech/speech_engine.h"

#include <QStringList>

#include <stdexcept>

namespace tamvi::test {

// Writes every call as "<call> [argument]" ("speak Bets Cleared", "volume 0", "stop").
class RecordingSpeechEngine final : public SpeechEngine {
 public:
  void setLanguage(const QString& bcp47) override { record("language " + bcp47); }
  void setRate(double rate) override { record("rate " + QString::number(rate)); }
  void setVolume(double volume) override { record("volume " + QString::number(volume)); }
  void setPitch(double pitch) override { record("pitch " + QString::number(pitch)); }
  void speak(const QString& text) override {
    record("speak " + text);
    // Reached only when record() did not throw, so with failAll the text is in `log` but not here.
    spoken << text;
  }
  void stop() override {
    record("stop");
    if (failStop) throw std::runtime_error("engine refused to stop");
  }

  // Take spoken.size() before an action and pass it as `from` to get just the texts added since.
  QStringList spokenSince(qsizetype from) const { return spoken.mid(from); }

  QStringList log;
  QStringList spoken;
  bool failStop = false;
  bool failAll = false;  // every call but stop throws after recording

 private:
  void record(const QString& entry) {
    log << entry;
    // stop() is exempt, so a test can break speaking and still let the engine stop; failStop
    // covers the other case.
    if (failAll && entry != "stop") throw std::runtime_error("no speech engine");
  }
};

}  // namespace tamvi::test
