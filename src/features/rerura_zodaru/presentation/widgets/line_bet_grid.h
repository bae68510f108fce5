#pragma once

#include "features/rerura_zodaru/presentation/widgets/bet_board.h"

namespace tamvi::rerura {

// A board with a button for each of its ten rows and ten columns: the doubles and the triples.
// Their buttons behave alike (a hovered line shows its stake, a click adds the chosen chip to
// each of its cells, a right click takes it off); only the engine's calls for them differ.
class LineBetGrid : public BetBoard {
  Q_OBJECT
 public:
  // The engine's side of one kind of line (the rows or the columns) of a board.
  struct LineCalls {
    void (ReruraZodaruNotifier::*add)(int index, int amount);
    void (ReruraZodaruNotifier::*remove)(int index, int amount);
    int (ReruraZodaruNotifier::*total)(int index) const;
    void (ReruraZodaruNotifier::*hover)(int index);
    void (ReruraZodaruNotifier::*clearHover)();
    int ReruraZodaruState::*hovered;  // the hovered line, -1 for none
  };

  LineBetGrid(ProviderContainer& container, const BetBoardStyle& style, LineCalls rows,
              LineCalls columns, QWidget* parent);
  std::optional<std::pair<Item, int>> lineOverlay() const override;

 protected:
  void setHoverLine(Item::Kind kind, int index) override;
  void clearHoverLine(Item::Kind kind) override;
  void lineAdd(Item::Kind kind, int index) override;
  void lineRemove(Item::Kind kind, int index) override;
  int lineCount() const override { return 10; }

 private:
  const LineCalls& calls(Item::Kind kind) const;

  LineCalls rows_;
  LineCalls columns_;
};

}  // namespace tamvi::rerura
