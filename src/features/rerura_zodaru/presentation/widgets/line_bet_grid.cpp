#include "features/rerura_zodaru/presentation/widgets/line_bet_grid.h"

#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_notifier.h"

namespace tamvi::rerura {

LineBetGrid::LineBetGrid(ProviderContainer& container, const BetBoardStyle& style, LineCalls rows,
                         LineCalls columns, QWidget* parent)
    : BetBoard(container, style, parent), rows_(rows), columns_(columns) {}

const LineBetGrid::LineCalls& LineBetGrid::calls(Item::Kind kind) const {
  return kind == Item::Kind::row ? rows_ : columns_;
}

// Each call through a member pointer below takes the object and the arguments into locals
// first: GCC 12 under the sanitizers miscompiles `this` inside such a call on a member of
// `this` (it read the caller's stack in place of the board).

// A hovered row wins over a hovered column.
std::optional<std::pair<BetBoard::Item, int>> LineBetGrid::lineOverlay() const {
  ReruraZodaruNotifier& engine = engine_;
  for (const Item::Kind kind : {Item::Kind::row, Item::Kind::column}) {
    const LineCalls& line = calls(kind);
    const int index = round().*line.hovered;
    if (index >= 0 && index < 10) return std::pair{Item{kind, index}, (engine.*line.total)(index)};
  }
  return std::nullopt;
}

void LineBetGrid::setHoverLine(Item::Kind kind, int index) {
  ReruraZodaruNotifier& engine = engine_;
  (engine.*calls(kind).hover)(index);
}
void LineBetGrid::clearHoverLine(Item::Kind kind) {
  ReruraZodaruNotifier& engine = engine_;
  (engine.*calls(kind).clearHover)();
}
void LineBetGrid::lineAdd(Item::Kind kind, int index) {
  ReruraZodaruNotifier& engine = engine_;
  const int amount = round().selectedValue;
  (engine.*calls(kind).add)(index, amount);
}
void LineBetGrid::lineRemove(Item::Kind kind, int index) {
  ReruraZodaruNotifier& engine = engine_;
  const int amount = round().selectedValue;
  (engine.*calls(kind).remove)(index, amount);
}

}  // namespace tamvi::rerura
