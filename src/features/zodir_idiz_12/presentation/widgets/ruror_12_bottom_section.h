#pragma once

#include "core/utils/clock_provider.h"
#include "features/card_games/presentation/card_bottom_section.h"
#include "features/zodir_idiz_12/presentation/ruror12_styles.h"
#include "features/zodir_idiz_12/presentation/widgets/ruror_12_card_link.h"

namespace tamvi::ruror12 {

// The game's bottom band with its status boxes, message, timer, result strip, chips and
// action buttons.
class Ruror12BottomSection final : public cards::CardBottomSection {
 public:
  explicit Ruror12BottomSection(ProviderContainer& container, QWidget* parent = nullptr)
      : CardBottomSection(container, container.read(clockProvider),
                          container.read(ruror12CardLinkProvider),
                          ruror12::cardStyles().bottomSection, ruror12::cardStyles().chips,
                          ruror12::cardStyles().actionButtons, parent) {}
};

}  // namespace tamvi::ruror12
