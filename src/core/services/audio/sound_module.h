#pragma once

#include "core/services/audio/audio_backend.h"

#include <QString>

#include <memory>

namespace tamvi {

// Qt Multimedia and what it maps (the sound server's client, libsndfile and its codecs, twelve
// libraries) are linked into a module of their own, loaded by the first use of sound instead of
// at start-up, which the first frame would wait for (core/utils/module_loader.h). The module
// gives a QtAudioBackend. Null when it cannot be loaded, with the reason in `error`.
std::unique_ptr<AudioBackend> loadSoundModule(QString* error = nullptr);

}  // namespace tamvi
