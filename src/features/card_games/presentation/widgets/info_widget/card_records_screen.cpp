/*
 * Turns the game's style and the canvas size into table looks, control sizes and positions for the
 * records screens. Sizes in the style are mostly fractions of the canvas, so a screen repeats the
 * layout calls when the canvas changes. Within one layout the order matters: widgets are sized
 * first, then listed as row slots, then handed to placeControlsAndTable(), which places the row
 * and gives the table what is left below it.
 */
#include "features/card_games/presentation/widgets/info_widget/card_records_screen.h"

namespace tamvi::cards {

// Columns and their fonts are left at their defaults here, so the result is not complete until the
// caller sets them.
RecordsGridStyle bandedTableLook(const CardInfoStyle& s) {
  RecordsGridStyle look;
  look.spread = false;
  look.headerHeight = s.bandHeight;
  look.headerFill = s.band;
  look.titleWeight = 700;
  look.rowColor = s.ink;
  look.oddRow = s.oddRow;
  look.emptyText = QStringLiteral("No Data Found");
  look.emptyColor = Qt::white;
  look.emptyPlate = s.emptyPlate;
  look.emptyFont = 0.012;
  look.emptyInView = true;
  look.spinner = s.spinnerYellow;
  return look;
}

// One weight serves both titles and rows, and no header fill or odd-row colour is set, so those
// keep the defaults of RecordsGridStyle.
RecordsGridStyle ledgerTableLook(const CardInfoStyle& s, QList<GridColumn> columns,
                                 double titleFont, double rowFont, int weight, QString emptyText,
                                 double emptyFont) {
  RecordsGridStyle look;
  look.columns = std::move(columns);
  look.spread = true;
  look.headerHeight = s.historyHeader;
  look.titleColor = s.ink;
  look.titleFont = titleFont;
  look.titleWeight = weight;
  look.rowHeight = s.recordRow;
  look.rowColor = s.ink;
  look.rowFont = rowFont;
  look.rowWeight = weight;
  look.emptyText = std::move(emptyText);
  look.emptyColor = s.ink;
  look.emptyFont = emptyFont;
  look.spinner = s.spinner;
  return look;
}

// The source is moved in and owned, but the style is kept by reference and must outlive the
// screen.
CardRecordsScreen::CardRecordsScreen(CardDialogParts parts, QWidget* parent)
    : RecordsBody(parts.container, parent), source_(std::move(parts.source)), style_(parts.style) {}

// The date labels start empty and the 16 is only a starting size: the screen's refresh() writes
// the dates and layoutDateRange() resizes the icons.
CardRecordsScreen::DateRange CardRecordsScreen::makeDateRange(QWidget* row) {
  return DateRange{new InfoLabel(QStringLiteral("FROM"), style_.ink, row),
                   new InfoLabel(QString(), style_.ink, row),
                   new CalendarIcon(16, row, style_.calendarInk),
                   new InfoLabel(QStringLiteral("TO"), style_.ink, row),
                   new InfoLabel(QString(), style_.ink, row),
                   new CalendarIcon(16, row, style_.calendarInk)};
}

QList<RowSlot> CardRecordsScreen::layoutDateRange(const DateRange& r, int fontWeight,
                                                  double fontSize, double iconGap) {
  const double W = canvas().width(), H = canvas().height();
  const QFont font = infoFont("roboto", fontSize * W, fontWeight);
  for (InfoLabel* label : {r.fromLabel, r.fromDate, r.toLabel, r.toDate}) {
    label->setTextFont(font);
    label->setFixedSize(qRound(style_.dateCell * W), qRound(0.04 * H));
  }
  // On a canvas 1600 wide the icons are 24 pixels square; below 800 the floor of 12 takes over.
  const int icon = qMax(12, qRound(0.015 * W));
  r.fromIcon->setFixedSize(icon, icon);
  r.toIcon->setFixedSize(icon, icon);
  return {rowGap(style_.controlEdge * W),
          rowWidget(r.fromLabel),
          rowWidget(r.fromDate),
          rowGap(iconGap * W),
          rowWidget(r.fromIcon),
          rowGap(style_.controlGap * W),
          rowWidget(r.toLabel),
          rowWidget(r.toDate),
          rowGap(iconGap * W),
          rowWidget(r.toIcon)};
}

CardFilterBoxLook CardRecordsScreen::filterLook(QColor text) const {
  return CardFilterBoxLook{style_.filterFill, style_.filterBorder, text,
                           style_.filterFont, style_.filterIcon,   style_.filterRadius};
}

ImageTextButton* CardRecordsScreen::makeSearchButton(const QString& text, QWidget* row) {
  auto* button = new ImageTextButton(text, style_.searchButton, row);
  button->setLook(style_.searchButton, Qt::white);
  return button;
}

void CardRecordsScreen::fitSearchButton(ImageTextButton* button) const {
  const QSizeF c = canvas();
  const double W = c.width(), H = c.height();
  const QFont font = infoFont("roboto", style_.searchFont * W, 700);
  // The button gets the same font its text is measured with below, so the width matches what it
  // draws, plus the padding on both sides.
  button->setTextFont(font);
  button->setFixedSize(
      qRound(QFontMetricsF(font).horizontalAdvance(button->text()) + 2 * style_.searchPad * W),
      qRound(style_.filterHeight * H));
}

int CardRecordsScreen::controlRowHeight() const {
  const QSizeF c = canvas();
  // Fits the taller of the date labels and the buttons. On a canvas 900 high the labels take 36;
  // with buttons of 40 the row is 44, which leaves 2 pixels above and below them once centred.
  return qRound(qMax(0.04 * c.height(), style_.buttonHeight * c.width())) + 4;
}

void CardRecordsScreen::placeControlsAndTable(QWidget* controls, const QList<RowSlot>& items,
                                              RecordsGrid* table, int bottomGap) {
  const QSizeF c = canvas();
  const int rowHeight = controlRowHeight();
  // The x after the last item gives the content width, so the row is placed before the strip is
  // fitted.
  const int end = placeRow(items, rowHeight);
  const int top = qRound(style_.controlsTop * c.height());
  // The cast is unchecked, so `controls` has to be a SidewaysStrip. The edge is added after the
  // last item as well: items ending at 790 with an edge of 16 need 806, and in a width of 800 the
  // strip scrolls.
  const int strip = static_cast<SidewaysStrip*>(controls)->fit(
      end + qRound(style_.controlEdge * c.width()), rowHeight, width());
  controls->move(0, top);
  // The strip's height includes its scroll bar when there is one, so the table moves down by that
  // much.
  const int tableTop = top + strip;
  table->setCanvas(c);
  // On a window too low for the controls the table's height stops at 0 instead of going negative.
  table->setGeometry(0, tableTop, width(), qMax(0, height() - tableTop - bottomGap));
}

}  // namespace tamvi::cards
