#include "features/rerura_zodaru/presentation/widgets/line_bet_grid.h"

#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_notifier.h"

namespace tamvi::rerura {

LineBetGrid::LineBetGrid(ProviderContainer& container, const BetBoardStyle& style, LineCalls rows,
                         LineCalls columns, QWidget* parent)
    : BetBoard(container, style, parent), rows_(rows), columns_(columns) {}

const LineBetGrid::LineCalls& LineBetGrid::calls(Item::Kind kind) const {
  return kind == Item::Kind::row ? rows_ : columns_;
}

// A hovered row wins over a hovered column.
std::optional<std::pair<BetBoard::Item, int>> LineBetGrid::lineOverlay() const {
  for (const Item::Kind kind : {Item::Kind::row, Item::Kind::column}) {
    const LineCalls& line = calls(kind);
    const int index = round().*line.hovered;
    if (index >= 0 && index < 10) return std::pair{Item{kind, index}, (engine_.*line.total)(index)};
  }
  return std::nullopt;
}

void LineBetGrid::setHoverLine(Item::Kind kind, int index) { (engine_.*calls(kind).hover)(index); }
void LineBetGrid::clearHoverLine(Item::Kind kind) { (engine_.*calls(kind).clearHover)(); }
void LineBetGrid::lineAdd(Item::Kind kind, int index) {
  (engine_.*calls(kind).add)(index, round().selectedValue);
}
void LineBetGrid::lineRemove(Item::Kind kind, int index) {
  (engine_.*calls(kind).remove)(index, round().selectedValue);
}

}  // namespace tamvi::rerura
