/*
 * Shows the totals for a date range as a single table row and sends the same totals to the
 * printer. A request goes out after the first frame and on View; picking a day also leads to one
 * only if datePicked() does so. The answer arrives through the info watch, and refresh() redraws
 * from it. Print reads the holder again at the time of the click, and takes its range from
 * printedRange() instead of the date boxes, which may have moved on.
 */
#include "features/card_games/presentation/widgets/info_widget/card_report_screen.h"

#include "core/services/printing/printing_notifier.h"
#include "core/services/printing/sale_report.h"
#include "core/services/settings/global_settings_notifier.h"
#include "core/state/provider.h"
#include "features/card_games/presentation/card_text.h"

namespace tamvi::cards {

namespace {
// The columns follow the order of the cells in refresh(); the two lists have to change together.
RecordsGridStyle reportLook(const CardInfoStyle& s) {
  return ledgerTableLook(s,
                         {{"NAME", 0.12},
                          {"PLAY", 0.12},
                          {"WIN", 0.10},
                          {"CLAIM", 0.10},
                          {"UN CLAIM", 0.10},
                          {"END", 0.10},
                          {"COMM", 0.08},
                          {"NTP", 0.08}},
                         s.reportCellFont, s.reportRowFont, 600,
                         QStringLiteral("No report found for selected date range"),
                         s.reportRowFont);
}
}  // namespace

CardReportScreen::CardReportScreen(CardDialogParts parts, QWidget* parent)
    : CardLedgerScreen(std::move(parts), parent) {
  QWidget* row = controlRow();
  const AssetGenImage golden = assetAt("assets/rerura_zodaru/golden_bg.png");
  view_ = new ImageTextButton(QStringLiteral("View"), golden, row);
  print_ = new ImageTextButton(QStringLiteral("Print"), golden, row);
  table_ = new RecordsGrid(reportLook(style_), clock_, this);

  connect(view_, &TapTarget::clicked, this, [this] {
    if (!redundantClick()) fetchData();
  });
  connect(print_, &TapTarget::clicked, this, [this] {
    if (!redundantClick()) print();
  });
  // The info holder carries history and report together, so this can also run for a history
  // change; refresh() reads just the report part.
  source_.watchInfo(this, [this] { refresh(); });
  container_.read(globalSettingsProvider)
      .select(
          this, [](const GlobalSettingsState& s) { return s.autoClaim; },
          [this](bool) {
            // refresh() comes first because it shows or hides Print, and applyCanvas() then builds
            // the row from that. Without the second call the row would keep a gap for a hidden
            // button or leave a shown one unplaced.
            refresh();
            applyCanvas();
          });
  refresh();
  applyCanvas();
  afterFirstFrame([this] { fetchData(); });
}

void CardReportScreen::fetchData() {
  // Both dates are stored as sent. If 1 to 5 is requested and TO is then moved to 7, a print
  // without dates from the server still reads 1 to 5.
  requested_ = std::pair{requestDate(fromDay()), requestDate(toDay())};
  source_.fetchReport(requested_->first, requested_->second);
}

std::pair<QString, QString> CardReportScreen::printedRange() const {
  // The server names the range its totals are for; else the range this screen asked for last
  // (the holder keeps only that request's answer); never the dates picked since.
  const CardInfoView info = source_.info();
  // Both ends must be named: a report with just one of them falls through to the requested pair,
  // so the two sources are not mixed.
  if (info.report && !info.report->startDate.isEmpty() && !info.report->endDate.isEmpty()) {
    return {info.report->startDate, info.report->endDate};
  }
  if (requested_) return *requested_;
  return {requestDate(today()), requestDate(today())};
}

void CardReportScreen::print() {
  const CardInfoView info = source_.info();
  // A report can be present without data, so both are checked before the dereference below.
  if (!info.report || !info.report->data) {
    toast(QStringLiteral("No report data available to print"));
    return;
  }
  const CardReportData& d = *info.report->data;
  SaleReportRecord record;
  // Only these five totals are copied into the record; the table also shows the name, the
  // unclaimed amount and the end amount.
  record.totalBet = d.totalBet;
  record.totalWin = d.totalWin;
  record.claim = d.claim;
  record.commission = d.commission;
  record.ntp = d.ntp;
  const auto [from, to] = printedRange();
  container_.read(printingProvider)
      .handleReportPrinting(record, this, from, style_.reportGameName, to);
}

void CardReportScreen::refresh() {
  const CardInfoView info = source_.info();
  dates_.fromDate->setText(requestDate(fromDay()));
  dates_.toDate->setText(requestDate(toDay()));
  // Print is offered only while autoClaim is on.
  print_->setVisible(container_.read(globalSettingsProvider).state().autoClaim);
  QList<CardRow> rows;
  // There is one row at most, and none until a report with data is in, which also clears the row
  // of an earlier report.
  if (info.report && info.report->data) {
    const CardReportData& d = *info.report->data;
    rows << CardRow{{d.name},
                    {asReceivedText(d.totalBet)},
                    {asReceivedText(d.totalWin)},
                    {asReceivedText(d.claim)},
                    {asReceivedText(d.unclaim)},
                    {asReceivedText(d.endAmount)},
                    {asReceivedText(d.commission)},
                    {asReceivedText(d.ntp)}};
  }
  table_->setCells(rows);
  // The spinner follows the holder directly; this screen keeps no loading flag of its own.
  table_->setLoading(info.isReportLoading);
}

void CardReportScreen::applyCanvas() {
  const QSizeF c = canvas();
  const double W = c.width();
  for (ImageTextButton* b : {view_, print_}) {
    // The font size is given for a canvas 1600 wide and scales with it: 16 becomes 12 at a width
    // of 1200.
    b->setTextFont(infoFont("roboto", style_.printButtonFont * c.width() / 1600, 700));
    b->setFixedSize(qRound(style_.buttonWidth * W), qRound(style_.buttonHeight * W));
  }
  const double gap = style_.controlGap * W;
  QList<RowSlot> items = layoutDateRange(dates_, 600, style_.reportCellFont, 0);
  items << rowGap(gap) << rowWidget(view_);
  // isHidden() tells whether the button itself was hidden; isVisible() would also be false while
  // the screen is not yet shown, and Print would be left out of the first layout.
  if (!print_->isHidden()) items << rowGap(gap) << rowWidget(print_);
  placeControlsAndTable(controls_, items, table_, 0);
}

}  // namespace tamvi::cards
