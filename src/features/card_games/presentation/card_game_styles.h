#pragma once

#include "features/card_games/presentation/card_betting_grid.h"
#include "features/card_games/presentation/card_bottom_section.h"
#include "features/card_games/presentation/card_center_displays.h"
#include "features/card_games/presentation/card_chips_buttons.h"
#include "features/card_games/presentation/card_popup_service.h"
#include "features/card_games/presentation/card_top_bar.h"

namespace tamvi::cards {

// The looks a game gives the shared card parts: its layout, art and texts. Each game builds its
// own, in its own folder.
struct CardGameStyles {
  BettingGridStyle bettingGrid;
  ChipsStyle chips;
  ActionButtonsStyle actionButtons;
  BottomSectionStyle bottomSection;
  GameIdStyle gameId;
  CardPopupStyle cardPopup;
  CenterDisplayStyle centerDisplay;
};

}  // namespace tamvi::cards
