/*
 * Runs the players' callbacks in list order, skipping empty ones; an exception becomes one text
 * for the error callback and leaves later players untouched.
 */
#include "features/card_games/card_game_audio_service.h"

#include <exception>

namespace tamvi::cards {

void CardGameAudioService::stopAll() {
  for (const Player& player : players_) {
    try {
      if (player.releaseAndStop) player.releaseAndStop();
    } catch (const std::exception& error) {
      if (onError_) onError_(QString::fromUtf8(error.what()));
      return;
    } catch (...) {
      if (onError_) onError_(QStringLiteral("unknown error"));
      return;
    }
  }
}

}  // namespace tamvi::cards
