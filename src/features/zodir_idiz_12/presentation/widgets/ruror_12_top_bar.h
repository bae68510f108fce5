#pragma once

#include "features/card_games/presentation/card_top_bar.h"

namespace tamvi::ruror12 {

// The common top bar bound to the twelve-card game: titled "QUORLO JOKER", CLAIM opens the
// game's claim dialog, the close control leaves for a fresh lobby.
class Ruror12TopBar final : public cards::CardTopBar {
 public:
  static constexpr const char* kTitle = "QUORLO JOKER";
  explicit Ruror12TopBar(ProviderContainer& container, QWidget* parent = nullptr);
};

}  // namespace tamvi::ruror12
