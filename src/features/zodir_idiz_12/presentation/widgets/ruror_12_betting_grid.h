#pragma once

#include "core/utils/clock_provider.h"
#include "features/card_games/presentation/card_betting_grid.h"
#include "features/zodir_idiz_12/presentation/ruror12_styles.h"
#include "features/zodir_idiz_12/presentation/widgets/ruror_12_card_link.h"

namespace tamvi::ruror12 {

// The game's bet board: the shared board in this game's layout and pictures.
class Ruror12BettingGrid final : public cards::CardBettingGrid {
 public:
  explicit Ruror12BettingGrid(ProviderContainer& container, QWidget* parent = nullptr)
      : CardBettingGrid(container.read(clockProvider), container.read(ruror12CardLinkProvider),
                        ruror12::cardStyles().bettingGrid, parent) {}
};

}  // namespace tamvi::ruror12
