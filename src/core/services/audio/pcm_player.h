#pragma once

#include <QByteArray>

#include <functional>
#include <memory>

namespace tamvi {

// Plays samples made at run time (spoken lines), one set at a time.
class PcmPlayer {
 public:
  virtual ~PcmPlayer() = default;
  // Plays 16-bit mono `pcm` once, in place of what is playing; `done` is told once, on this
  // thread, when it has played or cannot play (never after stop() or the player's end).
  virtual void play(const QByteArray& pcm, int sampleRate, std::function<void()> done) = 0;
  virtual void stop() = 0;
  virtual void setVolume(double volume) = 0;  // 0 to 1, at once
};

// A player on a QAudioSink from the sound module (core/services/audio/sound_module.h), loaded by
// this call; null when the module cannot be loaded.
std::unique_ptr<PcmPlayer> loadPcmPlayer();

}  // namespace tamvi
