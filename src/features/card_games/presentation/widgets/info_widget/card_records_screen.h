#pragma once

#include "core/widgets/date_picker.h"
#include "features/card_games/presentation/widgets/card_info_style.h"
#include "features/card_games/presentation/widgets/card_records_source.h"
#include "features/card_games/presentation/widgets/info_widget/card_records_parts.h"

#include <QDate>
#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <functional>

namespace tamvi {
class Clock;
class ProviderContainer;
class Utils;
}  // namespace tamvi

namespace tamvi::cards {

// The table of RESULT and UNCLAIMED: the dark header band, every second row banded, "No Data
// Found" in white and a yellow spinner; the caller adds its columns and fonts.
CardTableLook bandedTableLook(const CardInfoStyle& style);

// The table of GAME HISTORY and REPORT: spread columns in the dialog's ink on no band, a header
// of the history's height; the caller names its columns, fonts, weight and empty text.
CardTableLook ledgerTableLook(const CardInfoStyle& style, QList<CardColumn> columns,
                              double titleFont, double rowFont, int weight, QString emptyText,
                              double emptyFont);

// A body of the info dialog: it lays itself out on the canvas the dialog gives it.
class CardInfoBody : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;
  // The design canvas the sizes are fractions of; an empty one is ignored.
  void setCanvas(QSizeF canvas);
  QSizeF canvas() const { return canvas_; }

 protected:
  // Lays the body out for the canvas and its own size; once per resize.
  virtual void applyCanvas() = 0;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QSizeF canvas_{1600, 900};
};

// What the four records screens share: the game's holders and style, today's date from the
// clock, the double-click guard, the date picker, and the first fetch after the first frame.
class CardRecordsScreen : public CardInfoBody {
  Q_OBJECT

 public:
  CardRecordsScreen(ProviderContainer& container, CardRecordsSource source,
                    const CardInfoStyle& style, QWidget* parent = nullptr);

  // The picker open over the dialog, or null.
  DatePicker* picker() const { return picker_; }

 protected:
  // FROM and TO of GAME HISTORY and REPORT: a label, the date and a calendar icon each.
  struct DateRange {
    InfoLabel* fromLabel;
    InfoLabel* fromDate;
    CalendarIcon* fromIcon;
    InfoLabel* toLabel;
    InfoLabel* toDate;
    CalendarIcon* toIcon;
  };
  DateRange makeDateRange(QWidget* row);
  // Sizes the boxes for the canvas and answers them as the start of a control row.
  QList<RowSlot> layoutDateRange(const DateRange& range, int fontWeight, double fontSize,
                                 double iconGap);

  // The height of the control row of GAME HISTORY and REPORT.
  int controlRowHeight() const;
  // Places `items` as the control row in `controls` (a SidewaysStrip) at the controls' top, and
  // `table` under it down to `bottomGap` (pixels) above the bottom.
  void placeControlsAndTable(QWidget* controls, const QList<RowSlot>& items,
                             CardRecordsTable* table, int bottomGap);

  static QString requestDate(QDate day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }
  QDate today() const;
  bool redundantClick();
  void toast(const QString& message);
  void afterFirstFrame(std::function<void()> action);
  // Opens the picker on `current` offering `first` to today; a chosen day reaches `chosen`
  // only while this screen is shown.
  void pickDate(QDate current, QDate first, std::function<void(QDate)> chosen);

  ProviderContainer& container_;
  CardRecordsSource source_;
  const CardInfoStyle& style_;
  Clock& clock_;
  Utils& utils_;

 private:
  QPointer<DatePicker> picker_;
};

}  // namespace tamvi::cards
