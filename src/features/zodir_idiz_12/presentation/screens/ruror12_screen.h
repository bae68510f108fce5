#pragma once

#include "features/card_games/presentation/screens/card_game_screen.h"

#include <QPointer>

namespace tamvi::ruror12 {

class Ruror12TestWheelSection;

// The layout of the twelve-card game's screen, as fractions of the canvas.
struct Ruror12ScreenLayout {
  QRectF grid{0.015, 0.08, 0.58, 1 - 0.08 - 0.29};
  double wheelTop = 0.035, wheelW = 0.4, wheelBottomGap = 0.14;
};
inline const Ruror12ScreenLayout kRuror12ScreenLayout{};

const cards::CardLoadingStyle& ruror12LoadingStyle();

// The screen of "/ruror12": top bar, betting grid on the left, card wheel on the right and the
// bottom section, inside the game's loading screen.
class Ruror12Screen final : public cards::CardGameScreen {
  Q_OBJECT

 public:
  explicit Ruror12Screen(ProviderContainer& container, QWidget* parent = nullptr);

  Ruror12TestWheelSection* wheelSection() const;

 private:
  QWidget* buildContent(QWidget* parent);

  QPointer<Ruror12TestWheelSection> wheel_;
};

}  // namespace tamvi::ruror12
