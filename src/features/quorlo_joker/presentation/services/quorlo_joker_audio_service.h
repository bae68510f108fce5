#pragma once

#include "core/state/provider.h"
#include "features/card_games/presentation/services/card_game_audio_service.h"

#include <memory>

namespace tamvi::quorlo {

// The card-wheel game's sounds: the looping wheel sound and the two recorded round calls on
// players of its own (the win player is only ever stopped). Its controls give the card games'
// click (cards::playCardClick).
class QuorloJokerAudioService final : public cards::CardGameAudioService {
 public:
  static constexpr const char* kWheelSound = "assets/sound/quorlo/wheel_running.mp3";
  static constexpr const char* kPlaceYourBets = "assets/sound/quorlo/place_your_bets.mp3";
  static constexpr const char* kNoMoreBet = "assets/sound/quorlo/no_more_bet_please.mp3";

  explicit QuorloJokerAudioService(AudioBackend& backend);

  // Both calls share the voice player: a new one cuts off the one still playing.
  void playPlaceYourBets() { play(Slot::voice, QString::fromLatin1(kPlaceYourBets)); }
  void playNoMoreBet() { play(Slot::voice, QString::fromLatin1(kNoMoreBet)); }
};

std::unique_ptr<QuorloJokerAudioService> makeQuorloJokerAudioService(ProviderRef& ref);

inline const Provider<QuorloJokerAudioService> quorloJokerAudioServiceProvider{
    "quorloJokerAudioService", &makeQuorloJokerAudioService};

}  // namespace tamvi::quorlo
