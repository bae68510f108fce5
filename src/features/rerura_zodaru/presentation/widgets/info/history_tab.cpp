/*
 * Fills the shared records tab with the user's tickets. The constructor puts the controls in the
 * top row, and the base class then drives paging and loading through sendRequest() and
 * holderListEmpty(). Answers land in the history notifier, whose listener calls refresh() to
 * rebuild the rows.
 */
#include "features/rerura_zodaru/presentation/widgets/info/history_tab.h"

#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_history_notifier.h"

namespace tamvi::rerura {

namespace {
RecordsTableLook historyLook() {
  RecordsTableLook look;
  // The order must match the cells built in refresh().
  look.titles = {"GAME ID", "PLAY", "WIN", "END", "STATUS", "RESULT"};
  look.titleFont = 0.014;
  look.rowWeight = 800;
  look.emptyText = QStringLiteral("No Data Available");
  return look;
}

// A missing record and a record without a list both come out as no rows, so callers need no null
// checks.
QList<HistoryRerurazodaru> ticketRows(const std::optional<ReruraZodaruHistoryModel>& record) {
  if (!record || !record->historyRerurazodaru) return {};
  return *record->historyRerurazodaru;
}
}  // namespace

GameReruraZodaruHistory::GameReruraZodaruHistory(ProviderContainer& container, QWidget* parent)
    : RecordsTab(container, historyLook(), parent),
      history_(container.read(reruraZodaruHistoryProvider)) {
  // The add calls fill the top row from left to right, so their order is the order on screen.
  addDateField(QStringLiteral("FROM"), DateField::start);
  addDateField(QStringLiteral("To"), DateField::end);
  all_ = new TickBox;
  addTopRowWidget(all_);
  addTopRowWidget(new InfoLabel(QStringLiteral("ALL"), Qt::black));
  connect(all_, &TickBox::toggled, this, [this](bool ticked) { showAll_ = ticked; });
  addViewButton();
  addPager();
  addTopRowStretch();
  history_.listen(this, [this](const ReruraZodaruHistoryState&) { refresh(); });
  // The opening request is sent directly: no loading flag, no empty-page rule.
  afterFirstFrame([this] {
    // Start and end are both today, and the offset 0 asks for the first page. The rows reach the
    // table through the listener above.
    const QString day = requestDate(today());
    history_.reruraZodaruHistoryApi(0, day, day);
  });
}

void GameReruraZodaruHistory::sendRequest(std::function<void()> done) {
  // The request takes a row offset, not a page: page 1 sends 0, page 3 sends 2 * kPageSize.
  history_.reruraZodaruHistoryApi((page_ - 1) * kPageSize, requestDate(startDay()),
                                  requestDate(endDay()), std::move(done));
}

bool GameReruraZodaruHistory::holderListEmpty() const {
  return ticketRows(history_.state().reruraZodaruHistoryList).isEmpty();
}

void GameReruraZodaruHistory::refresh() {
  // The base class updates the dates and the page number; the rows and the loading state are added
  // here.
  RecordsTab::refresh();
  QList<QStringList> rows;
  for (const HistoryRerurazodaru& t : ticketRows(history_.state().reruraZodaruHistoryList)) {
    // One cell for each title of historyLook(), in the same order. Absent values leave a blank
    // cell.
    rows << QStringList{textOr(t.gamesNo, QString()),  textOr(t.totalBet, QString()),
                        textOr(t.totalWin, QString()), textOr(t.endAmount, QString()),
                        statusText(t.status),          textOr(t.winNumber, QString())};
  }
  table()->setRows(rows);
  table()->setLoading(isLoading_);
}

}  // namespace tamvi::rerura
