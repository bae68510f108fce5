#pragma once

#include "features/card_games/presentation/widgets/info_widget/card_records_screen.h"

#include <optional>

namespace tamvi::cards {

// GAME HISTORY: the retailer's tickets between FROM and TO, 20 a page. A picked date goes back
// to page 1 and loads at once; "View" reloads the page shown; the arrows page without a guard.
class CardBetHistoryScreen : public CardRecordsScreen {
  Q_OBJECT

 public:
  static constexpr int kPageSize = 20;

  CardBetHistoryScreen(ProviderContainer& container, CardRecordsSource source,
                       const CardInfoStyle& style, QWidget* parent = nullptr);

  int page() const { return page_; }
  bool isLoading() const { return isLoading_; }
  RecordsGrid* table() const { return table_; }
  ImageTextButton* viewButton() const { return view_; }
  ImageButton* previousButton() const { return previous_; }
  ImageButton* nextButton() const { return next_; }
  QList<CalendarIcon*> calendars() const { return {dates_.fromIcon, dates_.toIcon}; }
  // The dates shown in the FROM and TO boxes, "yyyy/MM/dd".
  QStringList shownDates() const;
  QString statusWord(qint64 status) const;

 protected:
  void applyCanvas() override;

 private:
  void fetchData();
  void refresh();
  QDate fromDay() const { return start_.value_or(today()); }
  QDate toDay() const { return end_.value_or(today()); }

  std::optional<QDate> start_;
  std::optional<QDate> end_;
  int page_ = 1;
  bool isLoading_ = false;
  QWidget* controls_;
  DateRange dates_;
  ImageTextButton* view_;
  ImageButton* previous_;
  InfoLabel* pageLabel_;
  ImageButton* next_;
  RecordsGrid* table_;
};

}  // namespace tamvi::cards
