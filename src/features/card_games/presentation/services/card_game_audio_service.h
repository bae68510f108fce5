#pragma once

#include "core/services/audio/audio_backend.h"

#include <QString>

#include <memory>

namespace tamvi {
class AudioController;
}

namespace tamvi::cards {

// The click of both card games' controls, played on the application's shared tap players.
inline constexpr const char* kCardClickSound = "assets/sound/click_sound.wav";
void playCardClick(AudioController& shared);

// What tells one card game's sounds from the other's: its log texts. An empty stop text keeps
// stop failures silent.
struct CardSoundTexts {
  QString initError;  // followed by the error
  QString playError;  // followed by the asset path, ": " and the error
  QString stopError;  // stopAll's first failure, followed by the error
  QString wheelStopError;
};

// The three players of a card game (voice, wheel, win), each made on first use and kept for the
// life of the process, and the game's looping wheel sound. Nothing here fails towards its caller.
// All three are low-latency players, which loop as well as the media player does: a media player
// loads the media back end (GStreamer and its plugins, some 10 MB), which the game needs for
// nothing else.
class CardGameAudioService {
 public:
  enum class Slot { voice, wheel, win };

  CardGameAudioService(AudioBackend& backend, QString wheelSound, CardSoundTexts texts)
      : backend_(backend), wheelSound_(std::move(wheelSound)), texts_(std::move(texts)) {}
  virtual ~CardGameAudioService() = default;

  // Plays one asset on one player, stopping it first; `loop` repeats it until stopped.
  void play(Slot slot, const QString& assetPath, bool loop = false);
  void playWheelRunning() { play(Slot::wheel, wheelSound_, true); }
  void stopWheelRunning();
  // Voice, wheel, win, each set to play once and stopped; the first failure ends the sequence.
  void stopAll();

 private:
  // Makes the three players once; a failed attempt is tried again by the next play.
  void _init();
  AudioPlayer& touch(Slot slot);
  void log(const QString& prefix, const QString& text) const;

  AudioBackend& backend_;
  QString wheelSound_;
  CardSoundTexts texts_;
  std::unique_ptr<AudioPlayer> players_[3];
  bool initialized_ = false;
};

}  // namespace tamvi::cards
