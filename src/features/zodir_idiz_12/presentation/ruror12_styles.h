#pragma once

#include "features/card_games/presentation/card_betting_grid.h"
#include "features/card_games/presentation/card_bottom_section.h"
#include "features/card_games/presentation/card_center_displays.h"
#include "features/card_games/presentation/card_chips_buttons.h"
#include "features/card_games/presentation/card_popup_service.h"
#include "features/card_games/presentation/card_top_bar.h"

namespace tamvi::ruror12 {

// The twelve-card game's looks of the shared card parts: its layout, art and texts.
const cards::BettingGridStyle& bettingGridStyle();
const cards::ChipsStyle& chipsStyle();
const cards::ActionButtonsStyle& actionButtonsStyle();
const cards::BottomSectionStyle& bottomSectionStyle();
const cards::GameIdStyle& gameIdStyle();
const cards::CardPopupStyle& cardPopupStyle();
const cards::CenterDisplayStyle& centerDisplayStyle();

}  // namespace tamvi::ruror12
