#pragma once

#include "features/card_games/presentation/widgets/info_widget/card_ledger_screen.h"

namespace tamvi::cards {

// GAME HISTORY: the retailer's tickets between FROM and TO, 20 a page. A picked date goes back
// to page 1 and loads at once; "View" reloads the page shown; the arrows page without a guard.
class CardBetHistoryScreen : public CardLedgerScreen {
  Q_OBJECT

 public:
  static constexpr int kPageSize = 20;

  explicit CardBetHistoryScreen(CardDialogParts parts, QWidget* parent = nullptr);

  int page() const { return page_; }
  bool isLoading() const { return isLoading_; }
  RecordsGrid* table() const { return table_; }
  ImageTextButton* viewButton() const { return view_; }
  ImageButton* previousButton() const { return previous_; }
  ImageButton* nextButton() const { return next_; }
  // shownDates() reads "yyyy/MM/dd".
  QString statusWord(qint64 status) const;

 protected:
  void applyCanvas() override;
  void datePicked() override;

 private:
  void fetchData();
  void refresh();

  int page_ = 1;
  bool isLoading_ = false;
  ImageTextButton* view_;
  ImageButton* previous_;
  InfoLabel* pageLabel_;
  ImageButton* next_;
  RecordsGrid* table_;
};

}  // namespace tamvi::cards
