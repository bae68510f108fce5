#pragma once

#include "features/card_games/presentation/card_center_displays.h"
#include "features/zodir_idiz_12/presentation/ruror12_styles.h"

namespace tamvi::ruror12 {

// The round picture behind the wheel's centre.
class BlueWheelBgWidget final : public cards::BlueWheelBg {
 public:
  explicit BlueWheelBgWidget(QWidget* parent = nullptr)
      : BlueWheelBg(ruror12::cardStyles().centerDisplay, parent) {}
};

// The wheel's centre display: the running multipliers, the round's multiplier, the drawn card.
class CenterResultWidget final : public cards::CenterResult {
 public:
  explicit CenterResultWidget(Clock& clock, QWidget* parent = nullptr)
      : CenterResult(clock, ruror12::cardStyles().centerDisplay, parent) {}
};

}  // namespace tamvi::ruror12
