#pragma once

#include "features/card_games/presentation/screens/card_game_screen.h"

namespace tamvi::ruror12 {

// The screen of "/ruror12": top bar, betting grid on the left, card wheel on the right and the
// bottom section, inside the game's loading screen.
class Ruror12Screen final : public cards::CardGameScreen {
  Q_OBJECT

 public:
  explicit Ruror12Screen(ProviderContainer& container, QWidget* parent = nullptr);
};

}  // namespace tamvi::ruror12
