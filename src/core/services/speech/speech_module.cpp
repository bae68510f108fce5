#include "core/services/speech/speech_module.h"

#include "core/utils/module_loader.h"

namespace tamvi {

// Loaded by the synthesis thread.
const SpeechModuleEntries* speechModule(QString* error) {
  return moduleEntries<SpeechModuleEntries>(QStringLiteral("tamvi_speech"), "tamvi_speech_module",
                                            error);
}

}  // namespace tamvi
