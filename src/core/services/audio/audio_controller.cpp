/*
 * Plays the terminal's sounds through players it makes on first use and keeps from then on. The
 * play methods return early while paused, then call init(), which fills in whichever players are
 * still missing. Music goes through one timer: playSpinMusic() stops the old track, and
 * startMusic() runs when the rest is over. The current music path is shared state: it stops a
 * playing track from being restarted, and tells resumeAudio() whether a loop is still wanted.
 */
#include "core/services/audio/audio_controller.h"

#include "core/utils/attempt.h"

Q_LOGGING_CATEGORY(lcAudio, "tamvi.audio")

namespace tamvi {

// Only the timer is made here, so musicStart_ can be used without a null check, unlike the
// players.
AudioController::AudioController(Clock& clock, AudioBackend& backend)
    : clock_(clock), backend_(backend) {
  musicStart_ = clock_.createTimer();
}

bool AudioController::init() {
  if (prepared_) return true;
  const bool ok = attempt(lcAudio(), "audio preparation", [this] {
    backend_.applyAudioContext();
    for (auto& tap : taps_) {
      if (!tap) tap = backend_.createPlayer(PlayerKind::tap);
    }
    if (!music_) music_ = backend_.createPlayer(PlayerKind::media);
    if (!celebration_) celebration_ = backend_.createPlayer(PlayerKind::media);
    // The null checks wait until every player has been asked for, so one missing tap player does
    // not keep the music and celebration players from being made.
    for (const auto& tap : taps_) {
      if (!tap) throw std::runtime_error("no tap player");
    }
    if (!music_ || !celebration_) throw std::runtime_error("no media player");
  });
  // Players made before a failure are kept; the next call makes the rest.
  prepared_ = ok;
  return ok;
}

void AudioController::playTapSound(const QString& path, std::optional<int> durationMs) {
  if (paused_) return;
  init();
  const int i = nextTap_;
  // Moves on before the player is checked, so an empty slot costs one tap and the next tap tries
  // another: 0, 1, 2, then (2 + 1) % 3 = 0.
  nextTap_ = (i + 1) % kTapPlayers;
  AudioPlayer* player = taps_[i].get();
  if (player == nullptr) return;
  // A stop still pending from this player's previous clip would cut the new one short.
  if (tapStopTimers_[i]) tapStopTimers_[i]->stop();
  attempt(lcAudio(), "tap sound", [&] {
    player->stop();
    player->play(path);
    if (durationMs) {
      if (!tapStopTimers_[i]) {
        tapStopTimers_[i] = clock_.createTimer([this, i] {
          if (taps_[i]) attempt(lcAudio(), "tap stop", [&] { taps_[i]->stop(); });
        });
      }
      tapStopTimers_[i]->start(*durationMs);
    }
  });
}

void AudioController::playSpinMusic(const QString& path, bool loop) {
  if (paused_) return;
  if (music_ && currentMusicPath_ == path) {
    bool playing = false;
    // If the state cannot be read, playing stays false and the track is started afresh.
    attempt(lcAudio(), "music state", [&] { playing = music_->state() == PlaybackState::playing; });
    if (playing) return;
  }
  init();
  // Recorded before the player is checked, so currentMusicPath() names the wanted track even when
  // there is no music player.
  currentMusicPath_ = path;
  if (!music_) return;
  if (!attempt(lcAudio(), "music stop", [this] { music_->stop(); })) return;
  // The track starts after a short rest; a stop or a newer track in between wins over it.
  musicStart_->setCallback([this, path, loop] { startMusic(path, loop); });
  musicStart_->start(kMusicRestartDelayMs);
}

void AudioController::startMusic(const QString& path, bool loop) {
  if (!music_) return;
  attempt(lcAudio(), "music", [&] {
    music_->setReleaseMode(loop ? ReleaseMode::loop : ReleaseMode::once);
    music_->play(path);
    // A pause during the rest keeps the track silent until the resume.
    music_->setVolume(paused_ ? 0.0 : 1.0);
  });
}

void AudioController::playCelebrationSound() {
  if (paused_) return;
  init();
  if (!celebration_) return;
  attempt(lcAudio(), "celebration", [this] {
    celebration_->stop();
    celebration_->setReleaseMode(ReleaseMode::loop);
    celebration_->play(kCelebrationPath);
  });
}

void AudioController::stopCelebrationSound() {
  if (celebration_) attempt(lcAudio(), "celebration stop", [this] { celebration_->stop(); });
}

void AudioController::stopSpinMusic() {
  currentMusicPath_.reset();
  // Without this, a track still in its rest would start after the stop.
  musicStart_->stop();
  if (music_) {
    attempt(lcAudio(), "music stop", [this] {
      music_->setReleaseMode(ReleaseMode::once);
      music_->stop();
    });
  }
  stopCelebrationSound();
}

void AudioController::stopAudio() {
  // The path and the timer are cleared outside the attempt, so no track starts later even if a
  // player throws below.
  currentMusicPath_.reset();
  musicStart_->stop();
  // The first failure ends the sequence.
  attempt(lcAudio(), "stop audio", [this] {
    for (int i = 0; i < kTapPlayers; ++i) {
      if (tapStopTimers_[i]) tapStopTimers_[i]->stop();
      if (taps_[i]) taps_[i]->stop();
    }
    if (music_) {
      music_->setReleaseMode(ReleaseMode::once);
      music_->stop();
    }
    if (celebration_) celebration_->stop();
  });
}

void AudioController::pauseAudio() {
  paused_ = true;
  // The celebration loop plays on.
  for (auto& tap : taps_) {
    // Players are muted, not stopped, and each in its own attempt, so one that fails does not
    // leave the others audible.
    if (tap) attempt(lcAudio(), "tap mute", [&] { tap->setVolume(0.0); });
  }
  if (music_) attempt(lcAudio(), "music mute", [this] { music_->setVolume(0.0); });
}

void AudioController::resumeAudio() {
  paused_ = false;
  init();
  for (auto& tap : taps_) {
    if (!tap) continue;
    attempt(lcAudio(), "tap resume", [&] {
      tap->setVolume(1.0);
      if (tap->state() == PlaybackState::paused) tap->resume();
    });
  }
  if (!music_) return;
  attempt(lcAudio(), "music volume", [this] { music_->setVolume(1.0); });
  attempt(lcAudio(), "music resume", [this] {
    // A paused track goes on where it was. A loop that is no longer playing but still wanted
    // starts again from its beginning, unless the timer is about to start it anyway. A one-shot
    // track that ended while muted is not replayed.
    const PlaybackState state = music_->state();
    if (state == PlaybackState::paused) {
      music_->resume();
    } else if (currentMusicPath_ && state != PlaybackState::playing &&
               music_->releaseMode() == ReleaseMode::loop && !musicStart_->isActive()) {
      music_->play(*currentMusicPath_);
    }
  });
}

}  // namespace tamvi
