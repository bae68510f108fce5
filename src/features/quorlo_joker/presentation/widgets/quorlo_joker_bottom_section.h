#pragma once

#include "core/utils/clock_provider.h"
#include "features/card_games/presentation/card_bottom_section.h"
#include "features/quorlo_joker/presentation/quorlo_joker_styles.h"
#include "features/quorlo_joker/presentation/widgets/quorlo_joker_card_link.h"

namespace tamvi::quorlo {

// The game's bottom band with its status boxes, message, timer, result strip, chips and
// action buttons.
class QuorloJokerBottomSection final : public cards::CardBottomSection {
 public:
  explicit QuorloJokerBottomSection(ProviderContainer& container, QWidget* parent = nullptr)
      : CardBottomSection(container, container.read(clockProvider),
                          container.read(quorloJokerCardLinkProvider),
                          quorlo::cardStyles().bottomSection, quorlo::cardStyles().chips,
                          quorlo::cardStyles().actionButtons, parent) {}
};

}  // namespace tamvi::quorlo
