#pragma once

#include "core/state/provider.h"

#include <QString>

#include <memory>

namespace tamvi {

// How a player plays: low-latency taps or a full media player (music, loops).
enum class PlayerKind { tap, media };
enum class ReleaseMode { once, loop };
enum class PlaybackState { stopped, playing, paused };

// One sound player. Any call may throw; the controller swallows what it throws.
class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;
  // Plays the asset at `assetPath` ("assets/...") from its start.
  virtual void play(const QString& assetPath) = 0;
  virtual void stop() = 0;
  virtual void resume() = 0;
  virtual void setVolume(double volume) = 0;  // 0 to 1
  virtual void setReleaseMode(ReleaseMode mode) = 0;
  virtual ReleaseMode releaseMode() const = 0;
  virtual PlaybackState state() const = 0;
};

// Makes the players and sets the process's audio context. May throw.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void applyAudioContext() = 0;
  virtual std::unique_ptr<AudioPlayer> createPlayer(PlayerKind kind) = 0;
};

// Qt Multimedia by default; tests put a recording backend in its place.
extern const Provider<AudioBackend> audioBackendProvider;

}  // namespace tamvi
