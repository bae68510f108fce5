/*
 * Lists tickets with their claim state, a page at a time, under a dim cover while loading. The
 * first frame starts the base class's fetchData(), which reaches the notifier through
 * sendRequest(); state changes come back through the listener to refresh(). That rebuilds the rows
 * and decides on the cover. Row count, paging and the empty check all rest on ticketRows(), so
 * they agree on what an absent list means.
 */
#include "features/rerura_zodaru/presentation/widgets/info/unclaimed_tab.h"

#include "core/state/provider.h"
#include "core/utils/clock_provider.h"
#include "core/widgets/dotted_circular_progress_indicator.h"
#include "features/rerura_zodaru/presentation/notifier/unclaimed_tc_notifier.h"
#include "features/rerura_zodaru/presentation/widgets/info/info_style.h"

#include <QPainter>

namespace tamvi::rerura {

namespace {
RecordsTableLook unclaimedLook() {
  RecordsTableLook look;
  look.titles = {"Ticket ID", "Game ID", "Play",   "Win",       "End",
                 "Status",    "Claim",   "Result", "Draw Time", "Ticket Time"};
  look.titleColor = Qt::black;
  look.titleFont = 0.015;
  look.rowWeight = 700;
  look.emptyText = QStringLiteral("No report found");
  return look;
}

// An absent record and a record without a list both give an empty list, so callers need no checks
// of their own.
QList<HistoryRerurazodaru> ticketRows(const std::optional<TCUnclaimedModel>& record) {
  if (!record || !record->historyRerurazodaru) return {};
  return *record->historyRerurazodaru;
}
}  // namespace

// Black at 30 % with the indicator in its centre; the rows stay visible beneath.
class UnClaimedTCTickets::Cover final : public QWidget {
 public:
  Cover(Clock& clock, QWidget* parent) : QWidget(parent) {
    indicator_ = new DottedCircularProgressIndicator(clock, 16, Qt::white, 8, this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), kInfoDialogStyle.loadingCover);
  }
  void resizeEvent(QResizeEvent*) override {
    // Centres the indicator at its preferred size: in a cover 400 wide, a hint of 60 puts its left
    // edge at (400 - 60) / 2 = 170.
    const QSize hint = indicator_->sizeHint();
    indicator_->setGeometry(
        QRect(QPoint((width() - hint.width()) / 2, (height() - hint.height()) / 2), hint));
  }

 private:
  DottedCircularProgressIndicator* indicator_;
};

UnClaimedTCTickets::UnClaimedTCTickets(ProviderContainer& container, QWidget* parent)
    : RecordsTab(container, unclaimedLook(), parent),
      unclaimed_(container.read(unclaimedTCProvider)) {
  // Both days are set when the tab is made.
  start_ = today();
  // With the fields unset, startDay() and endDay() would read today() on each call, and an
  // untouched range would move on at midnight.
  end_ = today();
  addDateField(QStringLiteral("FROM"), DateField::start);
  addDateField(QStringLiteral("To"), DateField::end);
  addViewButton();
  addPager();
  addTopRowStretch();
  // Made before the listener and the first fetch, because refresh() uses cover_. It is hidden at
  // once, as a child widget would otherwise appear together with the tab.
  cover_ = new Cover(container.read(clockProvider), this);
  cover_->hide();
  unclaimed_.listen(this, [this](const UnclaimedTCState&) { refresh(); });
  afterFirstFrame([this] { fetchData(); });
}

int UnClaimedTCTickets::rowCount() const {
  return ticketRows(unclaimed_.state().unclaimedData).size();
}

// Asks for the cover's own hidden flag; isVisible() would also be false whenever the tab itself is
// not on screen.
bool UnClaimedTCTickets::coverShown() const { return !cover_->isHidden(); }

// Only a full page can have one after it.
void UnClaimedTCTickets::nextPage() {
  // With 7 rows the tab stays on its page and shows the toast. A full page of 10 moves on, even if
  // the tickets end exactly there and the next page turns out empty.
  if (rowCount() != kPageSize) {
    toast(QStringLiteral("No more data available"));
    return;
  }
  RecordsTab::nextPage();
}

void UnClaimedTCTickets::sendRequest(std::function<void()> done) {
  // The offset counts tickets, not pages: page 2 starts at 10.
  unclaimed_.unclaimedTCHistoryApi((page_ - 1) * kPageSize, requestDate(startDay()),
                                   requestDate(endDay()), std::move(done));
}

bool UnClaimedTCTickets::holderListEmpty() const { return rowCount() == 0; }

void UnClaimedTCTickets::refresh() {
  RecordsTab::refresh();
  QList<QStringList> rows;
  for (const HistoryRerurazodaru& t : ticketRows(unclaimed_.state().unclaimedData)) {
    // The cells follow the order of the titles in unclaimedLook(). Missing amounts are given "0"
    // as their fallback, while missing names and times are given an empty text.
    rows << QStringList{t.ticketId.value_or(QString()),
                        textOr(t.gamesNo, QString()),
                        textOr(t.totalBet, QStringLiteral("0")),
                        textOr(t.totalWin, QStringLiteral("0")),
                        textOr(t.endAmount, QStringLiteral("0")),
                        statusText(t.status),
                        claimText(t.claimStatus),
                        textOr(t.winNumber, QString()),
                        t.drawtime.value_or(QString()),
                        t.ticketTime.value_or(QString())};
  }
  table()->setRows(rows);
  // The rows stay under the cover; the table itself never shows its own indicator here.
  cover_->setVisible(isLoading_ || unclaimed_.state().unclaimedLoading);
  // Keeps the cover on top of its sibling widgets, so that it dims the table instead of lying
  // behind it.
  cover_->raise();
}

void UnClaimedTCTickets::resizeEvent(QResizeEvent* event) {
  RecordsTab::resizeEvent(event);
  // The cover is in no layout, so it has to be fitted to the tab by hand on each resize.
  cover_->setGeometry(rect());
}

}  // namespace tamvi::rerura
