#pragma once

#include "features/card_games/presentation/widgets/info_widget/card_records_screen.h"

namespace tamvi::cards {

// RESULT: the drawn rounds of a chosen day, with the card and the multiplier as pictures. The
// rows are the game's result list; a picked day or SEARCH asks the holder for that day.
class CardResultScreen : public CardRecordsScreen {
  Q_OBJECT

 public:
  explicit CardResultScreen(CardDialogParts parts, QWidget* parent = nullptr);

  QDate selectedDate() const { return selected_; }
  bool isLoading() const { return table_->isLoading(); }
  RecordsGrid* table() const { return table_; }
  CardFilterBox* dateBox() const { return date_; }
  ImageTextButton* searchButton() const { return search_; }
  // The cells of a round: GAME NO, WIN CARD (two pictures), MULTIPLIER (one or none), DRAW TIME.
  CardRow rowOf(const CardResultRow& round) const;

 protected:
  void applyCanvas() override;

 private:
  void fetchData();
  void refresh();

  QDate selected_;
  QWidget* filters_;
  CardFilterBox* label_;
  CardFilterBox* date_;
  ImageTextButton* search_;
  RecordsGrid* table_;
};

}  // namespace tamvi::cards
