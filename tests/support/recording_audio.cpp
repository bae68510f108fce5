/*
 * Stands in for the audio layer by logging instead of playing. The players write to their
 * backend's one log, so calls of different players keep their relative order. Each player call
 * logs first, may then throw as scripted, and changes the player's state only if it did not throw.
 */
#include "support/recording_audio.h"

#include <stdexcept>

namespace tamvi::test {

void RecordingAudioPlayer::record(const QString& call, const QString& argument) {
  // Logged before the throw, so a failed call still shows in the log. A name given to failOn()
  // stays in the list and fails every later call too.
  backend_.log << (argument.isEmpty() ? name_ + ' ' + call : name_ + ' ' + call + ' ' + argument);
  if (failing_.contains(call)) throw std::runtime_error("scripted failure");
}

void RecordingAudioPlayer::play(const QString& assetPath) {
  record("play", assetPath);
  source = assetPath;
  state_ = PlaybackState::playing;
}

void RecordingAudioPlayer::stop() {
  record("stop");
  state_ = PlaybackState::stopped;
}

void RecordingAudioPlayer::resume() {
  record("resume");
  // Only a paused player starts again; on a stopped one the call is logged and the state stays
  // stopped.
  if (state_ == PlaybackState::paused) state_ = PlaybackState::playing;
}

void RecordingAudioPlayer::setVolume(double v) {
  record("volume", QString::number(v));
  volume = v;
}

void RecordingAudioPlayer::setReleaseMode(ReleaseMode mode) {
  record("mode", mode == ReleaseMode::loop ? "loop" : "once");
  mode_ = mode;
}

void RecordingAudioBackend::applyAudioContext() {
  log << "context";
  if (failContexts > 0) {
    // Counts down before throwing: with failContexts at 2, two calls fail and the third raises
    // contextsApplied.
    --failContexts;
    throw std::runtime_error("no audio context");
  }
  ++contextsApplied;
}

std::unique_ptr<AudioPlayer> RecordingAudioBackend::createPlayer(PlayerKind kind) {
  QString name;
  if (kind == PlayerKind::tap) {
    name = QStringLiteral("tap%1").arg(taps_++);
  } else {
    // The first player that is not a tap becomes the music; every later one is named celebration.
    name = media_++ == 0 ? QStringLiteral("music") : QStringLiteral("celebration");
  }
  log << "create " + name;
  auto player = std::make_unique<RecordingAudioPlayer>(*this, name, kind);
  // The caller owns the player; the backend keeps a plain pointer for lookup by name.
  players_.push_back(player.get());
  return player;
}

RecordingAudioPlayer* RecordingAudioBackend::player(const QString& name) const {
  for (RecordingAudioPlayer* p : players_) {
    if (p->name() == name) return p;
  }
  return nullptr;
}

QStringList RecordingAudioBackend::calls(const QString& prefix) const {
  QStringList out;
  for (const QString& entry : log) {
    // A plain text match: "tap1" would also find entries of "tap10", while "create tap1" starts
    // with "create" and is not found.
    if (entry.startsWith(prefix)) out << entry;
  }
  return out;
}

}  // namespace tamvi::test
