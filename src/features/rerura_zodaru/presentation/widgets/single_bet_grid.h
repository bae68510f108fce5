/*
 * Declares the singles board as a BetBoard subclass, which supplies geometry, bets, the winning
 * check and hover state through overrides; a cell's label is simply its position, so position 3
 * reads "3" without a lookup.
 */
#pragma once

#include "features/rerura_zodaru/presentation/widgets/bet_board.h"

namespace tamvi::rerura {

extern const BetBoardStyle kSingleBoardStyle;

// The singles strip of wheel 1: the digits 0 to 9 in one row.
class SingleBetGrid final : public BetBoard {
  Q_OBJECT
 public:
  explicit SingleBetGrid(ProviderContainer& container, QWidget* parent = nullptr);
  QRectF cellRect(int position) const override;
  QString labelAt(int position) const override { return QString::number(position); }
  bool holdsBet(int position) const override;
  int amountAt(int position) const override;
  bool isWinningNumber(int position) const override;
  QString hoverId() const override;

 protected:
  void setHoverId(const QString& id) override;
  void clearHoverId() override;
};

}  // namespace tamvi::rerura
