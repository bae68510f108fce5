/*
 * Exercises the info dialog as a user would: opening it, changing tabs, paging, picking dates and
 * closing it. The fixture supplies a scripted server, a recorder for sounds and a clock that is
 * moved by hand; a test clicks a button, waits for the request it causes, and then reads the
 * table, the page number or the toast. Clicks pass through a guard shared by the application, so
 * the ones meant to count go through the fixture's click(), while QTest::mouseClick is used to hit
 * the guard or for controls outside it. Two parts, the bonus text and its red mark, are checked
 * without the dialog.
 */
#include "features/rerura_zodaru/presentation/widgets/info/info_widgets.h"
#include "features/rerura_zodaru/presentation/widgets/info/rerura_zodaru_info_dialog.h"
#include "features/rerura_zodaru/presentation/widgets/info/result_tab.h"
#include "features/rerura_zodaru/presentation/widgets/info/rule_content.h"
#include "generated/assets.gen.h"
#include "support/rerura_info_fixture.h"

#include "core/utils/manual_clock.h"

#include <QCalendarWidget>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace tamvi;
using namespace tamvi::rerura;
using tamvi::test::InfoFixture;

namespace {

// The round number also serves as the id. The jackpot is a JSON value and not an int, so that a
// test can pass the form it needs.
QJsonObject round(int gamesNo, const QJsonValue& jackpot) {
  return {{"id", gamesNo},
          {"games_no", gamesNo},
          {"wheel1win_result", "4"},
          {"wheel2win_result", "47"},
          {"wheel3win_result", "470"},
          {"jackpot", jackpot}};
}

// Numbers the rounds upwards from first: rounds(3, 5) gives 5, 6 and 7. The paging tests ask for
// 10, the length of a full page.
QJsonArray rounds(int count, int first = 1) {
  QJsonArray list;
  for (int i = 0; i < count; ++i) list.append(round(first + i, 1));
  return list;
}

}  // namespace

// Each test opens a dialog of its own, so page numbers, dates and request counts start from
// scratch.
class InfoDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // ---- the frame ----

  void opensOnResultAndEachVisitToATabStartsAfresh() {
    InfoFixture f;
    InfoDialog* d = f.open();
    QCOMPARE(d->selectedTab(), 0);
    QVERIFY(f.tab<ResultTripleC>());
    QTRY_COMPARE(f.server().requests(InfoFixture::kResult).size(), 1);
    const auto shown = d->tabButtons();
    // The shown tab is told by two things together, the bright image with black text; the other
    // tabs have the dull image with white text.
    QCOMPARE(shown[0]->image(), assets::lucky_new::greenButton);
    QCOMPARE(shown[0]->textColor(), QColor(Qt::black));
    QCOMPARE(shown[1]->image(), assets::lucky_new::dullGreenButton);
    QCOMPARE(shown[1]->textColor(), QColor(Qt::white));

    f.selectTab(InfoDialog::gameHistory);
    QCOMPARE(d->selectedTab(), 1);
    QCOMPARE(shown[1]->image(), assets::lucky_new::greenButton);
    f.selectTab(InfoDialog::result);
    // Coming back sends a second request with the first page and the current date, which shows
    // that the tab was built anew and not just uncovered.
    QTRY_COMPARE(f.server().requests(InfoFixture::kResult).size(), 2);
    const QUrlQuery q = f.server().requests(InfoFixture::kResult).last().query;
    QCOMPARE(q.queryItemValue("date"), QString("2026-01-01"));
    QCOMPARE(q.queryItemValue("offset"), QString("0"));
    QCOMPARE(f.tab<ResultTripleC>()->page(), 1);
  }

  void theClickGuardSpacesTabTaps() {
    InfoFixture f;
    InfoDialog* d = f.open();
    f.click(d->tabButtons()[InfoDialog::report]);
    QTest::mouseClick(d->tabButtons()[InfoDialog::rule], Qt::LeftButton);  // within 500 ms
    // The second click came too early and is dropped, not queued, so the first tab stays.
    QCOMPARE(d->selectedTab(), int(InfoDialog::report));
    // The guard is one for the whole application: a "View" just before also blocks a tab.
    f.settle();
    f.click(f.records()->viewButton());
    QTest::mouseClick(d->tabButtons()[InfoDialog::rule], Qt::LeftButton);
    QCOMPARE(d->selectedTab(), int(InfoDialog::report));
    // The tab already shown is not built again.
    QWidget* before = d->content();
    f.click(d->tabButtons()[InfoDialog::report]);
    // The same pointer means the same widget: a tap on the current tab must not throw away its
    // page and dates.
    QCOMPARE(d->content(), before);
  }

  void theCloseButtonClicksAndCloses_butABesideTapDoesNot() {
    InfoFixture f;
    // The pointer clears itself if the dialog is deleted on closing, instead of being left
    // dangling.
    QPointer<InfoDialog> d = f.open();
    QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(5, 5));  // on the dim area
    QVERIFY(!d->isDismissed());
    QTest::mouseClick(d->closeButton(), Qt::LeftButton);  // no guard
    QVERIFY(d->isDismissed());
    QVERIFY(!f.audio.calls().filter("click_sound.wav").isEmpty());
  }

  // The lock takes away only the topmost layer: the dialog when it stands alone, or the date
  // picker while that is open over it.
  void bettingLockClosesTheDialog_orOnlyThePickerOverIt() {
    {
      InfoFixture f;
      InfoDialog* d = f.open();
      f.lockBetting();
      QVERIFY(d->isDismissed());
    }
    {
      InfoFixture f;
      InfoDialog* d = f.open();
      QTest::mouseClick(f.records()->calendars().first(), Qt::LeftButton);
      QPointer<DatePicker> picker = f.picker();
      QVERIFY(picker && !picker->isDismissed());
      f.lockBetting();
      // The picker may already be deleted or merely marked as dismissed; either one counts as
      // closed.
      QVERIFY(picker.isNull() || picker->isDismissed());
      QVERIFY(!d->isDismissed());
    }
    {
      // Locked already: nothing opens.
      InfoFixture f;
      f.lockBetting();
      openReruraZodaruInfoDialog(f.navigator->topPage(), f.rest.container);
      QVERIFY(f.navigator->findChildren<InfoDialog*>().isEmpty());
    }
  }

  void ruleShowsItsTwoTablesAndScrolls() {
    InfoFixture f;
    InfoDialog* d = f.open();
    f.selectTab(InfoDialog::rule);
    auto* rules = qobject_cast<RuleContent*>(d->content());
    QVERIFY(rules);
    const QList<RuleTable*> tables = rules->tables();
    QCOMPARE(tables.size(), 2);
    QCOMPARE(tables[0]->rows().size(), 4);
    QCOMPARE(tables[0]->rows()[0], (QStringList{"Point", "Wheel", "N", "2X"}));
    // The last two cells belong together: the 2X column is twice the N column, 18000 against 9000.
    QCOMPARE(tables[0]->rows()[3],
             (QStringList{"Play 10 Chips on a single number", "Triples Play/ Outer wheel play",
                          "9000", "18000"}));
    QCOMPARE(tables[1]->rows()[1], (QStringList{"Singles Play / Per number", "2", "10000"}));
    QCOMPARE(tables[1]->rows()[3], (QStringList{"Triples Play / Per number", "2", "100"}));
    QCOMPARE(f.server().requests(InfoFixture::kHistory).size(), 0);
    // The page is made much lower than its content needs, and the events are processed so that the
    // new layout is in place before the scroll range is read.
    f.navigator->resize(1600, 500);
    QCoreApplication::processEvents();
    auto* scroll = qobject_cast<QScrollArea*>(rules->scrollArea());
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
  }

  // ---- RESULT ----

  void bonusTexts_data() {
    // Absent, 0 and 1 give no text and 11 gives "N"; the other values get an X, whether they come
    // as a number or as text.
    QTest::addColumn<QJsonValue>("jackpot");
    QTest::addColumn<QString>("text");
    QTest::newRow("absent") << QJsonValue() << "";
    QTest::newRow("0") << QJsonValue(0) << "";
    QTest::newRow("1") << QJsonValue(1) << "";
    QTest::newRow("2") << QJsonValue(2) << "2X";
    QTest::newRow("10 as text") << QJsonValue("10") << "10X";
    QTest::newRow("11") << QJsonValue(11) << "N";
    QTest::newRow("12") << QJsonValue(12) << "12X";
  }
  void bonusTexts() {
    QFETCH(QJsonValue, jackpot);
    QFETCH(QString, text);
    QCOMPARE(bonusText(jackpot), text);
  }

  // Paints a small table of its own and counts red pixels, since the colour of a single cell
  // cannot be read from the rows.
  void theBonusMarkIsPaintedRedInItsColumnOnly() {
    ManualClock clock;
    RecordsTableLook look;
    look.titles = {"A", "B"};
    look.bonusColumn = 1;
    look.rowBackground = true;
    RecordsTable table(look, clock);
    table.resize(400, 300);
    table.setCanvas(QSizeF(1600, 900));
    // Only the first row has a bonus, so the empty cell below it serves as the counterexample in
    // the same column.
    table.setRows({{"1", "10X"}, {"2", ""}});
    const QImage image = table.grab().toImage();
    // Counts the clearly red pixels of an area. The limits leave room for smoothed edges but keep
    // out white text, whose green and blue are high as well.
    auto redIn = [&](QRect area) {
      int red = 0;
      for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
          const QColor c = image.pixelColor(x, y);
          if (c.red() > 180 && c.green() < 90 && c.blue() < 90) ++red;
        }
      }
      return red;
    };
    // On a canvas 900 high the header takes 54 pixels, plus 4 of margin, and a row 45. The first
    // row is thus read from y = 58 and the second from 103; each of the two columns is 200 wide.
    const int header = qRound(0.06 * 900) + 4, row = qRound(0.05 * 900);
    QVERIFY(redIn(QRect(200, header, 200, row)) > 10);
    QCOMPARE(redIn(QRect(0, header, 200, row)), 0);
    QCOMPARE(redIn(QRect(200, header + row, 200, row)), 0);
  }

  void resultRowsComeFromTheRequestedPage() {
    InfoFixture f;
    f.server().on("GET", InfoFixture::kResult).reply(200, InfoFixture::resultReply({round(77, 2)}));
    const ResultReruraZodaru latest = *ResultReruraZodaru::fromJson(round(5, 1));
    // Seeded with round 5 while the server answers with round 77, so a mix-up between the strip
    // and the dated page would show in either list.
    f.results().setListData({latest});  // the strip's latest rounds
    f.open();
    auto* tab = f.tab<ResultTripleC>();
    QTRY_COMPARE(tab->table()->rows().size(), 1);
    // The order of the cells is the round number, the three wheels and then the bonus, here 2
    // turned into "2X".
    QCOMPARE(tab->table()->rows()[0], (QStringList{"77", "4", "47", "470", "2X"}));
    QVERIFY(!tab->isLoading());
    QCOMPARE(f.toast(), QString());
    // The strip keeps its latest rounds beside the dated page.
    QCOMPARE(f.results().state().reruraZodaruResultList, QList<ResultReruraZodaru>{latest});
  }

  void anEmptyPageStepsBackWithTheToast() {
    InfoFixture f;
    f.open();
    auto* tab = f.tab<ResultTripleC>();
    QTRY_COMPARE(f.toast(), QString("No more data available"));
    // Stepping back stops at page 1; an empty first page must not lead to page 0.
    QCOMPARE(tab->page(), 1);
    QVERIFY(tab->table()->showsEmptyText());

    f.server().on("GET", InfoFixture::kResult).reply(200, InfoFixture::resultReply(rounds(10)));
    f.click(tab->viewButton());
    QTRY_COMPARE(tab->table()->rows().size(), 10);
    f.server().on("GET", InfoFixture::kResult).reply(200, InfoFixture::resultReply({}));
    f.click(tab->nextButton());
    // The page number moves as soon as the button is clicked, before the reply, and is taken back
    // only when that reply turns out to be empty.
    QCOMPARE(tab->page(), 2);
    QVERIFY(tab->isLoading());
    QTRY_VERIFY(!tab->isLoading());
    QCOMPARE(tab->page(), 1);
    // The three requests are the opening, the View and the Next. As page 1 is not asked for again,
    // the table stays empty although the number is back at 1.
    QCOMPARE(f.server().requests(InfoFixture::kResult).size(), 3);  // none for the lower page
    QCOMPARE(f.server().requests(InfoFixture::kResult).last().query.queryItemValue("offset"),
             QString("10"));
    QVERIFY(tab->table()->showsEmptyText());
  }

  void pagerAndDateChoice() {
    InfoFixture f;
    f.server().on("GET", InfoFixture::kResult).reply(200, InfoFixture::resultReply(rounds(10)));
    f.open();
    auto* tab = f.tab<ResultTripleC>();
    QTRY_COMPARE(f.server().requests(InfoFixture::kResult).size(), 1);
    f.click(tab->previousButton());  // page 1: nothing
    // Gives a request that should not exist the time to reach the server before the count is
    // compared.
    QTest::qWait(30);
    QCOMPARE(f.server().requests(InfoFixture::kResult).size(), 1);
    f.click(tab->nextButton());
    QTRY_COMPARE(f.server().requests(InfoFixture::kResult).size(), 2);
    QTRY_VERIFY(!tab->isLoading());
    f.click(tab->viewButton());  // keeps the page
    QTRY_COMPARE(f.server().requests(InfoFixture::kResult).size(), 3);
    // The offset is ten for each page already passed, so page 2 asks from 10, and View repeats
    // that same page.
    QCOMPARE(f.server().requests(InfoFixture::kResult).last().query.queryItemValue("offset"),
             QString("10"));

    QTest::mouseClick(tab->calendars().first(), Qt::LeftButton);
    DatePicker* picker = f.picker();
    QVERIFY(picker);
    QCOMPARE(picker->calendar()->minimumDate(), QDate(2020, 1, 1));
    QCOMPARE(picker->calendar()->maximumDate(), QDate(2026, 1, 1));
    QCOMPARE(picker->calendar()->selectedDate(), QDate(2026, 1, 1));
    // Choosing a day is enough to load it: the page goes back to 1 and a request follows without a
    // click on View.
    picker->choose(QDate(2025, 6, 3));
    QCOMPARE(tab->page(), 1);
    // The date is shown with slashes but sent with dashes, as the query below checks.
    QCOMPARE(tab->shownDates(), QStringList{"2025/06/03"});
    QTRY_COMPARE(f.server().requests(InfoFixture::kResult).size(), 4);
    const QUrlQuery q = f.server().requests(InfoFixture::kResult).last().query;
    QCOMPARE(q.queryItemValue("date"), QString("2025-06-03"));
    QCOMPARE(q.queryItemValue("offset"), QString("0"));

    // A cancelled picker changes nothing.
    QTest::mouseClick(tab->calendars().first(), Qt::LeftButton);
    f.picker()->cancel();
    QTest::qWait(30);
    QCOMPARE(f.server().requests(InfoFixture::kResult).size(), 4);
    QCOMPARE(tab->shownDates(), QStringList{"2025/06/03"});
  }

  // Each tab, with rows and without, grabbed into $TAMVI_SCREENSHOT_DIR when set.
  void eachTabIsDrawnWithAndWithoutRows_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("filled");
    const char* names[] = {"result", "history", "report", "rule", "unclaimed"};
    // Runs over the enum as numbers, so the tabs must keep the order of the names above. The rules
    // have no empty variant, which leaves nine rows for five tabs.
    for (int t = InfoDialog::result; t <= InfoDialog::unclaimed; ++t) {
      QTest::newRow(names[t]) << t << true;
      if (t != InfoDialog::rule)
        QTest::newRow(qPrintable(QString(names[t]) + "_empty")) << t << false;
    }
  }
  void eachTabIsDrawnWithAndWithoutRows() {
    QFETCH(int, tab);
    QFETCH(bool, filled);
    InfoFixture f;
    if (filled) {
      f.server()
          .on("GET", InfoFixture::kResult)
          .reply(200, InfoFixture::resultReply({round(77, 2), round(78, 11), round(79, 1)}));
      QJsonArray tickets = InfoFixture::ticketRows(3);
      // Makes the three tickets differ, with wins of 0, 20 and 40 and statuses 0, 1 and 2, so the
      // drawn table shows more than one kind of row.
      for (int i = 0; i < tickets.size(); ++i) {
        QJsonObject t = tickets[i].toObject();
        t.insert("total_win", i * 20);
        t.insert("status", i);
        t.insert("wheel1win_result", "4");
        tickets[i] = t;
      }
      f.server().on("GET", InfoFixture::kHistory).reply(200, InfoFixture::tickets(tickets));
      f.server().on("POST", InfoFixture::kUnclaimed).reply(200, InfoFixture::tickets(tickets));
      // The figures mix whole numbers, fractions and a number given as text, so the drawing covers
      // each of these forms.
      f.server()
          .on("POST", InfoFixture::kReport)
          .reply(200, R"({"data":{"name":"shop7","total_bet":1250,"total_win":"20.5","claim":0,)"
                      R"("unclaim":1.236,"commission":3.5,"ntp":9}})");
    }
    f.open();
    if (tab != InfoDialog::result) f.selectTab(tab);
    // A tab without a records table, such as the rules, gives null here and is grabbed without
    // waiting for data.
    if (RecordsTab* records = f.records()) {
      if (filled) {
        QTRY_VERIFY(!records->table()->rows().isEmpty());
      } else {
        // The empty text has to be awaited as well, because it stands for a reply that has arrived
        // with no rows.
        QTRY_VERIFY(records->table()->showsEmptyText());
      }
    }
    f.clock().advance(6000);  // past any toast
    QCoreApplication::processEvents();
    const QImage image = f.navigator->grab().toImage();
    QVERIFY(!image.isNull());
    const QString dir = qEnvironmentVariable("TAMVI_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
      QDir().mkpath(dir);
      image.save(QString("%1/rerura_zodaru_info_%2.png").arg(dir, QTest::currentDataTag()));
    }
  }

  void aReplyAfterTheDialogClosedChangesNothing() {
    InfoFixture f;
    f.server().on("GET", InfoFixture::kResult).reply(200, InfoFixture::resultReply({})).delay(200);
    InfoDialog* d = f.open();
    // Closes only once the server has the request, so that the reply is truly on its way when the
    // dialog goes.
    QTRY_COMPARE(f.server().requests(InfoFixture::kResult).size(), 1);
    d->dismiss();
    QTest::qWait(400);
    // An empty page would raise the "No more data available" toast in an open dialog, so its
    // absence shows that the late reply was dropped.
    QCOMPARE(f.toast(), QString());
  }
};

QTEST_MAIN(InfoDialogTest)
#include "tst_info_dialog.moc"
