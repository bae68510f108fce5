#pragma once

#include "core/widgets/records_body.h"
#include "features/card_games/presentation/widgets/card_info_style.h"
#include "features/card_games/presentation/widgets/card_records_source.h"
#include "features/card_games/presentation/widgets/info_widget/card_records_parts.h"

#include <QDate>
#include <QSizeF>
#include <QWidget>

namespace tamvi::cards {

// The table of RESULT and UNCLAIMED: the dark header band, every second row banded, "No Data
// Found" in white and a yellow spinner; the caller adds its columns and fonts.
RecordsGridStyle bandedTableLook(const CardInfoStyle& style);

// The table of GAME HISTORY and REPORT: spread columns in the dialog's ink on no band, a header
// of the history's height; the caller names its columns, fonts, weight and empty text.
RecordsGridStyle ledgerTableLook(const CardInfoStyle& style, QList<GridColumn> columns,
                                 double titleFont, double rowFont, int weight, QString emptyText,
                                 double emptyFont);

// A body of the info dialog.
using CardInfoBody = InfoBody;

// What the four records screens share beyond every records tab's base: the game's holders and
// style, and the FROM and TO fields and control row of GAME HISTORY and REPORT.
class CardRecordsScreen : public RecordsBody {
  Q_OBJECT

 public:
  explicit CardRecordsScreen(CardDialogParts parts, QWidget* parent = nullptr);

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

  // The boxes of the RESULT and UNCLAIMED filter rows, with their text in `text`.
  CardFilterBoxLook filterLook(QColor text) const;
  // "View" of GAME HISTORY and "SEARCH" of RESULT and UNCLAIMED: white on the game's art.
  ImageTextButton* makeSearchButton(const QString& text, QWidget* row);
  // Sizes SEARCH of a filter row: its text and padding wide, the filter row high.
  void fitSearchButton(ImageTextButton* button) const;

  // The height of the control row of GAME HISTORY and REPORT.
  int controlRowHeight() const;
  // Places `items` as the control row in `controls` (a SidewaysStrip) at the controls' top, and
  // `table` under it down to `bottomGap` (pixels) above the bottom.
  void placeControlsAndTable(QWidget* controls, const QList<RowSlot>& items, RecordsGrid* table,
                             int bottomGap);

  CardRecordsSource source_;
  const CardInfoStyle& style_;
};

}  // namespace tamvi::cards
