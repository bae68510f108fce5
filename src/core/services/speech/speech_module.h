#pragma once

#include <QByteArray>
#include <QString>

namespace tamvi {

// One spoken line: 16-bit mono samples at `sampleRate`.
struct SpokenSamples {
  QByteArray pcm;
  int sampleRate = 0;
};

// flite and the one voice that speaks are linked into a module of their own
// (core/utils/module_loader.h), loaded by the first line spoken: Qt's flite plug-in mapped every
// voice installed, 8 MB resident of which the voice it spoke with was 3.4.
struct SpeechModuleEntries {
  const char* voice;  // flite's name of it ("awb")
  // Speaks `text` into `out`: false when flite could not. One thread at a time; the first call
  // registers the voice. Slow (20 to 45 ms a short line): never on the screen's thread.
  bool (*synthesise)(const QString& text, float durationStretch, float f0Mean, SpokenSamples& out);
};

// The module's entries, loaded once (from any thread); null when the module cannot be loaded
// (`error` says why).
const SpeechModuleEntries* speechModule(QString* error = nullptr);

}  // namespace tamvi
