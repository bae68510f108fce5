#pragma once

#include "features/card_games/presentation/widgets/info_widget/card_records_screen.h"

#include <optional>
#include <utility>

namespace tamvi::cards {

// REPORT: the retailer's totals for FROM to TO. A picked date waits for "View"; "Print" (only
// in printing mode) prints the totals shown with the range they were fetched for.
class CardReportScreen : public CardRecordsScreen {
  Q_OBJECT

 public:
  CardReportScreen(ProviderContainer& container, CardRecordsSource source,
                   const CardInfoStyle& style, QWidget* parent = nullptr);

  RecordsGrid* table() const { return table_; }
  ImageTextButton* viewButton() const { return view_; }
  ImageTextButton* printButton() const { return print_; }
  QList<CalendarIcon*> calendars() const { return {dates_.fromIcon, dates_.toIcon}; }
  QStringList shownDates() const;  // "yyyy-MM-dd"
  // The range the shown totals belong to, as "Print" hands it on.
  std::pair<QString, QString> printedRange() const;

 protected:
  void applyCanvas() override;

 private:
  void fetchData();
  void print();
  void refresh();
  QDate fromDay() const { return start_.value_or(today()); }
  QDate toDay() const { return end_.value_or(today()); }

  std::optional<QDate> start_;
  std::optional<QDate> end_;
  // The range of the newest request this screen sent.
  std::optional<std::pair<QString, QString>> requested_;
  QWidget* controls_;
  DateRange dates_;
  ImageTextButton* view_;
  ImageTextButton* print_;
  RecordsGrid* table_;
};

}  // namespace tamvi::cards
