#pragma once

#include "core/services/audio/audio_backend.h"
#include "core/state/provider.h"
#include "features/card_games/card_game_audio_service.h"

#include <QString>

#include <memory>

namespace tamvi::quorlo {

// The card-wheel game's sounds: the looping wheel sound and the two recorded round calls on
// players of its own (the win player is only ever stopped). Its controls click through the
// twelve-card game's service. One per process; nothing here fails towards its caller.
class QuorloJokerAudioService final : public cards::CardGameAudioService {
 public:
  static constexpr const char* kWheelSound = "assets/sound/quorlo/wheel_running.mp3";
  static constexpr const char* kPlaceYourBets = "assets/sound/quorlo/place_your_bets.mp3";
  static constexpr const char* kNoMoreBet = "assets/sound/quorlo/no_more_bet_please.mp3";

  explicit QuorloJokerAudioService(AudioBackend& backend);

  void playWheelRunning();
  void stopWheelRunning();
  void playPlaceYourBets();
  void playNoMoreBet();
  // stopAll() (inherited): voice, wheel, win, each set to play once and stopped; the first
  // failure ends it silently.

 private:
  // Makes the three players once; a failed attempt is tried again by the next play.
  void _init();
  void _play(std::unique_ptr<AudioPlayer>& player, PlayerKind kind, const QString& path, bool loop);
  AudioPlayer& touch(std::unique_ptr<AudioPlayer>& player, PlayerKind kind);

  AudioBackend& backend_;
  std::unique_ptr<AudioPlayer> voicePlayer_;
  std::unique_ptr<AudioPlayer> wheelPlayer_;
  std::unique_ptr<AudioPlayer> winPlayer_;
  bool initialized_ = false;
};

std::unique_ptr<QuorloJokerAudioService> makeQuorloJokerAudioService(ProviderRef& ref);

inline const Provider<QuorloJokerAudioService> quorloJokerAudioServiceProvider{
    "quorloJokerAudioService", &makeQuorloJokerAudioService};

}  // namespace tamvi::quorlo
