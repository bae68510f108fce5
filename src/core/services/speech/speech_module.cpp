#include "core/services/speech/speech_module.h"

#include "core/utils/module_loader.h"

namespace tamvi {

const SpeechModuleEntries* speechModule(QString* error) {
  using Entries = const SpeechModuleEntries* (*)();
  // Loaded by the synthesis thread: a static's first use is safe from any thread.
  static QString loadError;
  static const SpeechModuleEntries* const entries = [] {
    const auto entry = reinterpret_cast<Entries>(
        moduleEntry(QStringLiteral("tamvi_speech"), "tamvi_speech_module", &loadError));
    return entry ? entry() : nullptr;
  }();
  if (!entries && error) *error = loadError;
  return entries;
}

}  // namespace tamvi
