#pragma once

#include "features/card_games/presentation/card_top_bar.h"

namespace tamvi::quorlo {

// The common top bar bound to the card-wheel game: titled "ZODIR IDIZ", CLAIM opens the game's
// claim dialog, the close control leaves for a fresh lobby.
class QuorloJokerTopBar final : public cards::CardTopBar {
 public:
  static constexpr const char* kTitle = "ZODIR IDIZ";
  explicit QuorloJokerTopBar(ProviderContainer& container, QWidget* parent = nullptr);
};

}  // namespace tamvi::quorlo
