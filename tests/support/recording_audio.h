#pragma once

#include "core/services/audio/audio_backend.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace tamvi::test {

class RecordingAudioBackend;

// A player that keeps its state as a real one would (play starts it, stop stops it) and writes
// every call to its backend's log as "<name> <call> [argument]", e.g. "tap1 play assets/x.mp3".
class RecordingAudioPlayer final : public AudioPlayer {
 public:
  RecordingAudioPlayer(RecordingAudioBackend& backend, QString name, PlayerKind kind)
      : backend_(backend), name_(std::move(name)), kind_(kind) {}

  void play(const QString& assetPath) override;
  void stop() override;
  void resume() override;
  void setVolume(double volume) override;
  void setReleaseMode(ReleaseMode mode) override;
  ReleaseMode releaseMode() const override { return mode_; }
  PlaybackState state() const override { return state_; }

  // As if the track ended or something outside the controller paused or stopped it.
  void setState(PlaybackState state) { state_ = state; }
  // Makes the next calls named `call` ("play", "stop", ...) throw.
  void failOn(const QString& call) { failing_ << call; }

  const QString& name() const { return name_; }
  PlayerKind kind() const { return kind_; }
  QString source;  // the last asset played
  double volume = 1.0;

 private:
  void record(const QString& call, const QString& argument = {});

  RecordingAudioBackend& backend_;
  QString name_;
  PlayerKind kind_;
  PlaybackState state_ = PlaybackState::stopped;
  ReleaseMode mode_ = ReleaseMode::once;
  QStringList failing_;
};

// Names its players as the sound service makes them: tap0, tap1, tap2, music, celebration.
class RecordingAudioBackend final : public AudioBackend {
 public:
  void applyAudioContext() override;
  std::unique_ptr<AudioPlayer> createPlayer(PlayerKind kind) override;

  // The player made with this name, or null.
  RecordingAudioPlayer* player(const QString& name) const;
  // The log entries that start with `prefix` (all with an empty one).
  QStringList calls(const QString& prefix = {}) const;
  void clear() { log.clear(); }

  // The next `count` preparations fail in applyAudioContext.
  int failContexts = 0;
  int contextsApplied = 0;
  QStringList log;

 private:
  std::vector<RecordingAudioPlayer*> players_;  // owned by the sound service
  int taps_ = 0;
  int media_ = 0;
};

}  // namespace tamvi::test
