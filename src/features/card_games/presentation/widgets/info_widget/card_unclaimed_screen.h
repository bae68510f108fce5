/*
 * Declares a paged ticket screen whose two dates and page number describe the request, while the
 * rows stay in the holder and are read again at each redraw.
 */
#pragma once

#include "features/card_games/presentation/widgets/info_widget/card_records_screen.h"

namespace tamvi::cards {

// UNCLAIMED: the retailer's unclaimed winning tickets between FROM and TO, 10 a page; the
// forward arrow only after a full page.
class CardUnclaimedScreen : public CardRecordsScreen {
  Q_OBJECT

 public:
  // Serves both as the step of the row offset and as the test for a full page, so it has to equal
  // the number of rows the source returns for a full page.
  static constexpr int kPageSize = 10;

  explicit CardUnclaimedScreen(CardDialogParts parts, QWidget* parent = nullptr);

  int page() const { return page_; }
  RecordsGrid* table() const { return table_; }
  CardFilterBox* fromBox() const { return fromDate_; }
  CardFilterBox* toBox() const { return toDate_; }
  ImageTextButton* searchButton() const { return search_; }
  CardArrowButton* backButton() const { return back_; }
  CardArrowButton* forwardButton() const { return forward_; }
  QString pageText() const { return pageLabel_->text(); }

 protected:
  void applyCanvas() override;

 private:
  void fetchData();
  void refresh();

  QDate start_;
  QDate end_;
  // Counts from 1 and goes back to 1 when a date is picked or SEARCH is pressed.
  int page_ = 1;
  QWidget* filters_;
  CardFilterBox* fromLabel_;
  CardFilterBox* fromDate_;
  CardFilterBox* toLabel_;
  CardFilterBox* toDate_;
  ImageTextButton* search_;
  RecordsGrid* table_;
  QWidget* pager_;
  CardArrowButton* back_;
  InfoLabel* pageLabel_;
  CardArrowButton* forward_;
};

}  // namespace tamvi::cards
