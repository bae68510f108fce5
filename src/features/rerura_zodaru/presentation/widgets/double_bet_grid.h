#pragma once

#include "features/rerura_zodaru/presentation/widgets/line_bet_grid.h"

namespace tamvi::rerura {

extern const BetBoardStyle kDoubleBoardStyle;

// The doubles board of wheel 2: 00 to 99 with a button for each row and column.
class DoubleBetGrid final : public LineBetGrid {
  Q_OBJECT
 public:
  explicit DoubleBetGrid(ProviderContainer& container, QWidget* parent = nullptr);
  QString labelAt(int position) const override;
  bool holdsBet(int position) const override;
  int amountAt(int position) const override;
  bool isWinningNumber(int position) const override;
  QString hoverId() const override;
  QRectF lineButtonRect(Item::Kind kind, int index) const override;

 protected:
  void setHoverId(const QString& id) override;
  void clearHoverId() override;
};

}  // namespace tamvi::rerura
