#pragma once

#include "core/utils/clock_provider.h"
#include "features/card_games/presentation/card_betting_grid.h"
#include "features/quorlo_joker/presentation/quorlo_joker_styles.h"
#include "features/quorlo_joker/presentation/widgets/quorlo_joker_card_link.h"

namespace tamvi::quorlo {

// The game's bet board: the shared board in this game's layout and pictures.
class QuorloJokerBettingGrid final : public cards::CardBettingGrid {
 public:
  explicit QuorloJokerBettingGrid(ProviderContainer& container, QWidget* parent = nullptr)
      : CardBettingGrid(container.read(clockProvider), container.read(quorloJokerCardLinkProvider),
                        quorlo::cardStyles().bettingGrid, parent) {}
};

}  // namespace tamvi::quorlo
