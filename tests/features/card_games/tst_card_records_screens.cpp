// The card games' records screens against the real holders over HTTP: what they ask for, what
// they show, paging, dates and printing.

#include "core/services/printing/pdf_tools.h"
#include "core/utils/utils.h"
#include "features/card_games/presentation/widgets/info_widget/card_bet_history_screen.h"
#include "features/card_games/presentation/widgets/info_widget/card_report_screen.h"
#include "features/card_games/presentation/widgets/info_widget/card_result_screen.h"
#include "features/card_games/presentation/widgets/info_widget/card_unclaimed_screen.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_result_notifier.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror_12_result_notifier.h"
#include "support/card_dialogs_fixture.h"

#include <QAbstractScrollArea>
#include <QCalendarWidget>
#include <QtTest>

using namespace tamvi;
using namespace tamvi::cards;
using tamvi::test::CardDialogsFixture;

namespace {
// The fixture's clock stands on this day. Requests use this form with dashes, while some screens
// show the date in a form of their own.
const QString kToday = QStringLiteral("2026-01-01");

// Reads the newest request for the path, so a caller first waits until the expected number has
// arrived; otherwise it would read an older one, or call last() on an empty list, which QList does
// not allow. A key the request lacks gives an empty string.
QString query(const CardDialogsFixture& f, const char* tail, const char* key) {
  return f.server.requests(f.path(tail)).last().query.queryItemValue(key);
}
}  // namespace

// A reply that a test needs on opening is set before the tab is opened, because the screen fetches
// as it opens. Replies travel over real HTTP, so what depends on them is awaited with QTRY_
// checks, while dates and the click guard follow the fixture's clock. A short real wait before an
// unchanged count gives a wrongly sent request time to arrive.
class CardRecordsScreensTest : public QObject {
  Q_OBJECT

 private slots:

  // ---- GAME HISTORY

  void historyRowCells_data() {
    QTest::addColumn<QJsonObject>("ticket");
    QTest::addColumn<QStringList>("cells");
    // Cells follow the columns' order, not the JSON's: period, ticket, amount, win, end amount,
    // status, win card, time. The win and end amounts are left out here and show as "0".
    QTest::newRow("pending, integers")
        << QJsonObject{{"period_no", 77}, {"ticket_id", "T7"}, {"amount", 20},
                       {"status", 0},     {"win_card", "KD"},  {"ticket_time", "2026-01-01 10:00"}}
        << QStringList{"77", "T7", "20", "0", "0", "PENDING", "KD", "2026-01-01 10:00"};
    // Numbers keep the form they came in, 40.5 beside 12. Left-out numbers become "0" and left-out
    // texts stay empty.
    QTest::newRow("win, a fraction as sent")
        << QJsonObject{{"status", 1}, {"win_amount", 40.5}, {"end_amount", 12}}
        << QStringList{"0", "", "0", "40.5", "12", "WIN", "", ""};
    QTest::newRow("status 2, no win card")
        << QJsonObject{{"status", 2}} << QStringList{"0", "", "0", "0", "0", "LOSS", "", ""};
  }
  void historyRowCells() {
    QFETCH(QJsonObject, ticket);
    QFETCH(QStringList, cells);
    CardDialogsFixture f(test::kRuror12Game);
    f.server.on("GET", f.path("/bet_history")).reply(200, CardDialogsFixture::history({ticket}));
    auto* tab = f.openOn<CardBetHistoryScreen>(CardInfoDialog::gameHistory);
    QTRY_COMPARE(tab->table()->rows().size(), 1);
    QCOMPARE(tab->table()->rowTexts(0), cells);
  }

  void historyOpensOnTodayPage1_thenPages() {
    CardDialogsFixture f(test::kQuorloJokerGame);
    f.server.on("GET", f.path("/bet_history")).reply(200, CardDialogsFixture::history({}));
    auto* tab = f.openOn<CardBetHistoryScreen>(CardInfoDialog::gameHistory);
    QCOMPARE(tab->shownDates(), (QStringList{"2026/01/01", "2026/01/01"}));
    QTRY_COMPARE(f.requestCount("/bet_history"), 1);
    // The offset is the page less one, times the limit of 20: 0 here on page 1, 40 further down on
    // page 3.
    QCOMPARE(query(f, "/bet_history", "offset"), QString("0"));
    QCOMPARE(query(f, "/bet_history", "limit"), QString("20"));
    QCOMPARE(query(f, "/bet_history", "from_date"), kToday);
    QCOMPARE(query(f, "/bet_history", "to_date"), kToday);
    QTRY_VERIFY(!tab->table()->isLoading());
    QVERIFY(tab->table()->showsEmptyText());
    QCOMPARE(tab->table()->look().emptyText, QString("No Data Available"));
    // The previous arrow on page 1 does nothing; the next has no end.
    QTest::mouseClick(tab->previousButton(), Qt::LeftButton);
    QCOMPARE(tab->page(), 1);
    QCOMPARE(f.requestCount("/bet_history"), 1);
    QTest::mouseClick(tab->nextButton(), Qt::LeftButton);
    // Two clicks with no time between them both count, so the arrows are outside the guard that
    // holds "View". The empty first page does not stop them either.
    QTest::mouseClick(tab->nextButton(), Qt::LeftButton);
    QCOMPARE(tab->page(), 3);
    QTRY_COMPARE(f.requestCount("/bet_history"), 3);
    QCOMPARE(query(f, "/bet_history", "offset"), QString("40"));
    QTRY_VERIFY(!tab->table()->isLoading());
    QVERIFY(tab->table()->showsEmptyText());
    // A picked day goes back to page 1 and loads at once.
    QTest::mouseClick(tab->calendars()[0], Qt::LeftButton);
    QCOMPARE(f.picker()->calendar()->minimumDate(), QDate(2024, 1, 1));
    QCOMPARE(f.picker()->calendar()->maximumDate(), QDate(2026, 1, 1));
    // Only FROM changes; TO stays on today. The offset falls from 40 back to 0, as the old page
    // number means nothing in the new range.
    f.picker()->choose(QDate(2025, 12, 24));
    QCOMPARE(tab->page(), 1);
    QTRY_COMPARE(f.requestCount("/bet_history"), 4);
    QCOMPARE(query(f, "/bet_history", "offset"), QString("0"));
    QCOMPARE(query(f, "/bet_history", "from_date"), QString("2025-12-24"));
    QCOMPARE(tab->shownDates(), (QStringList{"2025/12/24", "2026/01/01"}));
  }

  void historyViewReloadsThePageAndIsGuarded() {
    CardDialogsFixture f(test::kRuror12Game);
    auto* tab = f.openOn<CardBetHistoryScreen>(CardInfoDialog::gameHistory);
    QTRY_COMPARE(f.requestCount("/bet_history"), 1);
    QTest::mouseClick(tab->nextButton(), Qt::LeftButton);
    QTRY_COMPARE(f.requestCount("/bet_history"), 2);
    // "View" asks for page 2 again, hence offset 20, where a picked day would go back to page 1.
    f.click(tab->viewButton());
    QTRY_COMPARE(f.requestCount("/bet_history"), 3);
    QCOMPARE(query(f, "/bet_history", "offset"), QString("20"));
    f.clock.advance(200);
    QTest::mouseClick(tab->viewButton(), Qt::LeftButton);  // within 500 ms
    QTest::qWait(50);
    QCOMPARE(f.requestCount("/bet_history"), 3);
  }

  void historySpinsUntilTheLastAnswerAndAFailureKeepsTheRows() {
    CardDialogsFixture f(test::kRuror12Game);
    f.server.on("GET", f.path("/bet_history"))
        .reply(200, CardDialogsFixture::history({QJsonObject{{"ticket_id", "T1"}}}));
    auto* tab = f.openOn<CardBetHistoryScreen>(CardInfoDialog::gameHistory);
    QTRY_COMPARE(tab->table()->rows().size(), 1);
    // The delay keeps the answer away long enough for the loading state to be seen. The click
    // itself has to set that state, since it is checked without waiting.
    f.server.on("GET", f.path("/bet_history")).reply(500, "down").delay(100);
    QTest::mouseClick(tab->nextButton(), Qt::LeftButton);
    QVERIFY(tab->table()->isLoading());
    QTRY_VERIFY(!tab->table()->isLoading());
    // The page number moves on though its fetch failed, and the rows of page 1 stay under it:
    // column 1 still holds ticket T1.
    QCOMPARE(tab->page(), 2);
    QCOMPARE(tab->table()->rowTexts(0).value(1), QString("T1"));
  }

  // ---- REPORT

  void reportShowsTotalsAsSent() {
    CardDialogsFixture f(test::kRuror12Game);
    f.server.on("POST", f.path("/user-bets"))
        .reply(200,
               R"({"start_date":"2026-01-01","end_date":"2026-01-01","data":{"name":"shop7",)"
               R"("total_bet":1250,"total_win":20.50,"claim":0.0,"unclaim":3,"end_amount":1229.5,)"
               R"("commission":12.25,"ntp":7}})");
    auto* tab = f.openOn<CardReportScreen>(CardInfoDialog::report);
    QCOMPARE(tab->shownDates(), (QStringList{kToday, kToday}));
    QTRY_COMPARE(tab->table()->rows().size(), 1);
    // Amounts are shown in the characters the server sent. Read as doubles, 20.50 and 0.0 would
    // lose their last digit and show as 20.5 and 0.
    QCOMPARE(tab->table()->rowTexts(0),
             (QStringList{"shop7", "1250", "20.50", "0.0", "3", "1229.5", "12.25", "7"}));
    const QJsonObject body = f.lastBody("/user-bets");
    // QJsonObject gives its keys sorted, so the list is alphabetical and also proves that no
    // fourth field is sent. toString() gives an empty string for a number, so user_id has to be
    // sent as text.
    QCOMPARE(body.keys(), (QStringList{"end_date", "start_date", "user_id"}));
    QCOMPARE(body.value("user_id").toString(), QString("101"));
    QCOMPARE(body.value("start_date").toString(), kToday);
  }

  void reportPickedDatesWaitForView() {
    CardDialogsFixture f(test::kRuror12Game);
    auto* tab = f.openOn<CardReportScreen>(CardInfoDialog::report);
    QTRY_COMPARE(f.requestCount("/user-bets"), 1);
    // calendars()[0] opens FROM and [1] opens TO. Unlike in GAME HISTORY, picking here only
    // changes the box; "View" does the fetch.
    QTest::mouseClick(tab->calendars()[1], Qt::LeftButton);
    f.picker()->choose(QDate(2025, 11, 30));
    QTest::qWait(30);
    QCOMPARE(f.requestCount("/user-bets"), 1);
    QCOMPARE(tab->shownDates(), (QStringList{kToday, "2025-11-30"}));
    f.click(tab->viewButton());
    QTRY_COMPARE(f.requestCount("/user-bets"), 2);
    QCOMPARE(f.lastBody("/user-bets").value("end_date").toString(), QString("2025-11-30"));
  }

  // The printed record pairs the totals on screen with the range they were fetched for, also
  // when the dates were changed since (and the server does not name the range).
  void reportPrintsTheFetchedRangeNotTheDatesPickedSince() {
    CardDialogsFixture f(test::kQuorloJokerGame);
    f.spooler.installed = {{"POS-58", false}};
    // The reply names no dates, so the printed range can only come from what the screen itself
    // kept of its request.
    f.server.on("POST", f.path("/user-bets")).reply(200, R"({"data":{"total_bet":640}})");
    auto* tab = f.openOn<CardReportScreen>(CardInfoDialog::report);
    QTest::mouseClick(tab->calendars()[0], Qt::LeftButton);
    f.picker()->choose(QDate(2025, 12, 1));
    f.click(tab->viewButton());
    QTRY_COMPARE(f.requestCount("/user-bets"), 2);
    QTRY_COMPARE(tab->table()->rowTexts(0).value(1), QString("640"));
    // Now another FROM, not fetched.
    QTest::mouseClick(tab->calendars()[0], Qt::LeftButton);
    f.picker()->choose(QDate(2025, 6, 15));
    // Three FROM days are in play: today at opening, 2025-12-01 fetched by "View", and 2025-06-15
    // only picked. The total of 640 on screen belongs to the second, so that one is printed.
    QCOMPARE(tab->printedRange(), (std::pair<QString, QString>{"2025-12-01", kToday}));
    f.click(tab->printButton());
    QTRY_COMPARE(f.spooler.jobs.size(), 1);
    const QString text = test::PdfOnDisk(f.spooler.jobs[0].pdf).lines().join(" ");
    QVERIFY2(text.contains("2025-12-01") && !text.contains("2025-06-15"), qPrintable(text));
    QVERIFY2(text.contains("640"), qPrintable(text));
  }

  void reportPrintPrefersTheRangeTheServerNames() {
    CardDialogsFixture f(test::kRuror12Game);
    f.server.on("POST", f.path("/user-bets"))
        .reply(200, R"({"start_date":"2025-10-01","end_date":"2025-10-02","data":{"ntp":1}})");
    auto* tab = f.openOn<CardReportScreen>(CardInfoDialog::report);
    QTRY_COMPARE(tab->table()->rows().size(), 1);
    // Both days were sent as today, yet the answer names 2025-10-01 and 2025-10-02 and those win;
    // the sent range fills in when the answer has none.
    QCOMPARE(tab->printedRange(), (std::pair<QString, QString>{"2025-10-01", "2025-10-02"}));
  }

  void reportWithoutDataRefusesToPrint_andNonPrintingModeHasNoPrint() {
    CardDialogsFixture f(test::kRuror12Game);
    auto* tab = f.openOn<CardReportScreen>(CardInfoDialog::report);
    QTRY_COMPARE(f.requestCount("/user-bets"), 1);
    QTRY_VERIFY(!tab->table()->isLoading());
    QVERIFY(tab->table()->showsEmptyText());
    QCOMPARE(tab->table()->look().emptyText, QString("No report found for selected date range"));
    QVERIFY(!tab->printButton()->isHidden());
    f.click(tab->printButton());
    QCOMPARE(f.toast(), QString("No report data available to print"));
    QVERIFY(f.spooler.jobs.isEmpty());
    // The button has to follow the setting while the tab is open, without a reload.
    f.container.read(globalSettingsProvider).setAutoClaim(false);
    QVERIFY(tab->printButton()->isHidden());
  }

  // ---- RESULT

  void resultRowsShowPictures_data() {
    QTest::addColumn<QJsonObject>("round");
    QTest::addColumn<QStringList>("cells");
    // rowTexts() gives a picture cell as its asset path and joins two pictures with a plus sign,
    // here the card's letter and then its suit.
    const QString r = "assets/ruror_12/lucky_multipl/", s = "assets/ruror_12/lucky_symbol/";
    QTest::newRow("KD, 2X") << CardDialogsFixture::round(1, 11, 2, "KD")
                            << QStringList{"1001", r + "k.png+" + s + "diamond_icon.png",
                                           r + "2x.png", "10:00:00 AM"};
    // With no card code the number decides, and 7 gives the queen of diamonds. A jackpot of 1
    // means no multiplier, so that cell is empty.
    QTest::newRow("no card, number 7, jackpot 1")
        << CardDialogsFixture::round(2, 7, 1)
        << QStringList{"1002", r + "q.png+" + s + "diamond_icon.png", "", "10:00:00 AM"};
    // 13 is no card, so the multiplier cell stays empty as well, though a jackpot of 3 was sent.
    QTest::newRow("13, jackpot 3")
        << CardDialogsFixture::round(4, 13, 3) << QStringList{"1004", "", "", "10:00:00 AM"};
  }
  void resultRowsShowPictures() {
    QFETCH(QJsonObject, round);
    QFETCH(QStringList, cells);
    CardDialogsFixture f(test::kRuror12Game);
    f.server.on("GET", f.path("/result")).reply(200, CardDialogsFixture::results({round}));
    auto* tab = f.openOn<CardResultScreen>(CardInfoDialog::result);
    QTRY_COMPARE(tab->table()->rows().size(), 1);
    QCOMPARE(tab->table()->rowTexts(0), cells);
  }

  // A draw without a card used to show as Q hearts with its multiplier: it is no result.
  void resultRowsWithoutACardShowNoResult_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<QJsonObject>("round");
    for (int game : {0, 1}) {
      const char* name = game == 0 ? "Ruror12" : "QuorloJoker";
      // The field is removed after building, so it is absent here while the next row sends it as
      // 0; both must read as no card.
      QJsonObject none = CardDialogsFixture::round(3, 0, 15);
      none.remove("win_number");
      QTest::addRow("%s: no win number", name) << game << none;
      QTest::addRow("%s: win number 0", name) << game << CardDialogsFixture::round(3, 0, 15);
      QTest::addRow("%s: win number 13", name) << game << CardDialogsFixture::round(3, 13, 4);
      // Neither the code nor the number names a card here, so an unknown code must not end in some
      // default one.
      QTest::addRow("%s: a card code that is none", name)
          << game << CardDialogsFixture::round(3, 13, 4, "XX");
    }
  }
  void resultRowsWithoutACardShowNoResult() {
    QFETCH(int, game);
    QFETCH(QJsonObject, round);
    CardDialogsFixture f(test::cardGame(game));
    f.server.on("GET", f.path("/result")).reply(200, CardDialogsFixture::results({round}));
    auto* tab = f.openOn<CardResultScreen>(CardInfoDialog::result);
    QTRY_COMPARE(tab->table()->rows().size(), 1);
    QCOMPARE(tab->table()->rowTexts(0), (QStringList{"1003", "", "", "10:00:00 AM"}));
  }

  void resultFetchesTodayThenAPickedDay_onEvenRowsNoBand() {
    CardDialogsFixture f(test::kRuror12Game);
    QJsonArray rounds;
    for (int i = 1; i <= 4; ++i) rounds.append(CardDialogsFixture::round(i, i));
    f.server.on("GET", f.path("/result")).reply(200, CardDialogsFixture::results(rounds));
    auto* tab = f.openOn<CardResultScreen>(CardInfoDialog::result);
    QTRY_COMPARE(tab->table()->rows().size(), 4);
    QCOMPARE(query(f, "/result", "limit"), QString("10"));
    QCOMPARE(query(f, "/result", "offset"), QString("0"));
    QCOMPARE(tab->dateBox()->text(), QString("2026/01/01"));
    // The second and fourth rows lie on a dark band, the first and third on none.
    f.info->resize(1600, 900);
    QWidget* body = tab->table()->body();
    const QImage image = body->grab().toImage();
    // resultRow is a share of the dialog's height, set to 900 above, so this is one row's height
    // in pixels. The points read next lie near the left edge, halfway down the first and the
    // second row: with rows of 45 pixels, at y = 22 and y = 67.
    const int rh = qRound(f.style().resultRow * 900);
    // "even" is row index 0, the first row, and "odd" is index 1. Alpha is compared, because the
    // band shows in the grab as a less transparent ground.
    const QColor even = image.pixelColor(3, rh / 2), odd = image.pixelColor(3, rh + rh / 2);
    QVERIFY2(odd.alpha() > even.alpha(),
             qPrintable(QString("%1 %2").arg(even.alpha()).arg(odd.alpha())));
    QTest::mouseClick(tab->dateBox(), Qt::LeftButton);
    QCOMPARE(f.picker()->calendar()->minimumDate(), QDate(2020, 1, 1));
    QCOMPARE(f.picker()->calendar()->maximumDate(), QDate(2026, 1, 1));
    f.picker()->choose(QDate(2025, 5, 4));
    QTRY_COMPARE(f.requestCount("/result"), 2);
    QCOMPARE(query(f, "/result", "date"), QString("2025-05-04"));
    QCOMPARE(tab->dateBox()->text(), QString("2025/05/04"));
  }

  // A search, of today too, fills the table only: the round the wheel turns to, the win shown
  // for it and the game's result strip stay the live ones, also when the day has no rounds.
  void resultSearchLeavesTheLiveRound_data() {
    QTest::addColumn<int>("game");
    QTest::newRow("Ruror12") << 0;
    QTest::newRow("QuorloJoker") << 1;
  }
  void resultSearchLeavesTheLiveRound() {
    QFETCH(int, game);
    CardDialogsFixture f(test::cardGame(game));
    cards::CardResultNotifier& holder = f.container.read(
        game == 0 ? ruror12::ruror12Holders.results : quorlo::quorloJokerHolders.results);
    f.server.on("GET", f.path("/result"))
        .reply(200, CardDialogsFixture::results({CardDialogsFixture::round(9, 5, 3)}, 50));
    // Fills the live state without the dialog, with round 9 and a win of 50; the copy taken below
    // is what the state is compared with after the searches.
    holder.fetchResult("101", kToday);
    QTRY_VERIFY(holder.state().latestRoundResult.has_value());
    const cards::CardResultState live = holder.state();
    // This answer differs from the live one, with rounds 1 and 2 and a win of 0, so a search
    // written into the live state would be noticed.
    f.server.on("GET", f.path("/result"))
        .reply(200, CardDialogsFixture::results(
                        {CardDialogsFixture::round(1, 1), CardDialogsFixture::round(2, 2)}, 0));
    auto* tab = f.openOn<CardResultScreen>(CardInfoDialog::result);
    QTRY_COMPARE(tab->table()->rows().size(), 2);
    QCOMPARE(tab->table()->rowTexts(0).value(0), QString("1001"));
    f.server.on("GET", f.path("/result")).reply(200, CardDialogsFixture::results({}));
    f.click(tab->searchButton());
    f.settle();
    // Waiting for the empty table proves that the search's answer has arrived; only then does an
    // unchanged live state mean anything.
    QTRY_VERIFY(tab->table()->showsEmptyText());
    QCOMPARE(holder.state().latestRoundResult, live.latestRoundResult);
    QCOMPARE(QJsonValue(holder.state().winAmount), QJsonValue(50));
    QCOMPARE(holder.state().historyList, live.historyList);
  }

  // With no user id nothing may be asked for, and the tab must not go on showing that it loads, as
  // no answer would come to end it.
  void resultWithoutUserSendsNothing() {
    CardDialogsFixture f(test::kRuror12Game, true, QString());
    auto* tab = f.openOn<CardResultScreen>(CardInfoDialog::result);
    QTest::qWait(50);
    QCOMPARE(f.requestCount("/result"), 0);
    QVERIFY(!tab->isLoading());
  }

  // ---- RESULT and UNCLAIMED

  // With nothing to list, "No Data Found" stands in the middle of the table's body, below the
  // header band (it stood in the first two rows' room, against the band).
  void theEmptyTextStandsInTheMiddleOfTheBody_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<int>("tab");
    QTest::newRow("Ruror12 UNCLAIMED") << 0 << int(CardInfoDialog::unclaimed);
    QTest::newRow("QuorloJoker UNCLAIMED") << 1 << int(CardInfoDialog::unclaimed);
    QTest::newRow("Ruror12 RESULT") << 0 << int(CardInfoDialog::result);
    QTest::newRow("QuorloJoker RESULT") << 1 << int(CardInfoDialog::result);
  }
  void theEmptyTextStandsInTheMiddleOfTheBody() {
    QFETCH(int, game);
    QFETCH(int, tab);
    CardDialogsFixture f(test::cardGame(game));
    f.navigator->resize(1366, 768);
    RecordsGrid* table = nullptr;
    if (tab == CardInfoDialog::unclaimed) {
      table = f.openOn<CardUnclaimedScreen>(tab)->table();
    } else {
      table = f.openOn<CardResultScreen>(tab)->table();
    }
    QTRY_VERIFY(table->showsEmptyText());
    QCOMPARE(table->look().emptyText, QString("No Data Found"));
    // A toast still up could lie over the table and its white letters would be counted as ink, so
    // its time is run out first.
    f.clock.advance(Utils::kToastMs);
    QTRY_COMPARE(f.toast(), QString());
    const QWidget* body = table->findChild<QAbstractScrollArea*>()->viewport();
    const QRect area(body->mapTo(f.navigator.get(), QPoint(0, 0)), body->size());
    // The band is the table's own top, above its scrolling body.
    const QRect band(table->mapTo(f.navigator.get(), QPoint(0, 0)),
                     QPoint(area.right(), area.top() - 1));
    // The glyphs: the white pixels of the whole table, band and body.
    const QImage image = f.navigator->grab().toImage();
    // Starts empty and grows to the smallest rectangle round the bright pixels, since uniting an
    // empty QRect with another gives the other one.
    QRect ink;
    const QRect whole = band.united(area);
    // Both ends are included, because QRect's bottom() and right() are the last row and column
    // inside, not one past them.
    for (int y = whole.top(); y <= whole.bottom(); ++y) {
      for (int x = whole.left(); x <= whole.right(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // The band is searched too, so its labels must stay below this brightness; otherwise they
        // would stretch the ink up into the band and fail the check on its top.
        if (c.red() > 235 && c.green() > 235 && c.blue() > 235) ink |= QRect(x, y, 1, 1);
      }
    }
    const QString where = QStringLiteral("ink %1,%2 %3x%4; band to %5; body %6,%7 %8x%9")
                              .arg(ink.x())
                              .arg(ink.y())
                              .arg(ink.width())
                              .arg(ink.height())
                              .arg(band.bottom())
                              .arg(area.x())
                              .arg(area.y())
                              .arg(area.width())
                              .arg(area.height());
    // One line of text is low against the body, so ink of a quarter of its height or more means
    // something else was caught: with a body 400 high the ink must stay under 100.
    QVERIFY2(!ink.isEmpty() && ink.height() < area.height() / 4, qPrintable(where));
    QVERIFY2(ink.top() > band.bottom(), qPrintable(where));
    // Glyphs do not fill their line evenly, so the ink's centre may be off by up to 4 pixels each
    // way.
    QVERIFY2(qAbs(ink.center().x() - area.center().x()) <= 4, qPrintable(where));
    QVERIFY2(qAbs(ink.center().y() - area.center().y()) <= 4, qPrintable(where));
  }

  // ---- UNCLAIMED

  void unclaimedRowsAndTheBody() {
    CardDialogsFixture f(test::kQuorloJokerGame);
    f.server.on("POST", f.path("/unclaimd_history"))
        .reply(200, CardDialogsFixture::unclaimed({QJsonObject{{"period_no", 51},
                                                               {"win_number", 7},
                                                               {"ticket_id", "Q1"},
                                                               {"drawtime", "10:05"}}}));
    auto* tab = f.openOn<CardUnclaimedScreen>(CardInfoDialog::unclaimed);
    QTRY_COMPARE(tab->table()->rows().size(), 1);
    QCOMPARE(tab->table()->rowTexts(0), (QStringList{"51", "0", "10:05", "7", "0", "Q1"}));
    const QJsonObject body = f.lastBody("/unclaimd_history");
    // The body carries limit and offset as numbers; toInt() would give 0 for a text, so the 10
    // also proves the type.
    QCOMPARE(body.value("limit").toInt(), 10);
    QCOMPARE(body.value("offset").toInt(), 0);
    QCOMPARE(body.value("from_date").toString(), kToday);
    QCOMPARE(body.value("to_date").toString(), kToday);
    // This tab shows the year last, while the request still sends it first.
    QCOMPARE(tab->fromBox()->text(), QString("01-01-2026"));
  }

  void unclaimedPaging() {
    CardDialogsFixture f(test::kRuror12Game);
    f.server.on("POST", f.path("/unclaimd_history"))
        .reply(200, CardDialogsFixture::unclaimed(CardDialogsFixture::tickets(3)));
    auto* tab = f.openOn<CardUnclaimedScreen>(CardInfoDialog::unclaimed);
    QTRY_COMPARE(tab->table()->rows().size(), 3);
    // Forward depends on whether the page is full at the limit of 10, so three rows leave it off.
    // Back is off because this is page 1.
    QVERIFY(!tab->backButton()->isActive());
    QVERIFY(!tab->forwardButton()->isActive());
    QTest::mouseClick(tab->forwardButton(), Qt::LeftButton);
    QCOMPARE(tab->page(), 1);
    // A full last page keeps the forward arrow; the page after it is empty.
    f.server.on("POST", f.path("/unclaimd_history"))
        .reply(200, CardDialogsFixture::unclaimed(CardDialogsFixture::tickets(10)));
    f.click(tab->searchButton());
    QTRY_COMPARE(tab->table()->rows().size(), 10);
    QVERIFY(tab->forwardButton()->isActive());
    f.server.on("POST", f.path("/unclaimd_history")).reply(200, CardDialogsFixture::unclaimed({}));
    QTest::mouseClick(tab->forwardButton(), Qt::LeftButton);
    // The page text changes with the click, before the answer. With 10 rows to a page, page 2
    // starts at offset 10.
    QCOMPARE(tab->pageText(), QString("Page 2"));
    QTRY_VERIFY(tab->table()->showsEmptyText());
    QCOMPARE(f.lastBody("/unclaimd_history").value("offset").toInt(), 10);
    QVERIFY(!tab->forwardButton()->isActive());
    QVERIFY(tab->backButton()->isActive());
    QCOMPARE(tab->table()->look().emptyText, QString("No Data Found"));
    // A picked day on a later page fetches page 1 of the new range.
    QTest::mouseClick(tab->toBox(), Qt::LeftButton);
    QCOMPARE(f.picker()->calendar()->minimumDate(), QDate(2024, 1, 1));
    f.picker()->choose(QDate(2025, 12, 31));
    QCOMPARE(tab->page(), 1);
    // lastBody() still gives the earlier request until the new one arrives, so the check is
    // repeated until to_date has changed. The offset is then read from that new request.
    QTRY_COMPARE(f.lastBody("/unclaimd_history").value("to_date").toString(),
                 QString("2025-12-31"));
    QCOMPARE(f.lastBody("/unclaimd_history").value("offset").toInt(), 0);
  }
};

QTEST_MAIN(CardRecordsScreensTest)
#include "tst_card_records_screens.moc"
