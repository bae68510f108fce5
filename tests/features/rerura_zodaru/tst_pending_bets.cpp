/*
 * Drives the bet engine through a test harness and checks the state it publishes. Stakes go in
 * through singleAddBet and out through removeSingleBet, clearBets or a submission, and the bet
 * list, totals and banner must agree afterwards. The harness's recorder acts as wallet and sound
 * log: tests set its balance first and later read what was spoken, tapped or deducted. Banner
 * delays are run by advancing the harness clock, without real waiting.
 */
#include "support/rerura_zodaru_harness.h"

#include <QtTest>

using namespace tamvi;
using namespace tamvi::rerura;
using tamvi::test::ReruraHarness;

namespace {

// Gives the braces a list type. The call's parentheses also keep the commas inside them from
// splitting QCOMPARE's macro arguments.
QList<TcBetModel> lines(std::initializer_list<TcBetModel> list) { return QList<TcBetModel>(list); }

}  // namespace

class PendingBetsTest : public QObject {
  Q_OBJECT

 private slots:
  void aFreshStateHoldsTheDefaultsAndTheConstantLists() {
    const ReruraZodaruState s;
    QCOMPARE(s.selectedValue, 2);
    QCOMPARE(s.selectedIndex, 0);
    QCOMPARE(s.gridValues.size(), 100);
    QCOMPARE(s.gridValues.first(), 0);
    QCOMPARE(s.gridValues.last(), 99);
    QCOMPARE(s.nextIds, 0);
    QVERIFY(s.hoverSingleGameId.isEmpty() && s.hoverGameId.isEmpty() &&
            s.hoverTripleGameId.isEmpty());
    QCOMPARE(s.hoverRowIndex, -1);
    QCOMPARE(s.hoverColumnIndex, -1);
    QCOMPARE(s.hoverTripleRowIndex, -1);
    QCOMPARE(s.hoverTripleColumnIndex, -1);
    QCOMPARE(s.type, QString("rerurazodarutimer"));
    QCOMPARE(s.selectRenDouble, -1);
    QCOMPARE(s.chips.size(), 8);
    QCOMPARE(s.chips.at(4), (CoinModel{"assets/rerura_zodaru/chip/coin-50.png", 50}));
    QCOMPARE(s.chips.at(7).value, 1000);
    QList<int> picks;
    for (const RandomPickOption& o : s.randomPickOptions) {
      picks << o.number;
      QCOMPARE(o.image, QString("assets/rerura_zodaru/pink_btn.png"));
    }
    QCOMPARE(picks, (QList<int>{5, 10, 15, 20, 25, 50, 75}));
    QCOMPARE(s.triplePageLabels.first(), QString("000"));
    QCOMPARE(s.triplePageLabels.last(), QString("900"));
    QCOMPARE(s.gridBackgrounds.size(), 2);
  }

  // The flag in the patch is an optional: empty means keep, false means lower it. With a plain
  // bool an unrelated copy would drop the error.
  void aCopyKeepsWhatItIsNotGivenAndClearsOnlyWhatIsGivenFalse() {
    const ReruraZodaruState raised = ReruraZodaruState{}.copyWith({.hasSocketError = true});
    QVERIFY(raised.copyWith({.hasSocketError = std::nullopt}).hasSocketError);
    QVERIFY(!raised.copyWith({.hasSocketError = false}).hasSocketError);
    QCOMPARE(raised.copyWith(), raised);
  }

  // listen hears a publish even when nothing differs, while select compares the picked value.
  // win1stNumber does not change here, so the counts are 1 and 0.
  void publishingAnUnchangedCopyStillReachesWholeStateWatchers() {
    ReruraHarness h;
    int heard = 0;
    int selected = 0;
    h.engine().listen(nullptr, [&](const ReruraZodaruState&) { ++heard; });
    h.engine().select(
        nullptr, [](const ReruraZodaruState& s) { return s.win1stNumber; },
        [&](const QString&) { ++selected; });
    h.engine().showResult1Now();
    QCOMPARE(heard, 1);
    QCOMPARE(selected, 0);
  }

  // The game id is zero-padded to the wheel's number of digits: 7 is 007 on wheel 3.
  void betLinesSerialiseWithTheWheelsWidth_data() {
    QTest::addColumn<int>("wheel");
    QTest::addColumn<QString>("text");
    QTest::newRow("single") << 1 << "7";
    QTest::newRow("double") << 2 << "07";
    QTest::newRow("triple") << 3 << "007";
  }
  void betLinesSerialiseWithTheWheelsWidth() {
    QFETCH(int, wheel);
    QFETCH(QString, text);
    const QJsonObject json = TcBetModel{7, 20, wheel}.toJson();
    QCOMPARE(json.value("game_id").toString(), text);
    QCOMPARE(json.value("amount").toInt(), 20);
    QCOMPARE(json.value("wheel_no").toInt(), wheel);
  }

  // The caps are 10000, 1000 and 100 for wheels 1, 2 and 3. A click that partly fits is cut
  // without a banner: 9998 plus 5 stops at 10000, and 995 plus 10 at 1000. The banner appears when
  // nothing fits.
  void aClickIsCutToTheNumbersCapAndAFullNumberSaysSo_data() {
    QTest::addColumn<int>("wheel");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("staged");
    QTest::addColumn<int>("chip");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("banner");
    QTest::newRow("single to its cap") << 1 << "5" << 9998 << 5 << 10000 << "";
    QTest::newRow("single full") << 1 << "5" << 10000 << 5 << 10000 << "SINGLE MAX LIMIT 10000";
    QTest::newRow("double to its cap") << 2 << "07" << 995 << 10 << 1000 << "";
    QTest::newRow("double full") << 2 << "07" << 1000 << 10 << 1000 << "DOUBLE MAX LIMIT 1000";
    QTest::newRow("triple full") << 3 << "007" << 100 << 2 << 100 << "TRIPLE MAX LIMIT 100";
  }
  void aClickIsCutToTheNumbersCapAndAFullNumberSaysSo() {
    QFETCH(int, wheel);
    QFETCH(QString, number);
    QFETCH(int, staged);
    QFETCH(int, chip);
    QFETCH(int, after);
    QFETCH(QString, banner);
    ReruraHarness h;
    h.recorder.balance = 100000;
    // Reach the staged amount in steps the cap allows.
    for (int left = staged; left > 0;) {
      const int step = std::min(left, capOfWheel(wheel));
      h.engine().singleAddBet(number, step, wheel);
      left -= step;
    }
    // A banner is blanked two seconds after it is set, so one raised while staging is gone and the
    // text read below comes from the last click.
    h.clock().advance(2000);
    h.engine().singleAddBet(number, chip, wheel);
    QCOMPARE(h.state().addReruraZodaruBets.size(), 1);
    QCOMPARE(h.state().addReruraZodaruBets.first().selectedValue, after);
    QCOMPARE(h.state().showMessage, banner);
    QVERIFY(h.recorder.spoken().isEmpty());
  }

  // Staging leaves the recorder's balance alone; the engine subtracts the staged total itself.
  // With 160 and 100 staged, a chip of 100 is refused whole rather than cut to the remaining 60,
  // as a cap would do.
  void aChipAboveTheAvailableBalanceIsRefusedWholeAndSpoken() {
    ReruraHarness h;
    h.recorder.balance = 160;
    h.engine().singleAddBet(3, 100, 1);
    h.engine().singleAddBet(4, 100, 2);  // 60 left
    QCOMPARE(h.state().showMessage, QString("INSUFFICIENT BALANCE"));
    QCOMPARE(h.recorder.spoken(), QStringList{"Insufficient balance"});
    QCOMPARE(h.state().addReruraZodaruBets, lines({{3, 100, 1}}));
    QCOMPARE(h.state().displayPlayAmount, 100);
  }

  // The int 5 and the text 005 name the same single number, so the third click adds to the first
  // line: 10 plus 10 is 20, and the line stays ahead of 42. Maps and totals follow the list, with
  // 40 in play.
  void theSameNumberTwiceKeepsOneLineInTheFirstPlace() {
    ReruraHarness h;
    h.recorder.balance = 1000;
    h.engine().singleAddBet(5, 10, 1);
    h.engine().singleAddBet(42, 20, 2);
    h.engine().singleAddBet("005", 10, 1);
    QCOMPARE(h.state().addReruraZodaruBets, lines({{5, 20, 1}, {42, 20, 2}}));
    QCOMPARE(h.state().w1Bets.value(5), 20);
    QCOMPARE(h.state().w2Bets.value(42), 20);
    QCOMPARE(h.state().singleTotalAmount, 20);
    QCOMPARE(h.state().doubleTotalAmount, 20);
    QCOMPARE(h.state().displayPlayAmount, 40);
  }

  // Taking 500 from a line of 20 lowers the totals by 20, not 500, so they end at 0 and not below
  // it.
  void removingAtLeastTheLinesAmountDropsItAndLowersTheTotalByTheLine() {
    ReruraHarness h;
    h.recorder.balance = 1000;
    h.engine().singleAddBet(8, 30, 3);
    h.engine().removeSingleBet(8, 10, 3);
    QCOMPARE(h.state().addReruraZodaruBets, lines({{8, 20, 3}}));
    h.engine().removeSingleBet("008", 500, 3);
    QVERIFY(h.state().addReruraZodaruBets.isEmpty());
    QCOMPARE(h.state().tripleTotalAmount, 0);
    QCOMPARE(h.state().displayPlayAmount, 0);
  }

  // While a win amount is showing, the next add empties the old list before placing its line. The
  // total is then 10, with nothing left of the earlier stake.
  void theFirstClickAfterAShownWinStartsAFreshBetList() {
    ReruraHarness h;
    h.recorder.balance = 1000;
    h.engine().singleAddBet(1, 50, 1);
    h.results().setWinAmount(90);
    h.engine().removeSingleBet(1, 10, 1);  // removes do not clear the win
    QCOMPARE(h.results().state().winAmount, 90);
    h.engine().singleAddBet(2, 10, 1);
    QCOMPARE(h.state().addReruraZodaruBets, lines({{2, 10, 1}}));
    QCOMPARE(h.state().singleTotalAmount, 10);
    QCOMPARE(h.results().state().winAmount, 0);
  }

  // setData(10, 1) raises noMoreBet. From then on adding, removing, saving and repeating leave the
  // list and the banner as they were.
  void betOperationsRefuseSilentlyWhileBettingIsLocked() {
    ReruraHarness h;
    h.recorder.balance = 1000;
    h.engine().singleAddBet(1, 50, 1);
    h.engine().setData(10, 1);
    QVERIFY(h.state().noMoreBet);
    h.engine().singleAddBet(2, 10, 1);
    h.engine().removeSingleBet(1, 10, 1);
    h.engine().saveLastBetsForRepeat();
    h.engine().repeatBets();
    QCOMPARE(h.state().addReruraZodaruBets, lines({{1, 50, 1}}));
    QVERIFY(h.state().showMessage.isEmpty());
    h.engine().clearBets();  // the CLEAR button still works
    QVERIFY(h.state().addReruraZodaruBets.isEmpty());
  }

  // Repeating swaps the current list for the saved one, so the triple line of 5 vanishes and the
  // play amount is 50 plus 20.
  void repeatReplacesTheBetListWhenTheBalanceCoversIt() {
    ReruraHarness h;
    h.recorder.balance = 1000;
    h.engine().singleAddBet(1, 50, 1);
    h.engine().singleAddBet(12, 20, 2);
    h.engine().saveLastBetsForRepeat();
    QVERIFY(h.state().canRepeatBet);
    h.engine().clearBets();
    h.engine().singleAddBet(3, 5, 3);
    h.engine().repeatBets();
    QCOMPARE(h.state().addReruraZodaruBets, lines({{1, 50, 1}, {12, 20, 2}}));
    QCOMPARE(h.state().tripleTotalAmount, 0);
    QCOMPARE(h.state().displayPlayAmount, 70);
    QCOMPARE(h.recorder.filtered("tap:"), QStringList{"assets/sound/click_sound.wav"});
    // One less than the 70 the saved lines cost. They outlive the earlier repeat and the clear, so
    // this attempt reaches the balance check and is refused.
    h.recorder.balance = 69;
    h.engine().clearBets();
    h.engine().repeatBets();
    QVERIFY(h.state().addReruraZodaruBets.isEmpty());
    QCOMPARE(h.state().showMessage, QString("INSUFFICIENT BALANCE"));
  }

  void anAcceptedAmountIsDeductedOnceAndExactly() {
    ReruraHarness h;
    h.recorder.balance = 1000;
    h.engine().singleAddBet(1, 50, 1);
    // The submitted lines are noted at the start, so a bet placed while the request is under way
    // survives clearSentBets: of 80 staged, 50 is deducted and the line of 30 stays.
    h.engine().beginSubmission(lines({{1, 50, 1}}));
    h.engine().singleAddBet(2, 30, 1);
    h.engine().markBetsAsSent(50);
    QCOMPARE(h.recorder.balance, 950.0);
    QCOMPARE(h.state().totalSentAmount, 50);
    h.engine().clearSentBets();
    QCOMPARE(h.state().addReruraZodaruBets, lines({{2, 30, 1}}));
    QCOMPARE(h.state().displayPlayAmount, 30);
    QCOMPARE(h.state().totalSentAmount, 0);
    // An amount of 0 adds no deduct entry, so the log holds the 50 alone.
    h.engine().markBetsAsSent(0);
    QCOMPARE(h.recorder.filtered("deduct:"), QStringList{"50"});
  }

  // ONE starts a timer due at 2000 ms and TWO one due at 3500. The earlier timer is not cancelled,
  // so TWO is blanked after 500 ms.
  void theBannerBlanksTwoSecondsAfterEachMessageWhateverItHolds() {
    ReruraHarness h;
    h.engine().setMessage("ONE");
    h.clock().advance(1500);
    h.engine().setMessage("TWO");
    h.clock().advance(500);
    QVERIFY(h.state().showMessage.isEmpty());  // the first message's timer blanks the second
  }

  void chipsAndHoverMarksAreSetAndCleared() {
    ReruraHarness h;
    h.engine().selectChips(5, 100);
    QCOMPARE(h.state().selectedIndex, 5);
    QCOMPARE(h.state().selectedValue, 100);
    h.engine().setHoverGame("42");
    h.engine().setHoverTripleRow(3);
    QCOMPARE(h.state().hoverGameId, QString("42"));
    QCOMPARE(h.state().hoverTripleRowIndex, 3);
    h.engine().clearHoverGame();
    h.engine().clearHoverTripleRow();
    QVERIFY(h.state().hoverGameId.isEmpty());
    QCOMPARE(h.state().hoverTripleRowIndex, -1);
  }
};

QTEST_MAIN(PendingBetsTest)
#include "tst_pending_bets.moc"
