/*
 * Drives the tabs of the info dialog against a scripted server and checks what a user would meet:
 * table cells, empty texts, toasts, covers, and the PDF handed to the spooler. A test builds its
 * own fixture, scripts the reply, opens the dialog on one tab, which sends that tab's first
 * request, and then clicks buttons or picks dates. A later reply for the same path is scripted
 * just before the click that needs it. Toasts end on the fixture's clock, which has to be advanced
 * by hand, and its today is 2026-01-01, the default at both ends of the date range.
 */
#include "core/services/printing/pdf_tools.h"
#include "features/profile/profile_notifier.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_history_notifier.h"
#include "features/rerura_zodaru/presentation/notifier/unclaimed_tc_notifier.h"
#include "features/rerura_zodaru/presentation/widgets/info/history_tab.h"
#include "features/rerura_zodaru/presentation/widgets/info/records_tab.h"
#include "features/rerura_zodaru/presentation/widgets/info/report_tab.h"
#include "features/rerura_zodaru/presentation/widgets/info/unclaimed_tab.h"
#include "support/legibility.h"
#include "support/rerura_info_fixture.h"

#include <QAbstractScrollArea>
#include <QCalendarWidget>
#include <QtTest>

using namespace tamvi;
using namespace tamvi::rerura;
using tamvi::test::InfoFixture;

namespace {

// Lays `fields` over two defaults: insert() replaces a key that is already there, so a row may
// bring its own "ticket_id" or "games_no". Keys that are not given stay absent from the object,
// which the "missing" rows below depend on.
QJsonObject ticket(const QJsonObject& fields) {
  QJsonObject t{{"ticket_id", "T1"}, {"games_no", 501}};
  for (auto it = fields.begin(); it != fields.end(); ++it) t.insert(it.key(), it.value());
  return t;
}

}  // namespace

// Holds no data members, so nothing is carried from one slot to the next and a slot can be run
// alone.
class InfoRecordsTabsTest : public QObject {
  Q_OBJECT

  // Opens the dialog on `tab` and lets the tab's opening request out.
  template <typename Tab>
  Tab* openOn(InfoFixture& f, int tab) {
    // The opening request leaves during these calls, so a test that wants a certain first reply
    // has to script it before calling openOn().
    f.open();
    f.selectTab(tab);
    return f.tab<Tab>();
  }

 private slots:
  // ---- every table ----

  // A table without rows says so in the middle of its body, at 0.015 W, in black that reads on the
  // cream board (REPORT's was white on it, at 1.2:1).
  void theEmptyTextStandsInTheMiddleAtItsSize_data() {
    // The tabs go in as int because QTest checks a row's values against the declared column types.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("text");
    QTest::newRow("result") << int(InfoDialog::result) << "No Data Available";
    QTest::newRow("history") << int(InfoDialog::gameHistory) << "No Data Available";
    QTest::newRow("report") << int(InfoDialog::report) << "No report found for today";
    QTest::newRow("unclaimed") << int(InfoDialog::unclaimed) << "No report found";
  }
  void theEmptyTextStandsInTheMiddleAtItsSize() {
    QFETCH(int, tab);
    QFETCH(QString, text);
    InfoFixture f;
    // The four tabs are fetched through RecordsTab, so one body serves every row; the check below
    // stops the test before a null tab is used.
    auto* records = openOn<RecordsTab>(f, tab);
    QVERIFY(records);
    QTRY_VERIFY(records->table()->showsEmptyText());
    QCOMPARE(records->table()->look().emptyText, text);
    // The viewport is the part the rows scroll in, without scroll bars, so the middle is measured
    // against the body and not the whole table.
    auto* body = records->table()->findChild<QAbstractScrollArea*>()->viewport();
    f.clock().advance(6000);  // past the RESULT tab's toast
    // The grab takes the whole navigator, so the dark pixels of a toast still on screen could be
    // counted as ink.
    QTRY_COMPARE(f.toast(), QString());
    const QImage image = f.navigator->grab().toImage();
    // Widget coordinates are used as image pixels below, which holds at a device pixel ratio of 1.
    const QRect area(body->mapTo(f.navigator.get(), QPoint(0, 0)), body->size());
    // The glyphs: the near-black pixels of the body.
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // A pixel counts when its three channels are all under 70. Uniting 1x1 rectangles grows a
        // bounding box: pixels (10,20) and (14,26) give one of 5x7.
        if (c.red() < 70 && c.green() < 70 && c.blue() < 70) ink |= QRect(x, y, 1, 1);
      }
    }
    const QString where = QStringLiteral("ink %1,%2 %3x%4 in %5,%6 %7x%8")
                              .arg(ink.x())
                              .arg(ink.y())
                              .arg(ink.width())
                              .arg(ink.height())
                              .arg(area.x())
                              .arg(area.y())
                              .arg(area.width())
                              .arg(area.height());
    QVERIFY2(!ink.isEmpty(), qPrintable(where));
    // The type size comes to 24 pixels, so the ink may stand 14.4 to 26.4 high. Capitals alone
    // need about 16.8; the room above that is for descenders, as in "report".
    const double W = 1600, size = 0.015 * W;
    // Capitals and ascenders stand about 0.7 of the type size.
    QVERIFY2(ink.height() >= 0.6 * size && ink.height() <= 1.1 * size, qPrintable(where));
    // The ink box follows the glyphs and not the line box, so its centre may lie a few pixels off
    // the body's.
    QVERIFY2(qAbs(ink.center().x() - area.center().x()) <= 4, qPrintable(where));
    QVERIFY2(qAbs(ink.center().y() - area.center().y()) <= 4, qPrintable(where));
    // The ink box fits the glyphs tightly; 4 pixels more on each side bring the board around them
    // into the sample.
    const test::LabelContrast contrast =
        test::labelContrast(image, ink.adjusted(-4, -4, 4, 4), records->table()->look().emptyColor);
    QVERIFY2(contrast.ratio >= 3, qPrintable(contrast.describe() + "; " + where));
  }

  // ---- GAME HISTORY ----

  void historyRowCells_data() {
    QTest::addColumn<QJsonObject>("fields");
    QTest::addColumn<QStringList>("cells");
    // The cells are games_no, total_bet, total_win, end_amount, the status word and win_number. An
    // amount that was not sent stays blank, while a sent 0 shows as "0", and a string such as
    // "10.50" keeps its digits.
    QTest::newRow("status 0") << QJsonObject{{"status", 0}, {"total_bet", 10}, {"win_number", 7}}
                              << QStringList{"501", "10", "", "", "PENDING", "7"};
    QTest::newRow("status 2") << QJsonObject{{"status", 2}, {"total_win", 0}}
                              << QStringList{"501", "", "0", "", "LOSS", ""};
    QTest::newRow("status 1, amounts as sent")
        << QJsonObject{{"status", 1}, {"total_bet", "10.50"}, {"end_amount", 3}}
        << QStringList{"501", "10.50", "", "3", "WIN", ""};
    // A missing status reads as WIN, like 1, and not as PENDING, like 0.
    QTest::newRow("status missing") << QJsonObject{} << QStringList{"501", "", "", "", "WIN", ""};
  }
  void historyRowCells() {
    QFETCH(QJsonObject, fields);
    QFETCH(QStringList, cells);
    InfoFixture f;
    f.server().on("GET", InfoFixture::kHistory).reply(200, InfoFixture::tickets({ticket(fields)}));
    auto* tab = openOn<GameReruraZodaruHistory>(f, InfoDialog::gameHistory);
    // The row count is waited for first, since rows()[0] on a table still empty would be out of
    // range.
    QTRY_COMPARE(tab->table()->rows().size(), 1);
    QCOMPARE(tab->table()->rows()[0], cells);
  }

  void historyOpensWithOneDirectRequest_noToast() {
    InfoFixture f;
    auto* tab = openOn<GameReruraZodaruHistory>(f, InfoDialog::gameHistory);
    // Read before any wait: the opening request does not show as loading.
    QVERIFY(!tab->isLoading());
    QTRY_COMPARE(f.server().requests(InfoFixture::kHistory).size(), 1);
    const QUrlQuery q = f.server().requests(InfoFixture::kHistory).first().query;
    QCOMPARE(q.queryItemValue("offset"), QString("0"));
    QCOMPARE(q.queryItemValue("from_date"), QString("2026-01-01"));
    QCOMPARE(q.queryItemValue("to_date"), QString("2026-01-01"));
    // QTRY_COMPARE on an empty toast would pass at once, before the reply is in. The fixed wait
    // gives a wrong toast the time to appear.
    QTest::qWait(50);
    QVERIFY(tab->table()->showsEmptyText());
    QCOMPARE(f.toast(), QString());
    // The fetch step on page 1 with an empty reply: the toast, page 1 kept.
    f.click(tab->viewButton());
    QTRY_COMPARE(f.toast(), QString("No more data available"));
    QCOMPARE(tab->page(), 1);
  }

  void historyNextPastTheLastPageStepsBack_andAFailureKeepsTheRows() {
    InfoFixture f;
    f.server()
        .on("GET", InfoFixture::kHistory)
        .reply(200, InfoFixture::tickets(InfoFixture::ticketRows(10)));
    // Ten rows make a full page.
    auto* tab = openOn<GameReruraZodaruHistory>(f, InfoDialog::gameHistory);
    QTRY_COMPARE(tab->table()->rows().size(), 10);
    f.server().on("GET", InfoFixture::kHistory).reply(500, "down");
    f.click(tab->nextButton());
    // The page moves on at the click, ahead of the reply, so no wait is needed here. Whether it
    // steps back is settled later, by the rows the table holds once the request has ended.
    QCOMPARE(tab->page(), 2);
    QTRY_VERIFY(!tab->isLoading());
    // The earlier rows stay and are not empty, so the page stays.
    QCOMPARE(tab->page(), 2);
    QCOMPARE(tab->table()->rows().size(), 10);
    // An empty reply clears the table, unlike the failure above, and that is what sends the page
    // back.
    f.server().on("GET", InfoFixture::kHistory).reply(200, InfoFixture::tickets({}));
    f.click(tab->nextButton());
    QTRY_VERIFY(!tab->isLoading());
    QCOMPARE(tab->page(), 2);
    // Offset 20 is (3 - 1) * 10: the request was for page 3, although the tab ends on page 2.
    QCOMPARE(f.server().requests(InfoFixture::kHistory).last().query.queryItemValue("offset"),
             QString("20"));
    QCOMPARE(f.toast(), QString("No more data available"));
    QVERIFY(tab->table()->showsEmptyText());
  }

  void historyDatesAndTheAllBox() {
    InfoFixture f;
    auto* tab = openOn<GameReruraZodaruHistory>(f, InfoDialog::gameHistory);
    QTRY_COMPARE(f.server().requests(InfoFixture::kHistory).size(), 1);
    QTest::mouseClick(tab->allBox(), Qt::LeftButton);
    QVERIFY(tab->showAll());
    QTest::qWait(30);
    QCOMPARE(f.server().requests(InfoFixture::kHistory).size(), 1);  // no request reads it

    // The first calendar sets the from date and the second the to date, as the queries below show.
    // The picker offers 2024-01-01 up to today.
    QTest::mouseClick(tab->calendars()[0], Qt::LeftButton);
    QCOMPARE(f.picker()->calendar()->minimumDate(), QDate(2024, 1, 1));
    QCOMPARE(f.picker()->calendar()->maximumDate(), QDate(2026, 1, 1));
    f.picker()->choose(QDate(2025, 12, 20));
    // Choosing a day sends a request by itself, with no click on View. The other end of the range
    // keeps its value.
    QTRY_COMPARE(f.server().requests(InfoFixture::kHistory).size(), 2);
    QUrlQuery q = f.server().requests(InfoFixture::kHistory).last().query;
    QCOMPARE(q.queryItemValue("from_date"), QString("2025-12-20"));
    QCOMPARE(q.queryItemValue("to_date"), QString("2026-01-01"));
    // Dates are shown with slashes and sent with dashes.
    QCOMPARE(tab->shownDates(), (QStringList{"2025/12/20", "2026/01/01"}));
    // A day before 2024 is not on offer.
    QTest::mouseClick(tab->calendars()[1], Qt::LeftButton);
    // The choice ends up as the earliest day on offer, 2024-01-01, and still sends a request.
    f.picker()->choose(QDate(2023, 5, 1));
    QTRY_COMPARE(f.server().requests(InfoFixture::kHistory).size(), 3);
    q = f.server().requests(InfoFixture::kHistory).last().query;
    QCOMPARE(q.queryItemValue("to_date"), QString("2024-01-01"));
  }

  // ---- UNCLAIMED ----

  void unclaimedRowCells_data() {
    QTest::addColumn<QJsonObject>("fields");
    QTest::addColumn<QStringList>("cells");
    // The cells are ticket_id, games_no, total_bet, total_win, end_amount, the status word, the
    // claim word, win_number, drawtime and ticket_time.
    QTest::newRow("claimed win")
        << QJsonObject{{"status", 1},         {"claim_status", 1},
                       {"total_bet", 20},     {"total_win", 180},
                       {"end_amount", 160},   {"win_number", 47},
                       {"drawtime", "10:05"}, {"ticket_time", "2026-01-01 10:01"}}
        << QStringList{"T1",  "501",     "20", "180",   "160",
                       "WIN", "CLAIMED", "47", "10:05", "2026-01-01 10:01"};
    // Missing amounts show as "0" here, where GAME HISTORY leaves them blank; a missing number or
    // time stays blank.
    QTest::newRow("no amounts, claim 0")
        << QJsonObject{{"status", 0}, {"claim_status", 0}}
        << QStringList{"T1", "501", "0", "0", "0", "PENDING", "UNCLAIMED", "", "", ""};
    // Of the claim values tried, 1 alone gives CLAIMED; 0, 2 and a missing one give UNCLAIMED.
    QTest::newRow("claim 2") << QJsonObject{{"status", 2}, {"claim_status", 2}}
                             << QStringList{"T1",   "501",       "0", "0", "0",
                                            "LOSS", "UNCLAIMED", "",  "",  ""};
    QTest::newRow("claim missing")
        << QJsonObject{{"status", 2}}
        << QStringList{"T1", "501", "0", "0", "0", "LOSS", "UNCLAIMED", "", "", ""};
  }
  void unclaimedRowCells() {
    QFETCH(QJsonObject, fields);
    QFETCH(QStringList, cells);
    InfoFixture f;
    f.server()
        .on("POST", InfoFixture::kUnclaimed)
        .reply(200, InfoFixture::tickets({ticket(fields)}));
    auto* tab = openOn<UnClaimedTCTickets>(f, InfoDialog::unclaimed);
    QTRY_COMPARE(tab->table()->rows().size(), 1);
    QCOMPARE(tab->table()->rows()[0], cells);
  }

  void unclaimedNextOnlyAfterAFullPage() {
    InfoFixture f;
    f.server()
        .on("POST", InfoFixture::kUnclaimed)
        .reply(200, InfoFixture::tickets(InfoFixture::ticketRows(9)));
    auto* tab = openOn<UnClaimedTCTickets>(f, InfoDialog::unclaimed);
    QTRY_COMPARE(tab->table()->rows().size(), 9);
    QCOMPARE(f.server().requests(InfoFixture::kUnclaimed).size(), 1);
    // This tab sends its offset and dates as JSON in a POST body, where GAME HISTORY puts them in
    // the query.
    const QJsonObject body =
        QJsonDocument::fromJson(f.server().requests(InfoFixture::kUnclaimed).first().body).object();
    QCOMPARE(body.value("offset").toInt(), 0);
    QCOMPARE(body.value("from_date").toString(), QString("2026-01-01"));
    // Nine rows are short of a full page of ten, so Next is refused on the spot: the toast is
    // there without a wait, and the request count stays at 1.
    f.click(tab->nextButton());
    QCOMPARE(f.toast(), QString("No more data available"));
    QTest::qWait(30);
    QCOMPARE(f.server().requests(InfoFixture::kUnclaimed).size(), 1);

    f.server()
        .on("POST", InfoFixture::kUnclaimed)
        .reply(200, InfoFixture::tickets(InfoFixture::ticketRows(10)));
    // View fetches the page again; with ten rows in the table, Next may now ask for page 2.
    f.click(tab->viewButton());
    QTRY_COMPARE(tab->table()->rows().size(), 10);
    // The toast of the refused Next has to be gone, or the check for no toast at the end would
    // meet the old one.
    f.clock().advance(Utils::kToastMs);  // the earlier toast goes
    QCOMPARE(f.toast(), QString());
    // The delay keeps the request open long enough to see page 2 and the cover before the empty
    // reply takes both back.
    f.server().on("POST", InfoFixture::kUnclaimed).reply(200, InfoFixture::tickets({})).delay(150);
    f.click(tab->nextButton());
    QCOMPARE(tab->page(), 2);
    QVERIFY(tab->coverShown());
    QTRY_VERIFY(!tab->coverShown());
    QCOMPARE(tab->page(), 1);  // stepped back, no toast
    QCOMPARE(f.toast(), QString());
    QVERIFY(tab->table()->showsEmptyText());
    QCOMPARE(tab->table()->look().emptyText, QString("No report found"));
  }

  void unclaimedFailureShowsNoReport() {
    InfoFixture f;
    f.server()
        .on("POST", InfoFixture::kUnclaimed)
        .reply(200, InfoFixture::tickets(InfoFixture::ticketRows(3)));
    auto* tab = openOn<UnClaimedTCTickets>(f, InfoDialog::unclaimed);
    QTRY_COMPARE(tab->table()->rows().size(), 3);
    // A failed request empties this table, while GAME HISTORY keeps its earlier rows.
    f.server().on("POST", InfoFixture::kUnclaimed).reply(500, "down");
    f.click(tab->viewButton());
    QVERIFY(tab->coverShown());
    QTRY_VERIFY(!tab->coverShown());
    QVERIFY(tab->table()->showsEmptyText());
  }

  void unclaimedCoverFollowsTheHoldersFlagToo() {
    InfoFixture f;
    auto* tab = openOn<UnClaimedTCTickets>(f, InfoDialog::unclaimed);
    // The opening request must be over first, so that the flag set below is the one thing that can
    // raise the cover.
    QTRY_VERIFY(!tab->coverShown());
    // The flag lives in the provider's notifier, outside the tab. The cover follows it at once, so
    // neither check waits.
    f.rest.container.read(unclaimedTCProvider).setUnclaimedLoading(true);
    QVERIFY(tab->coverShown());
    f.rest.container.read(unclaimedTCProvider).setUnclaimedLoading(false);
    QVERIFY(!tab->coverShown());
  }

  // ---- REPORT ----

  void reportRowHasTwoDecimalsAndTheUsersName() {
    InfoFixture f;
    f.server()
        .on("GET", "/api/profile/101")
        .reply(200, R"({"success":true,"data":{"username":"shop7","status":1}})");
    ProfileNotifier& profile = f.rest.container.read(profileProvider);
    profile.profileApi();
    // The profile has to be in before the tab opens, because the row takes its first cell from
    // there and not from the report's own "name", which is "other" on purpose.
    QTRY_COMPARE(profile.state().userName, QString("shop7"));
    f.server()
        .on("POST", InfoFixture::kReport)
        .reply(200, R"({"data":{"name":"other","total_bet":1250,"total_win":"20.5","claim":0,)"
                    R"("unclaim":1.236,"commission":3.5,"ntp":9}})");
    auto* tab = openOn<ReportRuror12Details>(f, InfoDialog::report);
    QTRY_COMPARE(tab->table()->rows().size(), 1);
    // Numbers and numeric strings both come out with two decimals: "20.5" gives 20.50 and 1.236
    // rounds to 1.24. None of the values sent lands in the sixth cell, which stays blank.
    QCOMPARE(tab->table()->rows()[0],
             (QStringList{"shop7", "1250.00", "20.50", "0.00", "1.24", "", "3.50", "9.00"}));
    const QJsonObject body =
        QJsonDocument::fromJson(f.server().requests(InfoFixture::kReport).first().body).object();
    QCOMPARE(body.value("start_date").toString(), QString("2026-01-01"));
    QCOMPARE(body.value("end_date").toString(), QString("2026-01-01"));
  }

  void reportWithoutDataShowsNoReport_andPrintRefuses() {
    InfoFixture f;
    f.server().on("POST", InfoFixture::kReport).reply(200, R"({"start_date":"2025-03-01"})");
    auto* tab = openOn<ReportRuror12Details>(f, InfoDialog::report);
    QTRY_COMPARE(f.server().requests(InfoFixture::kReport).size(), 1);
    // A request is counted before its reply has been worked through, so the end of loading is
    // waited for as well.
    QTRY_VERIFY(!tab->table()->isLoading());
    QVERIFY(tab->table()->showsEmptyText());
    QCOMPARE(tab->table()->look().emptyText, QString("No report found for today"));
    f.click(tab->printButton());
    QCOMPARE(f.toast(), QString("No report data available to print"));
    // The refusal comes before any printer is looked for: no job is spooled and no USB scan is
    // made.
    QVERIFY(f.spooler.jobs.isEmpty());
    QCOMPARE(f.usb.scans, 0);
  }

  void reportPrintsTheShownDataWithTheFieldDates() {
    InfoFixture f;
    // With a printer listed as installed, the job goes to the fixture's spooler, where its PDF can
    // be read back.
    f.spooler.installed = {{"POS-80", false}};
    f.server()
        .on("POST", InfoFixture::kReport)
        .reply(200, R"({"data":{"total_bet":1250,"ntp":3}})");
    auto* tab = openOn<ReportRuror12Details>(f, InfoDialog::report);
    QTest::mouseClick(tab->calendars()[0], Qt::LeftButton);
    f.picker()->choose(QDate(2025, 12, 1));  // FROM; To stays today
    // One request from opening the tab and one from the picked day.
    QTRY_COMPARE(f.server().requests(InfoFixture::kReport).size(), 2);
    const QJsonObject body =
        QJsonDocument::fromJson(f.server().requests(InfoFixture::kReport).last().body).object();
    QCOMPARE(body.value("start_date").toString(), QString("2025-12-01"));
    QCOMPARE(body.value("end_date").toString(), QString("2026-01-01"));
    // Print refuses while there is no report data, so the row has to be in before the click.
    QTRY_COMPARE(tab->table()->rows().size(), 1);
    f.click(tab->printButton());
    QTRY_COMPARE(f.spooler.jobs.size(), 1);
    const QStringList lines = test::PdfOnDisk(f.spooler.jobs[0].pdf).lines();
    // contains() on the list matches a whole line, so these two must be printed exactly so; the
    // sale figure is total_bet with two decimals.
    QVERIFY2(lines.contains("DEDUVI ZUZIZO DEVIV") && lines.contains("Sale Point : 1250.00"),
             qPrintable(lines.join(" | ")));
    // The dates are searched for in the joined text, since they may stand inside a longer line.
    QVERIFY2(lines.join(" ").contains("2025-12-01") && lines.join(" ").contains("2026-01-01"),
             qPrintable(lines.join(" | ")));
  }

  void reportHasNoPrintButtonOutOfPrintingMode() {
    InfoFixture f(/*printing=*/false);
    auto* tab = openOn<ReportRuror12Details>(f, InfoDialog::report);
    // isHidden() reads the button's own flag, so the answer does not depend on whether its parents
    // are on screen.
    QVERIFY(tab->printButton()->isHidden());
    // Auto claim brings the button back while printing is still off, at once and without opening
    // the dialog again.
    f.settings().setAutoClaim(true);
    QVERIFY(!tab->printButton()->isHidden());
  }
};

QTEST_MAIN(InfoRecordsTabsTest)
#include "tst_info_records_tabs.moc"
