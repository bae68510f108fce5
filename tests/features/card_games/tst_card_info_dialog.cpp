// The card games' INFO dialog: its tabs, their guard, closing, the rules, and layouts that never
// divide by a size they do not have yet.

#include "core/widgets/records_controls.h"
#include "features/card_games/presentation/widgets/card_rule_content.h"
#include "features/card_games/presentation/widgets/info_widget/card_bet_history_screen.h"
#include "features/card_games/presentation/widgets/info_widget/card_report_screen.h"
#include "features/card_games/presentation/widgets/info_widget/card_result_screen.h"
#include "features/card_games/presentation/widgets/info_widget/card_unclaimed_screen.h"
#include "features/quorlo_joker/presentation/widgets/quorlo_joker_info_dialog.h"
#include "features/zodir_idiz_12/presentation/widgets/ruror12_info_dialog.h"
#include "support/card_dialogs_fixture.h"

#include <QDir>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace tamvi;
using namespace tamvi::cards;
using tamvi::test::CardDialogsFixture;

namespace {
// The value in each row is the index that test::cardGame() takes, so a test fed from here runs
// once per game, each time with its own fixture.
void addGames() {
  QTest::addColumn<int>("game");
  QTest::newRow("Ruror12") << 0;
  QTest::newRow("QuorloJoker") << 1;
}
}  // namespace

class CardInfoDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void opensOnResultWithTheOthersDull_data() { addGames(); }
  void opensOnResultWithTheOthersDull() {
    QFETCH(int, game);
    CardDialogsFixture f(test::cardGame(game));
    CardInfoDialog* d = f.openInfo();
    QCOMPARE(d->selectedTab(), int(CardInfoDialog::result));
    QVERIFY(f.tab<CardResultScreen>() != nullptr);
    const QList<ImageTextButton*> tabs = d->tabButtons();
    QCOMPARE(tabs.size(), 5);
    QStringList labels;
    for (ImageTextButton* t : tabs) labels << t->text();
    // The tests below pick tab buttons by enum value, so the order of this list has to match the
    // CardInfoDialog values, RESULT first and UNCLAIMED last.
    QCOMPARE(labels, (QStringList{"RESULT", "GAME HISTORY", "REPORT", "RULE", "UNCLAIMED"}));
    QCOMPARE(QString::fromLatin1(tabs[0]->image().path().data()),
             QString("assets/lucky_new/green_button.png"));
    QCOMPARE(tabs[0]->textColor(), QColor(Qt::black));
    for (int i = 1; i < 5; ++i) {
      QCOMPARE(QString::fromLatin1(tabs[i]->image().path().data()),
               QString("assets/lucky_new/dull_green_button.png"));
      QCOMPARE(tabs[i]->textColor(), QColor(Qt::white));
    }
    // Its first frame is out, then the result screen fetches today once.
    QTRY_COMPARE(f.requestCount("/result"), 1);
  }

  // Each tab with rows on it, and the claim dialog, grabbed into $TAMVI_SCREENSHOT_DIR when set.
  void eachScreenIsDrawnWithItsRows_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<int>("tab");
    for (int g = 0; g < 2; ++g) {
      // Values 0 to 4 are tabs and 5 stands for the claim dialog, which is not a tab, so two games
      // give twelve rows.
      for (int t = 0; t <= 5; ++t) {
        QTest::newRow(qPrintable(QString("%1 %2").arg(test::cardGame(g).name).arg(t))) << g << t;
      }
    }
  }
  void eachScreenIsDrawnWithItsRows() {
    QFETCH(int, game);
    QFETCH(int, tab);
    CardDialogsFixture f(test::cardGame(game));
    QJsonArray rounds;
    // Rounds 4 and 8 pass their own number as the third argument and the rest pass 1, which shows
    // no multiplier picture, so the table has rows of both kinds.
    for (int i = 1; i <= 10; ++i)
      rounds.append(CardDialogsFixture::round(i, i, i % 4 == 0 ? i : 1));
    f.server.on("GET", f.path("/result")).reply(200, CardDialogsFixture::results(rounds));
    QJsonArray tickets;
    for (int i = 0; i < 8; ++i) {
      // The status runs 0, 1, 2 and round again, so PENDING, WIN and LOSS all get drawn. The
      // single digit i ends the time, from 09:50 to 09:57, so the loop must stay at ten tickets or
      // fewer.
      tickets.append(QJsonObject{{"period_no", 4100 + i},
                                 {"ticket_id", QString("TK%1").arg(7000 + i)},
                                 {"amount", 20 * (i + 1)},
                                 {"win_amount", i % 3 == 0 ? 200 : 0},
                                 {"end_amount", 20},
                                 {"status", i % 3},
                                 {"win_card", "QS"},
                                 {"ticket_time", "2026-01-01 09:5" + QString::number(i)}});
    }
    f.server.on("GET", f.path("/bet_history")).reply(200, CardDialogsFixture::history(tickets));
    f.server.on("POST", f.path("/user-bets"))
        .reply(200, R"({"data":{"name":"demo","total_bet":1250,"total_win":400.5,"claim":200,)"
                    R"("unclaim":200.5,"end_amount":849.5,"commission":62.5,"ntp":787}})");
    f.server.on("POST", f.path("/unclaimd_history"))
        .reply(200, CardDialogsFixture::unclaimed(CardDialogsFixture::tickets(6)));
    QWidget* shown = nullptr;
    if (tab == 5) {
      CardClaimDialog* d = f.openClaim();
      d->ticketField()->setText("TK7003");
      shown = d;
    } else {
      f.openOn<CardInfoBody>(tab);
      shown = f.info;
    }
    // The replies come over real HTTP, which moving the test clock does not hurry, so this wait is
    // in real time. The events processed after it let pending repaints out before the grab.
    QTest::qWait(300);
    f.clock.advance(0);
    QCoreApplication::processEvents();
    const QImage image = f.navigator->grab().toImage();
    QVERIFY(!image.isNull() && shown != nullptr);
    const QString dir = qEnvironmentVariable("TAMVI_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
      QDir().mkpath(dir);
      const char* names[] = {"result", "history", "report", "rule", "unclaimed", "claim"};
      image.save(QString("%1/%2_%3.png")
                     .arg(dir, QString(test::cardGame(game).name).toLower(), names[tab]));
    }
  }

  void aTabTapWithin500msOfAnyGuardedClickIsIgnored() {
    CardDialogsFixture f(test::kRuror12Game);
    CardInfoDialog* d = f.openInfo();
    f.click(d->tabButtons()[CardInfoDialog::gameHistory]);
    QCOMPARE(d->selectedTab(), int(CardInfoDialog::gameHistory));
    f.settle();
    // "View" takes the guard; the tab tap 100 ms later is ignored.
    auto* history = f.tab<CardBetHistoryScreen>();
    f.click(history->viewButton());
    f.clock.advance(100);
    // The raw mouse click leaves the clock at 100 ms after "View", inside the guard's 500 ms. The
    // same button pressed through the fixture's click() straight afterwards is accepted, so that
    // helper is the one to use when a guarded click has to count.
    QTest::mouseClick(d->tabButtons()[CardInfoDialog::report], Qt::LeftButton);
    QCOMPARE(d->selectedTab(), int(CardInfoDialog::gameHistory));
    f.click(d->tabButtons()[CardInfoDialog::report]);
    QCOMPARE(d->selectedTab(), int(CardInfoDialog::report));
  }

  void aTabComesBackAfresh() {
    CardDialogsFixture f(test::kRuror12Game);
    auto* history = f.openOn<CardBetHistoryScreen>(CardInfoDialog::gameHistory);
    QTRY_COMPARE(f.requestCount("/bet_history"), 1);
    f.click(history->nextButton());
    QCOMPARE(history->page(), 2);
    // The next page's request reaches the server first: on another connection it could come
    // after the fresh tab's under load.
    QTRY_COMPARE(f.requestCount("/bet_history"), 2);
    f.click(f.info->tabButtons()[CardInfoDialog::report]);
    f.click(f.info->tabButtons()[CardInfoDialog::gameHistory]);
    f.settle();
    // The screen is looked up again, because the earlier pointer belongs to the visit that ended
    // with the tap on REPORT. The new visit starts on page 1 with today in both boxes.
    history = f.tab<CardBetHistoryScreen>();
    QCOMPARE(history->page(), 1);
    QCOMPARE(history->shownDates(), (QStringList{f.clock.now().date().toString("yyyy/MM/dd"),
                                                 f.clock.now().date().toString("yyyy/MM/dd")}));
    // Request one came from opening, two from page 2 and three from coming back, and that last one
    // asks from offset 0 again.
    QTRY_COMPARE(f.requestCount("/bet_history"), 3);
    QCOMPARE(f.server.requests(f.path("/bet_history")).last().query.queryItemValue("offset"),
             QString("0"));
  }

  void closesByItsButtonOrATapBeside_data() {
    QTest::addColumn<bool>("beside");
    QTest::newRow("close button") << false;
    QTest::newRow("tap beside") << true;
  }
  void closesByItsButtonOrATapBeside() {
    QFETCH(bool, beside);
    CardDialogsFixture f(test::kQuorloJokerGame);
    CardInfoDialog* d = f.openInfo();
    QVERIFY(d->isVisible());
    if (beside) {
      QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(5, 5));
    } else {
      QTest::mouseClick(d->closeButton(), Qt::LeftButton);
    }
    // Closing may delete the dialog at once or only mark it dismissed, so the pointer is tested
    // for null before it is followed.
    QVERIFY(f.info.isNull() || f.info->isDismissed());
  }

  void aTapOnTheBoardDoesNotClose() {
    CardDialogsFixture f(test::kRuror12Game);
    CardInfoDialog* d = f.openInfo();
    QWidget* board = d->card();
    // The click goes to the dialog itself, not to the board under the point, so the dialog's own
    // test of the position has to tell inside from outside. The board's geometry is in its
    // parent's coordinates, which fit here only while the dialog is that parent.
    QTest::mouseClick(d, Qt::LeftButton, {}, board->geometry().center());
    QVERIFY(!d->isDismissed());
  }

  void theRulesScrollWhenTheyDoNotFit() {
    CardDialogsFixture f(test::kRuror12Game);
    auto* rules = f.openOn<CardRuleContent>(CardInfoDialog::rule);
    QVERIFY(rules != nullptr);
    // Only the height shrinks, to 80 pixels, so the text keeps its line breaks and outgrows the
    // view. A scroll bar maximum above 0 means there is content beyond the viewport.
    rules->resize(rules->width(), 80);
    auto* scroll = qobject_cast<QScrollArea*>(rules->scrollArea());
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
  }

  void theGamesNamedDialogsOpenWithTheContainer() {
    CardDialogsFixture f(test::kRuror12Game);
    auto* r = new ruror12::Ruror12InfoDialog(f.container);
    QVERIFY(r->open(f.navigator->topPage()));
    // Addresses are compared, so style() has to hand out the game's own constant and not a copy of
    // it.
    QCOMPARE(&r->style(), &ruror12::kRuror12InfoStyle);
    r->dismiss();
    auto* q = new quorlo::QuorloJokerInfoDialog(f.container);
    QVERIFY(q->open(f.navigator->topPage()));
    QCOMPARE(&q->style(), &quorlo::kQuorloJokerInfoStyle);
  }

  // Built and painted before any layout, and laid out at zero size: no screen divides by a
  // size it does not have yet (a NaN or infinite length would show as a negative geometry).
  void layoutsBeforeTheFirstPassStayFinite_data() {
    QTest::addColumn<int>("tab");
    for (int t = 0; t < 5; ++t) QTest::newRow(qPrintable(QString::number(t))) << t;
  }
  void layoutsBeforeTheFirstPassStayFinite() {
    QFETCH(int, tab);
    CardDialogsFixture f(test::kRuror12Game);
    const CardDialogParts parts = f.parts();
    // Declared after the fixture, so it is destroyed before the fixture that supplied its parts.
    std::unique_ptr<CardInfoBody> body;
    switch (tab) {
      case 0:
        body = std::make_unique<CardResultScreen>(parts);
        break;
      case 1:
        body = std::make_unique<CardBetHistoryScreen>(parts);
        break;
      case 2:
        body = std::make_unique<CardReportScreen>(parts);
        break;
      case 3:
        body = std::make_unique<CardRuleContent>(f.style());
        break;
      default:
        body = std::make_unique<CardUnclaimedScreen>(parts);
        break;
    }
    // No dialog lays these bodies out, so the sizes are the ones set here. Each grab() forces the
    // pending layout and a paint, first at 0 by 0 and then at 1 by 1, where rounding a share of
    // the width can still give 0.
    body->setCanvas(QSizeF(0, 0));
    body->resize(0, 0);
    body->grab();
    body->resize(1, 1);
    body->grab();
    for (QWidget* w : body->findChildren<QWidget*>()) {
      // The upper bound catches an infinite length that turned into a huge integer instead of a
      // negative one.
      QVERIFY2(w->width() >= 0 && w->height() >= 0 && w->width() < 100000 && w->height() < 100000,
               qPrintable(w->metaObject()->className()));
    }
    // And the dialog itself, before it has a size.
    CardInfoDialog dialog(parts);
    // open() is not called on this dialog, so the grab is what makes it lay itself out, and the
    // board still needs a real width afterwards.
    dialog.grab();
    QVERIFY(dialog.card()->width() > 0);
  }
};

QTEST_MAIN(CardInfoDialogTest)
#include "tst_card_info_dialog.moc"
