/*
 * Adapts the shared bet board to the singles of wheel 1. The style fixes its look and limits,
 * cellRect() lays ten cells in one row, and the cell queries are answered from the current round.
 * The hovered cell is also read from the round and changed through the engine, so this class adds
 * no state of its own.
 */
#include "features/rerura_zodaru/presentation/widgets/single_bet_grid.h"

#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_notifier.h"
#include "generated/assets.gen.h"

namespace tamvi::rerura {

namespace rz = assets::rerura_zodaru;

namespace {

BetBoardStyle singles() {
  BetBoardStyle s{.wheel = 1,
                  .limit = kSingleCap,
                  .factor = 9,
                  .background = rz::singleBetBg,
                  .cardNormal = rz::betOverlayRight,
                  .cardAlert = rz::betOverlayAlertRight,
                  .cardNormalBelow = rz::betOverlayRightBelow,
                  .cardAlertBelow = rz::betOverlayAlertRightBelow,
                  .lineOverlay = rz::betOverlayLeft1,
                  .rowButton = rz::sHBtnBg,
                  .columnButton = rz::sBtnBg};
  s.boardW = 0.42;
  s.boardH = 0.06;
  s.loneLabel = 0.016;
  s.label = 0.012;
  s.amount = 0.009;
  s.animLabel = 0.015;
  s.cardW = 0.05;
  // Comes to -0.023, as the 0.0175 terms cancel.
  s.cardDx = 0.0175 - 0.023 - 0.0175;  // from the cell's centre
  s.whiteWinAmount = true;
  return s;
}

}  // namespace

const BetBoardStyle kSingleBoardStyle = singles();

SingleBetGrid::SingleBetGrid(ProviderContainer& container, QWidget* parent)
    : BetBoard(container, kSingleBoardStyle, parent) {
  setObjectName("singleBetGrid");
}

// The ten pitches are centred on the board. With W() 1600 the pitch is 56 and the margin (672 -
// 560) / 2 = 56, so position 3 starts at 224.5.
QRectF SingleBetGrid::cellRect(int position) const {
  const double w = W();
  const double pitch = 0.035 * w;
  const double rowLeft = (style().boardW * w - 10 * pitch) / 2;
  const double cellH = 0.038 * w;
  return QRectF(rowLeft + position * pitch + 0.5, (style().boardH * w - cellH) / 2, 0.034 * w,
                cellH);
}

bool SingleBetGrid::holdsBet(int position) const {
  for (const TcBetModel& line : round().addReruraZodaruBets) {
    if (line.wheelNo == 1 && line.gameId == position) return true;
  }
  return false;
}
// A position without an entry counts as 0.
int SingleBetGrid::amountAt(int position) const { return round().w1Bets.value(position, 0); }
// Without the ok check, text that is not a number would parse as 0 and mark cell 0 as winning.
bool SingleBetGrid::isWinningNumber(int position) const {
  bool ok = false;
  const int n = round().gridWinSingle.trimmed().toInt(&ok);
  return !round().gridWinSingle.isEmpty() && ok && n == position;
}
QString SingleBetGrid::hoverId() const { return round().hoverSingleGameId; }
void SingleBetGrid::setHoverId(const QString& id) { engine_.setHoverSingle(id); }
void SingleBetGrid::clearHoverId() { engine_.clearHoverSingle(); }

}  // namespace tamvi::rerura
