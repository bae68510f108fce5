#pragma once

#include "features/card_games/presentation/card_center_displays.h"
#include "features/quorlo_joker/presentation/quorlo_joker_styles.h"

namespace tamvi::quorlo {

// The round picture behind the wheel's centre.
class BlueWheelBgWidget final : public cards::BlueWheelBg {
 public:
  explicit BlueWheelBgWidget(QWidget* parent = nullptr)
      : BlueWheelBg(quorlo::cardStyles().centerDisplay, parent) {}
};

// The wheel's centre display: the running multipliers, the round's multiplier, the drawn card.
class CenterResultWidget final : public cards::CenterResult {
 public:
  explicit CenterResultWidget(Clock& clock, QWidget* parent = nullptr)
      : CenterResult(clock, quorlo::cardStyles().centerDisplay, parent) {}
};

}  // namespace tamvi::quorlo
