/*
 * Supplies the size table of the doubles board and joins the shared line-bet grid to the
 * notifier's row and column calls. The base grid asks the overrides for each cell's label, stake
 * and win mark, and they answer from the current round's state. Hover goes the other way: it is
 * written through the engine and read back from the round.
 */
#include "features/rerura_zodaru/presentation/widgets/double_bet_grid.h"

#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_notifier.h"
#include "generated/assets.gen.h"

namespace tamvi::rerura {

namespace rz = assets::rerura_zodaru;

namespace {

BetBoardStyle doubles() {
  BetBoardStyle s{.wheel = 2,
                  .limit = kDoubleCap,
                  .factor = 90,
                  .background = rz::leftBg,
                  .cardNormal = rz::betOverlayLeft,
                  .cardAlert = rz::betOverlayAlertLeft,
                  .cardNormalBelow = rz::betOverlayLeftBelow,
                  .cardAlertBelow = rz::betOverlayAlertLeftBelow,
                  .lineOverlay = rz::betOverlayLeft1,
                  .rowButton = rz::sHBtnBg,
                  .columnButton = rz::sBtnBg};
  s.boardW = 0.36;
  s.boardH = 0.37;
  s.gridX = 0.014;
  s.gridY = 0.052;
  s.gridW = 0.307;
  s.loneLabel = 0.013;
  s.label = 0.0075;
  s.amount = 0.008;
  s.animLabel = 0.015;
  s.cardW = 0.055;
  s.cardDx = -0.018;
  s.overlayW = 0.046;
  s.chequer = true;
  return s;
}

}  // namespace

const BetBoardStyle kDoubleBoardStyle = doubles();

using N = ReruraZodaruNotifier;

// The row set comes first, then the column set. Each lists add, remove, total, set hover, clear
// hover and the hovered index, in that order.
DoubleBetGrid::DoubleBetGrid(ProviderContainer& container, QWidget* parent)
    : LineBetGrid(container, kDoubleBoardStyle,
                  {&N::doubleRowAddBets, &N::doubleRowRemoveBets, &N::getRowTotalAmount,
                   &N::setHoverRow, &N::clearHoverRow, &ReruraZodaruState::hoverRowIndex},
                  {&N::doubleColumnAddBets, &N::doubleColumnRemoveBets, &N::getColumnTotalAmount,
                   &N::setHoverColumn, &N::clearHoverColumn, &ReruraZodaruState::hoverColumnIndex},
                  parent) {
  setObjectName("doubleBetGrid");
}

QString DoubleBetGrid::labelAt(int position) const {
  // Pads to two digits: position 7 gives "07" and 42 gives "42".
  return QStringLiteral("%1").arg(position, 2, 10, QLatin1Char('0'));
}
bool DoubleBetGrid::holdsBet(int position) const { return amountAt(position) > 0; }
// A position without an entry in w2Bets counts as 0, so holdsBet() is false for it.
int DoubleBetGrid::amountAt(int position) const { return round().w2Bets.value(position, 0); }
bool DoubleBetGrid::isWinningNumber(int position) const {
  // Compared as text, so a winning 7 has to arrive as "07". While gridWinDouble is empty, no cell
  // is marked.
  return !round().gridWinDouble.isEmpty() && round().gridWinDouble == labelAt(position);
}
QString DoubleBetGrid::hoverId() const { return round().hoverGameId; }
void DoubleBetGrid::setHoverId(const QString& id) { engine_.setHoverGame(id); }
void DoubleBetGrid::clearHoverId() { engine_.clearHoverGame(); }

QRectF DoubleBetGrid::lineButtonRect(Item::Kind kind, int index) const {
  const double w = W();
  if (kind == Item::Kind::row) {
    const double pitch = style().rowH * w + 1;
    // Up to the grid's left edge, so that no button covers a cell.
    return QRectF(0.002 * w, 0.05 * w + index * pitch, (style().gridX - 0.002) * w, pitch);
  }
  // One column step is 0.019 + 0.012 = 0.031 of the width. At w = 1000, button 3 starts at 13 + 3
  // * 31 = 106 and is 11 high, its lower edge 5.5 above the board's bottom.
  const double pitch = 0.019 * w + 2 * 0.006 * w;
  const double h = 0.011 * w;
  return QRectF(0.013 * w + index * pitch, style().boardH * w - 0.0055 * w - h, pitch, h);
}

}  // namespace tamvi::rerura
