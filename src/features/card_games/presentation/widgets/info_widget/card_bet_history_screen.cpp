/*
 * Shows one page of tickets at a time and asks the info holder for another whenever the page or a
 * date changes. Every trigger ends in fetchData(), which turns the page number and the two days
 * into a request; the holder's change then comes back through the watch to refresh(), which
 * redraws the dates, page number, rows and spinner from the current state. The screen itself keeps
 * just the page and a loading flag, and the rows are rebuilt from the holder each time.
 */
#include "features/card_games/presentation/widgets/info_widget/card_bet_history_screen.h"

#include "core/state/provider.h"
#include "features/card_games/presentation/card_text.h"

namespace tamvi::cards {

namespace {
// The columns stand in the order in which refresh() fills a row's cells, so a column moved here
// must move there too.
RecordsGridStyle historyLook(const CardInfoStyle& s) {
  return ledgerTableLook(s,
                         {{"PERIOD NO", 0.10},
                          {"TICKET ID", 0.13},
                          {"PLAYED", 0.08},
                          {"WIN", 0.08},
                          {"END", 0.08},
                          {"STATUS", 0.10},
                          {"RESULT", 0.08},
                          {"TICKET TIME", 0.12}},
                         s.historyCellFont, s.historyRowFont, 700,
                         QStringLiteral("No Data Available"), s.historyCellFont);
}
}  // namespace

CardBetHistoryScreen::CardBetHistoryScreen(CardDialogParts parts, QWidget* parent)
    : CardLedgerScreen(std::move(parts), parent) {
  QWidget* row = controlRow();
  view_ = makeSearchButton(QStringLiteral("View"), row);
  previous_ = new ImageButton(assetAt("assets/lucky_new/l_button.png"), style_.pagerScale, row);
  pageLabel_ = new InfoLabel(QString(), style_.ink, row);
  next_ = new ImageButton(assetAt("assets/lucky_new/r_button.png"), style_.pagerScale, row);
  table_ = new RecordsGrid(historyLook(style_), clock_, this);

  connect(view_, &TapTarget::clicked, this, [this] {
    if (!redundantClick()) fetchData();
  });
  connect(previous_, &TapTarget::clicked, this, [this] {
    // Page 1 is the lowest, which keeps the offset in fetchData() from going negative.
    if (page_ <= 1) return;
    --page_;
    fetchData();
  });
  connect(next_, &TapTarget::clicked, this, [this] {
    ++page_;
    fetchData();
  });
  // The watch is in place before the first request, so the change that request causes reaches
  // refresh().
  source_.watchInfo(this, [this] { refresh(); });
  refresh();
  applyCanvas();
  afterFirstFrame([this] { fetchData(); });
}

QString CardBetHistoryScreen::statusWord(qint64 status) const {
  switch (status) {
    case 0:
      return QStringLiteral("PENDING");
    case 1:
      return QStringLiteral("WIN");
    case 2:
      return QStringLiteral("LOSS");
    default:
      return style_.otherStatusWord;
  }
}

// The old page number counted through the old range, so it is reset before the request is built
// from it.
void CardBetHistoryScreen::datePicked() {
  page_ = 1;
  fetchData();
}

void CardBetHistoryScreen::fetchData() {
  // The holder keeps only the newest request's answer and stays loading until it is in, so the
  // spinner ends with the last request sent; one that sends nothing ends it at once.
  isLoading_ = true;
  // The offset counts tickets, not pages: page 1 asks from 0 and page 3 from (3 - 1) * 20 = 40.
  source_.fetchHistory((page_ - 1) * kPageSize, requestDate(fromDay()), requestDate(toDay()));
  refresh();
}

void CardBetHistoryScreen::refresh() {
  const CardInfoView info = source_.info();
  // The flag is only ever lowered here, once the holder reports that no history is loading.
  if (isLoading_ && !info.isHistoryLoading) isLoading_ = false;
  dates_.fromDate->setText(fromDay().toString(QStringLiteral("yyyy/MM/dd")));
  dates_.toDate->setText(toDay().toString(QStringLiteral("yyyy/MM/dd")));
  pageLabel_->setText(QString::number(page_));
  QList<CardRow> rows;
  // With no history yet the list stays empty, and setCells() still runs to clear earlier rows.
  if (info.history) {
    for (const CardHistoryEntry& e : info.history->data) {
      rows << CardRow{{QString::number(e.periodNo)},
                      {e.ticketId},
                      {asReceivedText(e.amount)},
                      {asReceivedText(e.winAmount)},
                      {asReceivedText(e.endAmount)},
                      {statusWord(e.status)},
                      {e.winCard},
                      {e.ticketTime}};
    }
  }
  table_->setCells(rows);
  table_->setLoading(isLoading_ || info.isHistoryLoading);
}

void CardBetHistoryScreen::applyCanvas() {
  const QSizeF c = canvas();
  const double W = c.width(), H = c.height();
  view_->setTextFont(infoFont("roboto", style_.viewFont * W, 700));
  view_->setFixedSize(qRound(style_.buttonWidth * W), qRound(style_.buttonHeight * W));
  pageLabel_->setTextFont(infoFont("roboto", style_.pageFont * W, 700));
  pageLabel_->setFixedSize(qRound(style_.pageBox * W), qRound(0.04 * H));
  // The arrows take the size of their own hint, while the button and label are sized from the
  // style.
  for (ImageButton* arrow : {previous_, next_}) arrow->setFixedSize(arrow->sizeHint());

  const double gap = style_.controlGap * W;
  QList<RowSlot> items = layoutDateRange(dates_, 700, style_.historyCellFont, style_.iconGap);
  items << rowGap(gap) << rowWidget(view_) << rowGap(gap) << rowWidget(previous_)
        << rowWidget(pageLabel_) << rowWidget(next_);
  // placeRow() reads the widgets' sizes, so this comes after all of them are set.
  placeControlsAndTable(controls_, items, table_, qRound(style_.bottomGap * H));
}

}  // namespace tamvi::cards
