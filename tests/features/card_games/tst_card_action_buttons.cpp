/*
 * Drives the row of betting buttons through simulated clicks and direct engine calls, then checks
 * which are shown, which are enabled and what reaches the server. Most tests build a fresh
 * fixture, so bets, balance, recorded requests and the audio log start anew in each. Clicks and
 * engine calls change shared state in the container, and the buttons are expected to follow it.
 * The last test skips the widgets and feeds plain values to the static enabling rule.
 */
#include "card_ui_fixture.h"
#include "support/ruror12_harness.h"

#include "core/assets/fonts.h"
#include "features/card_games/presentation/card_chips_buttons.h"
#include "features/zodir_idiz_12/presentation/ruror12_styles.h"
#include "features/zodir_idiz_12/presentation/widgets/ruror_12_card_link.h"

#include <QtTest>

using namespace tamvi;
using namespace tamvi::test;
using namespace tamvi::cards;

namespace {

const QString kBet = "/api/ruror12/bet";

// The twelve-card game's buttons over its real engine, bet holder and REST server.
struct Buttons : Ruror12Harness {
  explicit Buttons(bool printing = true) : Ruror12Harness(Options{.printing = printing}) {
    loadProfile();
    connect();
    tick(40, 1);
    // Tests read the balance, so the fixture waits here until the profile is no longer loading.
    settle([this] { return !profile().state().isProfileLoading; });
    canvas = makeCanvas();
    buttons = new ActionButtons(container, clock, container.read(ruror12::ruror12CardLinkProvider),
                                ruror12::cardStyles().actionButtons, canvas);
    buttons->setGeometry(QRect(QPoint(900, 600), buttons->sizeHint()));
    canvas->show();
  }
  // This body runs before the base harness is destroyed, so the widgets go while the container and
  // clock they were given still exist.
  ~Buttons() { delete canvas; }
  ActionButton* button(const char* label) { return buttons->button(label); }
  void click(const char* label) { QTest::mouseClick(button(label), Qt::LeftButton); }
  QWidget* canvas;
  ActionButtons* buttons;
};

}  // namespace

class CardActionButtonsTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this once before the test slots, so fonts are loaded before a fixture asks for a
  // size hint.
  void initTestCase() { loadFonts(); }

  void betShowsOnlyInPrintingMode() {
    Buttons b(false);
    QCOMPARE(b.buttons->shownLabels(), (QStringList{"CLEAR", "REPEAT", "DOUBLE"}));
    // Changed on the live fixture: BET must join the existing row without the widget being
    // rebuilt.
    b.settings().setAutoClaim(true);
    QCOMPARE(b.buttons->shownLabels(), (QStringList{"BET", "CLEAR", "REPEAT", "DOUBLE"}));
    QVERIFY(b.button("BET")->isVisible());
  }

  void theButtonsFollowTheBoardAndTheLock() {
    Buttons b;
    for (const char* label : {"BET", "CLEAR", "REPEAT", "DOUBLE"}) {
      QVERIFY2(!b.button(label)->isEnabledFlag(), label);
    }
    b.engine().addBet("JH");
    QVERIFY(b.button("BET")->isEnabledFlag());
    QVERIFY(b.button("CLEAR")->isEnabledFlag());
    QVERIFY(b.button("DOUBLE")->isEnabledFlag());
    QVERIFY(!b.button("REPEAT")->isEnabledFlag());  // nothing bet before
    b.tick(10, 1);
    QVERIFY(!b.button("CLEAR")->isEnabledFlag());
  }

  void twoQuickDoublesDoubleTwice() {
    Buttons b;
    b.engine().addBet("JH");
    b.click("DOUBLE");
    b.click("DOUBLE");
    // One added bet stakes 5, so the clicks take it to 10 and then 20; a dropped second click
    // would leave 10.
    QCOMPARE(b.state().activeBets.value("JH"), 20);
  }

  // The second click finds BET disabled: one request, the balance lowered once.
  void betIsDisabledAtTheFirstPress() {
    Buttons b;
    // The delayed reply keeps the request in flight while the second click arrives.
    b.server.on("POST", kBet).reply(200, R"({"success":true,"message":"ok"})").delay(300);
    b.engine().addBet("JH");
    const double before = b.profile().state().balance;
    ActionButton* bet = b.button("BET");
    QTest::mouseClick(bet, Qt::LeftButton);
    QVERIFY(!bet->isEnabledFlag());
    QTest::mouseClick(bet, Qt::LeftButton);
    QVERIFY(b.settle([&] { return !b.bets().state().loading; }));
    QCOMPARE(b.server.requests(kBet).size(), 1);
    QCOMPARE(b.profile().state().balance, before - 5);
    // One click: the disabled button took the second one silently.
    QCOMPARE(b.audio.log.filter(QRegularExpression("^tap\\d+ play ")).size(), 1);
  }

  void aBetRequestHoldsEveryButton() {
    Buttons b;
    b.server.on("POST", kBet).reply(200, R"({"success":true,"message":"ok"})").delay(300);
    b.engine().addBet("JH");
    // Called on the engine directly, so the lock must come from the loading state and not from a
    // button press.
    b.engine().placeBetsManual();
    QVERIFY(b.bets().state().loading);
    for (const char* label : {"BET", "CLEAR", "REPEAT", "DOUBLE"}) {
      QVERIFY2(!b.button(label)->isEnabledFlag(), label);
    }
    QVERIFY(b.settle([&] { return !b.bets().state().loading; }));
  }

  void repeatFollowsThePreviousBetsOncePerRound() {
    CardRound r;
    r.previousBets = {{"JH", 5}};
    const CardBetBusy idle;
    QVERIFY(ActionButtons::enabledFor(r, idle).repeat);
    r.canRepeatBet = false;
    QVERIFY(!ActionButtons::enabledFor(r, idle).repeat);
    // Restored so that the next refusal can only come from noMoreBet.
    r.canRepeatBet = true;
    r.noMoreBet = true;
    QVERIFY(!ActionButtons::enabledFor(r, idle).repeat);
    r.noMoreBet = false;
    QVERIFY(!ActionButtons::enabledFor(r, {false, true}).repeat);  // a ticket check runs
  }
};

// The moc include below is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(CardActionButtonsTest)
#include "tst_card_action_buttons.moc"
