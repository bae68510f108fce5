#pragma once

#include "features/card_games/presentation/widgets/info_widget/card_records_screen.h"

#include <optional>

namespace tamvi::cards {

// GAME HISTORY and REPORT: FROM and TO lead a control row that scrolls sideways over the table.
// Each is today until a day is picked, back to 2024-01-01 at the earliest.
class CardLedgerScreen : public CardRecordsScreen {
  Q_OBJECT

 public:
  QList<CalendarIcon*> calendars() const { return {dates_.fromIcon, dates_.toIcon}; }
  // The dates shown in the FROM and TO boxes, in the screen's own format.
  QStringList shownDates() const;

 protected:
  CardLedgerScreen(CardDialogParts parts, QWidget* parent);

  // Where the controls after the dates go.
  QWidget* controlRow() const;
  // FROM or TO has just taken a new day.
  virtual void datePicked() = 0;
  QDate fromDay() const { return start_.value_or(today()); }
  QDate toDay() const { return end_.value_or(today()); }

  std::optional<QDate> start_;
  std::optional<QDate> end_;
  QWidget* controls_;
  DateRange dates_;
};

}  // namespace tamvi::cards
