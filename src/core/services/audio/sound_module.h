#pragma once

#include "core/services/audio/audio_backend.h"

#include <QString>

#include <memory>

namespace tamvi {

// Qt Multimedia and what it maps (the sound server's client, libsndfile and its codecs, twelve
// libraries) are linked into a module of their own, loaded by the first use of sound instead of
// at start-up, which the first frame would wait for. The module sits beside the program (or in
// the build's module folder) and gives a QtAudioBackend. Null when it cannot be loaded.
std::unique_ptr<AudioBackend> loadSoundModule();

// Where loadSoundModule looks for the module, in turn.
QStringList soundModulePaths();

}  // namespace tamvi
