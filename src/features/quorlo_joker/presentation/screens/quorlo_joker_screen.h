#pragma once

#include "features/card_games/presentation/screens/card_game_screen.h"

namespace tamvi::quorlo {

// The screen of "/quorloJoker" inside its loading screen. Closing it disconnects the game and
// builds its round and result state afresh for the next visit.
class QuorloJokerScreen final : public cards::CardGameScreen {
  Q_OBJECT

 public:
  explicit QuorloJokerScreen(ProviderContainer& container, QWidget* parent = nullptr);
};

}  // namespace tamvi::quorlo
