#pragma once

#include "features/card_games/presentation/screens/card_game_screen.h"

#include <QPointer>

namespace tamvi::quorlo {

class QuorloJokerWheelSection;

// The layout of the card-wheel game's screen, the mirror of the twelve-card game's: wheels on
// the left, grid on the right. Fractions of the canvas.
struct QuorloJokerScreenLayout {
  double wheelLeft = -0.025, wheelTop = 0.035, wheelW = 0.4, wheelBottomGap = 0.14;
  double gridLeft = 0.36, gridTop = 0.08, gridRightGap = 0.01, gridBottomGap = 0.3;
};
inline const QuorloJokerScreenLayout kQuorloJokerScreenLayout{};

const cards::CardLoadingStyle& quorloJokerLoadingStyle();

// The screen of "/quorloJoker" inside its loading screen. Closing it disconnects the game and
// builds its round and result state afresh for the next visit.
class QuorloJokerScreen final : public cards::CardGameScreen {
  Q_OBJECT

 public:
  explicit QuorloJokerScreen(ProviderContainer& container, QWidget* parent = nullptr);

  QuorloJokerWheelSection* wheelSection() const;

 private:
  QWidget* buildContent(QWidget* parent);

  QPointer<QuorloJokerWheelSection> wheel_;
};

}  // namespace tamvi::quorlo
