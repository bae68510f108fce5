/*
 * Lists unclaimed tickets for a date range, one page at a time. The two dates and the page number
 * are the whole request: each handler changes them, calls refresh() to show them, then fetchData()
 * to ask for matching rows. The answer comes back through watchUnclaimed(), which runs refresh()
 * again with the holder's new rows. A new range or a search returns to page 1, because an offset
 * into the old list has no meaning in the new one.
 */
#include "features/card_games/presentation/widgets/info_widget/card_unclaimed_screen.h"

#include "core/state/provider.h"
#include "features/card_games/presentation/card_text.h"

namespace tamvi::cards {

namespace {
RecordsGridStyle unclaimedLook(const CardInfoStyle& s) {
  RecordsGridStyle look = bandedTableLook(s);
  // Column order must match the cell order in refresh(), which fills rows by position.
  look.columns = {{"GAME NO", 0.09},  {"TOTAL BET", 0.09},  {"DRAW TIME", 0.13},
                  {"WIN CARD", 0.08}, {"WIN AMOUNT", 0.09}, {"TICKET ID", 0.11}};
  look.titleColor = s.ink;
  look.titleFont = s.unclaimedHeaderFont;
  look.rowHeight = s.unclaimedRow;
  look.rowFont = s.unclaimedCellFont;
  look.rowWeight = 400;
  return look;
}

// Lets the caller choose what a missing value looks like: amounts fall back to "0", other fields
// to blank.
QString textOf(const std::optional<SentValue>& value, const QString& fallback) {
  return value ? asReceivedText(*value) : fallback;
}
}  // namespace

CardUnclaimedScreen::CardUnclaimedScreen(CardDialogParts parts, QWidget* parent)
    : CardRecordsScreen(std::move(parts), parent), start_(today()), end_(today()) {
  filters_ = new QWidget(this);
  const CardFilterBoxLook look = filterLook(style_.ink);
  fromLabel_ = new CardFilterBox(QStringLiteral("FROM"), false, look, filters_);
  fromDate_ = new CardFilterBox(QString(), true, look, filters_);
  toLabel_ = new CardFilterBox(QStringLiteral("TO"), false, look, filters_);
  toDate_ = new CardFilterBox(QString(), true, look, filters_);
  search_ = makeSearchButton(QStringLiteral("SEARCH"), filters_);
  table_ = new RecordsGrid(unclaimedLook(style_), clock_, this);
  pager_ = new QWidget(this);
  back_ = new CardArrowButton(false, style_.ink, style_.disabledArrow, pager_);
  pageLabel_ = new InfoLabel(QString(), style_.ink, pager_);
  forward_ = new CardArrowButton(true, style_.ink, style_.disabledArrow, pager_);

  // The reference is to the member start_ or end_, so it still holds when the picker answers after
  // this constructor has ended. The lambda itself is local, so the two connections below keep
  // copies of it.
  auto pick = [this](QDate& date) {
    pickDate(date, QDate(2024, 1, 1), [this, &date](QDate day) {
      date = day;
      page_ = 1;
      refresh();
      fetchData();
    });
  };
  connect(fromDate_, &TapTarget::clicked, this, [this, pick] { pick(start_); });
  connect(toDate_, &TapTarget::clicked, this, [this, pick] { pick(end_); });
  connect(search_, &TapTarget::clicked, this, [this] {
    page_ = 1;
    refresh();
    fetchData();
  });
  connect(back_, &TapTarget::clicked, this, [this] {
    --page_;
    refresh();
    fetchData();
  });
  connect(forward_, &TapTarget::clicked, this, [this] {
    ++page_;
    refresh();
    fetchData();
  });
  source_.watchUnclaimed(this, [this] { refresh(); });
  // Runs before applyCanvas(), which measures the page label and so needs its text already set.
  refresh();
  applyCanvas();
  afterFirstFrame([this] { fetchData(); });
}

void CardUnclaimedScreen::fetchData() {
  // The page becomes a row offset, placed between the two dates: page 1 sends 0, page 3 sends (3 -
  // 1) * 10 = 20.
  source_.fetchUnclaimed(requestDate(start_), (page_ - 1) * kPageSize, requestDate(end_));
}

void CardUnclaimedScreen::refresh() {
  const CardUnclaimedView view = source_.unclaimed();
  fromDate_->setText(start_.toString(QStringLiteral("dd-MM-yyyy")));
  toDate_->setText(end_.toString(QStringLiteral("dd-MM-yyyy")));
  pageLabel_->setText(QStringLiteral("Page %1").arg(page_));
  QList<CardRow> rows;
  // Both the model and its list may be absent; the table is then emptied, which also turns the
  // forward arrow off.
  if (view.model && view.model->data) {
    for (const CardUnclaimedData& t : *view.model->data) {
      rows << CardRow{{textOf(t.periodNo, QString())},
                      {textOf(t.totalBetAmount, QStringLiteral("0"))},
                      {t.drawtime.value_or(QString())},
                      {textOf(t.winNumber, QString())},
                      {textOf(t.totalWinAmount, QStringLiteral("0"))},
                      {t.ticketId.value_or(QString())}};
    }
  }
  table_->setCells(rows);
  table_->setLoading(view.isLoading);
  back_->setActive(page_ >= 2);
  // The row count is the only sign used for a further page: 10 rows enable the arrow, 9 do not.
  forward_->setActive(rows.size() >= kPageSize);
}

void CardUnclaimedScreen::applyCanvas() {
  const QSizeF c = canvas();
  const double W = c.width(), H = c.height();
  fromLabel_->setCanvas(c, 0.06, style_.filterHeight);
  fromDate_->setCanvas(c, 0.1, style_.filterHeight);
  toLabel_->setCanvas(c, 0.06, style_.filterHeight);
  toDate_->setCanvas(c, 0.1, style_.filterHeight);
  fitSearchButton(search_);
  const int rowH = qRound(style_.filterHeight * H);
  const int m = style_.filterMargin;
  const int end = placeRow(
      {rowGap(m), rowWidget(fromLabel_), rowGap(2 * m), rowWidget(fromDate_), rowGap(2 * m),
       rowWidget(toLabel_), rowGap(2 * m), rowWidget(toDate_), rowGap(m), rowWidget(search_)},
      rowH);
  filters_->setFixedSize(end, rowH);
  const int top = qRound(style_.filterTop * H);
  filters_->move(0, top);

  back_->setFixedSize(style_.arrowSize + 8, style_.arrowSize + 8);
  forward_->setFixedSize(style_.arrowSize + 8, style_.arrowSize + 8);
  pageLabel_->setTextFont(infoFont("roboto", style_.pagerFont * W, 400));
  // The font must be set before this, since the size hint follows it and the pager's height and
  // width are built from the result.
  pageLabel_->setFixedSize(pageLabel_->sizeHint());
  const int pagerH = qMax(back_->height(), pageLabel_->height());
  const int pagerW =
      placeRow({rowWidget(back_), rowWidget(pageLabel_), rowWidget(forward_)}, pagerH);
  pager_->setFixedSize(pagerW, pagerH);
  const int gap = qRound(style_.pagerGap * H);
  pager_->move(qMax(0, (width() - pagerW) / 2), qMax(0, height() - gap - pagerH));

  const int tableTop = top + rowH + qRound(style_.bandTop * H);
  table_->setCanvas(c);
  // The table gives up the pager's height and two gaps: one below the pager, and one between it
  // and the table.
  table_->setGeometry(0, tableTop, width(), qMax(0, height() - tableTop - pagerH - 2 * gap));
}

}  // namespace tamvi::cards
