#pragma once

#include "features/rerura_zodaru/presentation/widgets/line_bet_grid.h"

namespace tamvi::rerura {

extern const BetBoardStyle kTripleBoardStyle;

// The triples board of wheel 3: a page of a hundred numbers, its page tabs and line buttons;
// it turns to the winning number's page when the result shows.
class TripleBetGrid final : public LineBetGrid {
  Q_OBJECT
 public:
  static constexpr const char* kTabSound = "assets/sound/triple_tab_sound_1.mp3";
  explicit TripleBetGrid(ProviderContainer& container, QWidget* parent = nullptr);
  QString labelAt(int position) const override;
  int numberAt(int position) const override;
  bool holdsBet(int position) const override;
  int amountAt(int position) const override;
  bool isWinningNumber(int position) const override;
  QString hoverId() const override;
  int positionOfLabel(const QString& label) const override;
  QRectF lineButtonRect(Item::Kind kind, int index) const override;
  QRectF tabRect(int index) const override;
  bool tabHoldsBets(int index) const;
  bool tabSelected(int index) const;
  int hoveredTab() const { return hoveredTab_; }

 protected:
  void setHoverId(const QString& id) override;
  void clearHoverId() override;
  void addAt(int position) override;
  void removeAt(int position) override;
  void tabPressed(int index) override;
  void tabHovered(int index) override { hoveredTab_ = index; }
  void paintExtras(QPainter& p) const override;
  int tabCount() const override { return 10; }
  void afterRefresh() override;
  QString extrasLook() const override;

 private:
  void paintTabs(QPainter& p) const;

  QString lastAutoScrolledWin_;
  int hoveredTab_ = -1;
  // The page tabs as last drawn, with the look they show.
  mutable LayerCache tabs_;
  mutable QString tabsLook_;
};

}  // namespace tamvi::rerura
