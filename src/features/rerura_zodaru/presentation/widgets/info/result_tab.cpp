/*
 * Lists the drawn rounds of one day, page by page. The first frame starts the base class's
 * fetchData(), which calls sendRequest() and checks the answer through holderListEmpty(). Changes
 * in the result holder lead to refresh(), which rebuilds all rows from the dated list.
 */
#include "features/rerura_zodaru/presentation/widgets/info/result_tab.h"

#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_result_notifier.h"

namespace tamvi::rerura {

namespace {
RecordsTableLook resultLook() {
  RecordsTableLook look;
  look.titles = {"DRAW TIME", "Single Result", "Double Result", "Triple Result", "BONUS"};
  look.titleFont = 0.014;
  look.rowWeight = 800;
  look.emptyText = QStringLiteral("No Data Available");
  look.rowBackground = true;
  // Counted from zero: column 4 is "BONUS", the fifth title, so it must move along with the
  // titles.
  look.bonusColumn = 4;
  return look;
}
}  // namespace

ResultTripleC::ResultTripleC(ProviderContainer& container, QWidget* parent)
    : RecordsTab(container, resultLook(), parent),
      results_(container.read(reruraZodaruResultProvider)) {
  // The field belongs to the base class, so it can only be set once the base constructor has run.
  scrollsSideways_ = false;
  addDateField(QStringLiteral("SELECT DATE"), DateField::start, QDate(2020, 1, 1));
  addTopRowStretch();
  addViewButton();
  addPager();
  results_.listen(this, [this](const ReruraZodaruResultState&) { refresh(); });
  afterFirstFrame([this] { fetchData(); });
}

void ResultTripleC::sendRequest(std::function<void()> done) {
  // Pages count from 1 but the request takes an offset: page 1 asks from 0, page 3 from (3 - 1) *
  // 10 = 20.
  results_.reruraZodaruResultApi(requestDate(startDay()), kPageSize, (page_ - 1) * kPageSize, 2, {},
                                 std::move(done));
}

bool ResultTripleC::holderListEmpty() const { return results_.state().datedResultList.isEmpty(); }

void ResultTripleC::refresh() {
  RecordsTab::refresh();
  QList<QStringList> rows;
  for (const ResultReruraZodaru& r : results_.state().datedResultList) {
    rows << QStringList{textOr(r.gamesNo, QString()), r.wheel1winResult, r.wheel2winResult,
                        r.wheel3winResult, bonusText(r.jackpot)};
  }
  table()->setRows(rows);
  table()->setLoading(isLoading_);
}

}  // namespace tamvi::rerura
