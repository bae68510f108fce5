/*
 * Shows one line of sale totals for a range of days and can print it. The first frame, a chosen
 * date and "View" each send a request to the history holder, whose state listener then redraws the
 * tab. The report itself is not kept here: refresh() and print() both read it from the holder.
 * Profile and settings changes redraw too, as the row carries the user name and autoClaim decides
 * whether "Print" is shown.
 */
#include "features/rerura_zodaru/presentation/widgets/info/report_tab.h"

#include "core/services/printing/printing_notifier.h"
#include "core/services/printing/sale_report.h"
#include "core/services/settings/global_settings_notifier.h"
#include "features/profile/profile_notifier.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_history_notifier.h"
#include "generated/assets.gen.h"

namespace tamvi::rerura {

namespace {
RecordsTableLook reportLook() {
  RecordsTableLook look;
  // The order here is the order in which refresh() fills its eight cells.
  look.titles = {"NAME", "PLAY", "WIN", "CLAIM", "UNCLAIM", "END", "COMM", "NTP"};
  look.titleFont = 0.012;
  look.rowWeight = 800;
  // In the other tabs' black: white does not read on the cream board.
  look.emptyText = QStringLiteral("No report found for today");
  return look;
}
}  // namespace

ReportRuror12Details::ReportRuror12Details(ProviderContainer& container, QWidget* parent)
    : RecordsTab(container, reportLook(), parent),
      history_(container.read(reruraZodaruHistoryProvider)) {
  addDateField(QStringLiteral("FROM"), DateField::start);
  addDateField(QStringLiteral("To"), DateField::end);
  addViewButton();
  // Made before the listeners below, because refresh() uses print_ without a null check.
  print_ = new ImageTextButton(QStringLiteral("Print"), assets::rerura_zodaru::goldenBg);
  addTopRowWidget(print_);
  addTopRowStretch();
  connect(print_, &ImageTextButton::clicked, this, [this] {
    if (!redundantClick()) print();
  });
  history_.listen(this, [this](const ReruraZodaruHistoryState&) { refresh(); });
  container.read(profileProvider).listen(this, [this](const ProfileState&) { refresh(); });
  container.read(globalSettingsProvider).listen(this, [this](const GlobalSettingsState&) {
    refresh();
  });
  afterFirstFrame([this] {
    // One reading of today() serves both ends, so the first request covers a single day even
    // around midnight.
    const QString day = requestDate(today());
    history_.tcReportHistoryApi(day, day);
  });
}

void ReportRuror12Details::requestReport() {
  history_.tcReportHistoryApi(requestDate(startDay()), requestDate(endDay()));
}

void ReportRuror12Details::dateChosen(DateField field, QDate day) {
  (field == DateField::start ? start_ : end_) = day;
  refresh();
  requestReport();
}

void ReportRuror12Details::view() { requestReport(); }

void ReportRuror12Details::sendRequest(std::function<void()> done) {
  // done() runs right after the request is sent, not after its answer; the table's loading state
  // comes from the holder's reportLoading instead.
  requestReport();
  if (done) done();
}

void ReportRuror12Details::print() {
  const std::optional<TcReportDetailsModel>& record = history_.state().tcReportDetailsData;
  // A missing record and a record without data are treated alike: a toast, and nothing is printed.
  if (!record || !record->data) {
    toast(QStringLiteral("No report data available to print"));
    return;
  }
  container_.read(printingProvider)
      .handleReportPrinting(SaleReportRecord::fromJson(record->data->toJson()), this,
                            requestDate(startDay()), kGameName, requestDate(endDay()));
}

void ReportRuror12Details::refresh() {
  RecordsTab::refresh();
  const ReruraZodaruHistoryState& s = history_.state();
  print_->setVisible(container_.read(globalSettingsProvider).state().autoClaim);
  QList<QStringList> rows;
  // Without data the list stays empty, so the table gets no row rather than a row of zeros.
  if (s.tcReportDetailsData && s.tcReportDetailsData->data) {
    const report::Data& d = *s.tcReportDetailsData->data;
    rows << QStringList{container_.read(profileProvider).state().userName,
                        twoDecimals(d.totalBet),
                        twoDecimals(d.totalWin),
                        twoDecimals(d.claim),
                        twoDecimals(d.unclaim),
                        twoDecimals(d.endAmount),
                        twoDecimals(d.commission),
                        twoDecimals(d.ntp)};
  }
  table()->setRows(rows);
  table()->setLoading(s.reportLoading);
}

}  // namespace tamvi::rerura
