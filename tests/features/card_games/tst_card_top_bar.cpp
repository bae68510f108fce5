/*
 * Checks the top bar of the card games in two ways. Tests that need live behaviour build a `Bar`,
 * which puts the twelve-card bar over its engine and navigator, then drive the engine, the ticks
 * or the bar's callbacks and read the outcome back from `fields()`, the settings or the route
 * list. Rules that depend on round state alone are checked by passing hand-made `CardRound` values
 * to static functions, with no widget involved. Each test builds its own state, so they can run in
 * any order.
 */
#include "card_ui_fixture.h"
#include "support/ruror12_harness.h"

#include "core/assets/fonts.h"
#include "features/card_games/presentation/card_top_bar.h"
#include "features/card_games/presentation/widgets/card_claim_dialog.h"
#include "features/zodir_idiz_12/presentation/ruror12_styles.h"
#include "features/zodir_idiz_12/presentation/widgets/ruror_12_top_bar.h"

#include <QLineEdit>
#include <QtTest>

using namespace tamvi;
using namespace tamvi::test;
using namespace tamvi::cards;

namespace {

// The twelve-card game's bar over its real engine, on a navigator whose routes are labels.
struct Bar : Ruror12Harness {
  Bar() {
    loadProfile();
    makeNavigator();
    navigator->pushNamed("/dashboard");
    navigator->pushNamed("/ruror12");
    // The routes must be pushed first: the bar is built on `topPage()`, here the page of
    // `/ruror12`, with `/dashboard` left beneath it for the close test to return to.
    bar = new ruror12::Ruror12TopBar(container, navigator->topPage());
    bar->setGeometry(QRect(QPoint(0, 0), bar->sizeHint()));
    navigator->show();
    connect();
    // A tick at 40 leaves the close control enabled, while the later tick at 10 finds it locked.
    tick(40, 1);
  }
  ruror12::Ruror12TopBar* bar;
};

}  // namespace

class CardTopBarTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { loadFonts(); }

  void theBarTakesTheUnsentStakeOffTheBalance() {
    Bar b;
    QCOMPARE(b.bar->bar()->fields().title, QStringLiteral("QUORLO JOKER"));
    b.engine().addBet("JH");
    b.engine().addBet("ROW_Q");  // its chips stand on the four queens
    // One card plus the four queens makes five stakes, so 25 in total means 5 on each.
    QCOMPARE(b.bar->bar()->fields().pendingAmount, 25.0);
    CardRound sent;
    sent.isBetTriggered = true;
    sent.totalBet = 25;
    QCOMPARE(CardTopBar::pendingAmount(sent), 0.0);
    // Staged while a bet is in flight: only what the request does not carry is pending.
    CardRound staged;
    staged.totalBet = 25;
    staged.inFlightTotal = 5;
    // 25 staged less 5 in flight leaves 20.
    QCOMPARE(CardTopBar::pendingAmount(staged), 20.0);
  }

  void theCloseControlIsInertFromTheLockUntilTheNextRound() {
    Bar b;
    QVERIFY(!b.bar->bar()->fields().closeDisabled);
    b.tick(10, 1);
    QVERIFY(b.bar->bar()->fields().closeDisabled);
    CardRound r;
    r.wheelRoundStarted = true;  // the wheel has stopped, the round still runs
    QVERIFY(CardTopBar::closeDisabled(r));
  }

  void theAcSwitchStoresTheFlag() {
    Bar b;
    b.bar->bar()->fields().onAutoClaimChanged(false);
    QVERIFY(!b.settings().state().autoClaim);
    QVERIFY(!b.bar->bar()->fields().autoClaim);
  }

  void claimOpensTheClaimDialogAndAClickBesideItClosesIt() {
    Bar b;
    b.navigator->activateWindow();
    // A field in an inactive window never reports focus, so without this wait the focus check
    // below would pass whatever the dialog did.
    QVERIFY(QTest::qWaitForWindowActive(b.navigator.get()));
    b.bar->bar()->fields().onClaim();
    auto* dialog = b.navigator->findChild<cards::CardClaimDialog*>();
    QVERIFY(dialog != nullptr && dialog->isVisible());
    // Unlike Rerura Zodaru's, the card games' field waits for a click.
    QVERIFY(!dialog->ticketField()->hasFocus());
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(dialog->isDismissed());
  }

  void closingClicksDropsTheSocketAndLeavesALobbyAlone() {
    Bar b;
    QVERIFY(b.engine().hasSocket());
    // Empties the log so that the single tap counted at the end can only come from closing.
    b.audio.clear();
    b.bar->closeToLobby();
    QVERIFY(!b.engine().hasSocket());
    QCOMPARE(b.navigator->routeNames(), QStringList{"/dashboard"});
    QCOMPARE(b.audio.log.filter(QRegularExpression("^tap\\d+ play ")).size(), 1);
  }

  void gameId_data() {
    QTest::addColumn<bool>("latest");
    QTest::addColumn<QString>("period");
    QTest::addColumn<qint64>("shown");  // -1: nothing
    // The latest result wins over the current period: 1203 + 1 gives 1204, and the 77 is ignored.
    QTest::newRow("the round after the latest") << true << "77" << qint64(1204);
    QTest::newRow("the current period") << false << "41" << qint64(41);
    QTest::newRow("empty") << false << "" << qint64(-1);
    QTest::newRow("not a number") << false << "x1" << qint64(-1);
  }
  void gameId() {
    QFETCH(bool, latest);
    QFETCH(QString, period);
    QFETCH(qint64, shown);
    CardResults results;
    if (latest) {
      results.latestRoundResult = CardResultRow{};
      results.latestRoundResult->periodNo = 1203;
    }
    CardRound round;
    round.currentPeriod = period;
    QCOMPARE(CardGameIdDisplay::gameId(results, round).value_or(-1), shown);
  }

  void theLabelTakesNoSpaceWithoutAnIdAndKeepsItsCorner() {
    ScriptedCardLink link;
    QWidget* canvas = makeCanvas();
    auto* id = new CardGameIdDisplay(link, ruror12::cardStyles().gameId, canvas);
    QCOMPARE(id->sizeHint(), QSize(0, 0));
    CardRound r;
    r.currentPeriod = "7";
    link.setRound(r);
    const QSize one = id->sizeHint();
    QVERIFY(one.width() > 0);
    // Puts the right edge against x = 1000; `QRect::right()` is left + width - 1, hence the 999
    // expected after the longer id widens the label leftwards.
    id->setGeometry(QRect(QPoint(1000 - one.width(), 12), one));
    r.currentPeriod = "123456";
    link.setRound(r);
    QVERIFY(id->width() > one.width());
    QCOMPARE(id->geometry().right(), 999);
    // Deleting the canvas also deletes the label, its child, while the `link` it was built on
    // still exists.
    delete canvas;
  }
};

QTEST_MAIN(CardTopBarTest)
#include "tst_card_top_bar.moc"
