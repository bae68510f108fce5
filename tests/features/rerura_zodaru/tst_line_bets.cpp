/*
 * Runs the betting engine through whole-line adds and removes, line sums, doubling and random
 * picks, then reads back the staged lines, running totals, banner text and spoken messages. Every
 * test builds its own Board with a chosen balance, so no stake or banner carries over between
 * tests. The order of calls matters: triple rows and columns are relative to the page set by
 * updateGrid, so the page is chosen first.
 */
#include "support/rerura_zodaru_harness.h"

#include <QSet>
#include <QtTest>

using namespace tamvi;
using namespace tamvi::rerura;
using tamvi::test::ReruraHarness;

namespace {

struct Board : ReruraHarness {
  explicit Board(double balance) { recorder.balance = balance; }
  // Both the number and the wheel must match, because the same number can be staked on more than
  // one wheel. A number without a line gives 0, so a dropped line and an untouched cell look alike
  // here.
  int staged(int number, int wheel) {
    int total = 0;
    for (const TcBetModel& l : state().addReruraZodaruBets) {
      if (l.gameId == number && l.wheelNo == wheel) total += l.selectedValue;
    }
    return total;
  }
  // Keeps the order of the numbers passed in, so the result compares cell by cell with an expected
  // list.
  QList<int> stakes(const QList<int>& numbers, int wheel) {
    QList<int> out;
    for (int n : numbers) out << staged(n, wheel);
    return out;
  }
};

// Ten cells of a line: step 1 walks a row, so 30 gives 30 to 39, and step 10 walks a column, so 7
// gives 7, 17 up to 97.
QList<int> range(int from, int step = 1) {
  QList<int> out;
  for (int i = 0; i < 10; ++i) out << from + i * step;
  return out;
}

}  // namespace

class LineBetsTest : public QObject {
  Q_OBJECT

 private slots:
  void lineAddsAreCutToEachCapAndToTheBalance_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<double>("balance");
    QTest::addColumn<int>("chip");
    QTest::addColumn<QList<int>>("cells");
    QTest::addColumn<QList<int>>("expected");
    // 35 already holds 800 against a cap of 1000, so its chip of 500 is cut to 200 while its
    // neighbours take the full chip.
    QTest::newRow("doubles row 3, 800 already on 35")
        << "doubleRow3" << 100000.0 << 500 << range(30)
        << QList<int>{500, 500, 500, 500, 500, 1000, 500, 500, 500, 500};
    // Cells are paid in order until the balance is gone: 500, 500, then the remaining 250.
    QTest::newRow("doubles row 3, 1250 available")
        << "doubleRow3" << 1250.0 << 500 << range(30)
        << QList<int>{500, 500, 250, 0, 0, 0, 0, 0, 0, 0};
    // The row is expected to end after two chips of 100 with 50 unstaked, whereas the column case
    // below expects its third cell to take that 50.
    QTest::newRow("triples row 0 of page 300, 250 available")
        << "tripleRow0" << 250.0 << 100 << range(300)
        << QList<int>{100, 100, 0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("triples column 0 of page 300, 250 available")
        << "tripleColumn0" << 250.0 << 100 << range(300, 10)
        << QList<int>{100, 100, 50, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("doubles column 7") << "doubleColumn7" << 1000.0 << 10 << range(7, 10)
                                      << QList<int>{10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
  }
  void lineAddsAreCutToEachCapAndToTheBalance() {
    QFETCH(QString, line);
    QFETCH(double, balance);
    QFETCH(int, chip);
    QFETCH(QList<int>, cells);
    QFETCH(QList<int>, expected);
    Board b(balance);
    // Two data rows share the name doubleRow3, and the balance tells them apart: only the one with
    // 100000 gets the earlier 800.
    if (line == "doubleRow3" && balance > 10000) b.engine().singleAddBet(35, 800, 2);
    if (line.startsWith("triple")) b.engine().updateGrid(300, 3);
    auto& e = b.engine();
    if (line == "doubleRow3") e.doubleRowAddBets(3, chip);
    if (line == "doubleColumn7") e.doubleColumnAddBets(7, chip);
    if (line == "tripleRow0") e.tripleRowAddBets(0, chip);
    if (line == "tripleColumn0") e.tripleColumnAddBets(0, chip);
    const int wheel = line.startsWith("triple") ? 3 : 2;
    QCOMPARE(b.stakes(cells, wheel), expected);
    // Cutting a line short is silent as long as something was placed.
    QVERIFY(b.state().showMessage.isEmpty());
    QVERIFY(b.recorder.spoken().isEmpty());
    // The expected stakes include what was there before, so the first case totals 5500 with the
    // 800 on 35 counted in.
    int sum = 0;
    for (int v : expected) sum += v;
    QCOMPARE(wheel == 2 ? b.state().doubleTotalAmount : b.state().tripleTotalAmount, sum);
  }

  void aRowAllAtItsCapSaysMaxLimitUnlessABannerIsShowing() {
    Board b(100000);
    for (int i = 0; i < 10; ++i) b.engine().singleAddBet(40 + i, 1000, 2);
    b.engine().doubleRowAddBets(4, 10);
    QCOMPARE(b.state().showMessage, QString("MAX LIMIT REACHED"));
    // A banner already up must survive the second refused add, which would otherwise write the
    // limit text over it.
    b.engine().setMessage("OTHER");
    b.engine().doubleRowAddBets(4, 10);
    QCOMPARE(b.state().showMessage, QString("OTHER"));
  }

  void lineRemovesTakeTheChipOrDropTheLine() {
    Board b(10000);
    b.engine().singleAddBet(30, 5, 2);
    b.engine().singleAddBet(31, 50, 2);
    b.engine().doubleRowRemoveBets(3, 10);
    // The 5 on 30 is less than the chip of 10, so that line goes entirely, while 50 on 31 drops to
    // 40.
    QCOMPARE(b.stakes({30, 31}, 2), (QList<int>{0, 40}));
    QCOMPARE(b.state().doubleTotalAmount, 40);
  }

  void lineSumsCountTheirLines() {
    Board b(100000);
    for (int n : {7, 17, 97, 8}) b.engine().singleAddBet(n, 10, 2);
    QCOMPARE(b.engine().getColumnTotalAmount(7), 30);
    QCOMPARE(b.engine().getRowTotalAmount(0), 20);
    b.engine().updateGrid(500, 5);
    // 120 would also sit in row 2 and column 0, but of page 100, so neither sum may count it. Row
    // 2 is 520 and 529, column 0 is 520 and 530.
    for (int n : {520, 529, 530, 120}) b.engine().singleAddBet(n, 5, 3);
    QCOMPARE(b.engine().getTripleRowTotalAmount(2), 10);
    QCOMPARE(b.engine().getTripleColumnTotalAmount(0), 10);
  }

  void doubleUpDoublesEachLineWithinCapAndBalance() {
    Board b(100000);
    b.engine().singleAddBet(1, 6000, 1);
    b.engine().singleAddBet(7, 600, 2);
    b.engine().singleAddBet(9, 100, 3);
    b.engine().doubleAllBets();
    // Each line meets its own wheel's cap: 12000 is cut to 10000, 1200 to 1000, and the triple at
    // 100 cannot grow. That leaves the second call nothing to raise, hence the limit message.
    QCOMPARE(b.staged(1, 1), 10000);
    QCOMPARE(b.staged(7, 2), 1000);
    QCOMPARE(b.staged(9, 3), 100);
    QCOMPARE(b.state().displayPlayAmount, 11100);
    b.engine().doubleAllBets();
    QCOMPARE(b.state().showMessage, QString("MAX LIMIT REACHED"));
    QCOMPARE(b.recorder.spoken(), QStringList{"MAX LIMIT REACHED"});
  }

  void doubleUpWithABalanceEqualToTheStakeIsRefused() {
    Board b(100);
    b.engine().singleAddBet(1, 100, 1);
    b.engine().doubleAllBets();
    QCOMPARE(b.state().showMessage, QString("INSUFFICIENT BALANCE"));
    QCOMPARE(b.recorder.spoken(), QStringList{"Insufficient balance"});
    QCOMPARE(b.staged(1, 1), 100);
  }

  void randomDoublesReplaceAllDoublesWithWhatTheBalanceCovers() {
    Board b(250);
    b.engine().singleAddBet(5, 50, 1);
    b.engine().singleAddBet(11, 30, 2);
    b.engine().singleAddBet(100, 50, 3);
    b.engine().randomDoubleBets(20, 10, 3);  // 150 available beyond singles and triples
    QCOMPARE(b.state().doubleTotalAmount, 150);
    // The old 30 on 11 does not count as spent because the draw replaces it, so 250 less 50 and 50
    // pays for 15 of the 20 numbers asked for.
    QCOMPARE(b.state().w2Bets.size(), 15);
    QCOMPARE(b.state().selectRenDouble, 3);
    QCOMPARE(b.state().ranDoubleTrackList, QList<int>{3});
    QCOMPARE(b.staged(5, 1), 50);
    QSet<int> numbers;
    for (auto it = b.state().w2Bets.cbegin(); it != b.state().w2Bets.cend(); ++it) {
      QCOMPARE(it.value(), 10);
      numbers.insert(it.key());
    }
    QCOMPARE(numbers.size(), 15);
  }

  void randomPicksReplayFromTheSeed() {
    Board one(100000), two(100000);
    one.engine().randomDoubleBets(10, 10, 1);
    two.engine().randomDoubleBets(10, 10, 1);
    // Compares the whole lists, so the order of the lines must repeat as well as the numbers.
    QCOMPARE(one.state().addReruraZodaruBets, two.state().addReruraZodaruBets);
  }

  void randomDoublesRefuseABigChipAndDropDoublesWhenNothingIsAffordable() {
    Board b(100);
    b.engine().singleAddBet(11, 30, 2);
    b.engine().randomDoubleBets(5, 2000, 0);
    QCOMPARE(b.state().showMessage, QString("DOUBLE MAX LIMIT 1000"));
    // A chip over the cap is refused before any double is touched. The next call passes that
    // check, so the old doubles are gone even though 100 cannot pay for one chip of 500.
    QCOMPARE(b.staged(11, 2), 30);
    b.engine().randomDoubleBets(5, 500, 0);
    QCOMPARE(b.staged(11, 2), 0);
    QCOMPARE(b.state().displayPlayAmount, 0);
    QCOMPARE(b.state().selectRenDouble, -1);
    QCOMPARE(b.recorder.spoken(), QStringList{"Insufficient balance"});
  }

  void randomTriplesReplaceOnlyTheirPage() {
    Board b(100000);
    b.engine().singleAddBet(150, 20, 3);
    b.engine().singleAddBet(250, 20, 3);
    b.engine().randomTripleBets(10, 500, "200", 2);  // the chip is cut to 100
    QCOMPARE(b.staged(150, 3), 20);
    // 250 may be drawn again, so both 0 and 100 are right; only a leftover of the old 20 would
    // fail.
    QCOMPARE(b.staged(250, 3) % 100, 0);
    int onPage = 0;
    for (auto it = b.state().w3Bets.cbegin(); it != b.state().w3Bets.cend(); ++it) {
      if (it.key() >= 200 && it.key() <= 299) {
        QCOMPARE(it.value(), 100);
        ++onPage;
      }
    }
    QCOMPARE(onPage, 10);
    QCOMPARE(b.state().tripleTotalAmount, 1020);
    QCOMPARE(b.state().ranTripleTrackList, (QList<TripleTrack>{{"200", 2}}));
  }

  void aFullPickPlacesEveryNumberInOrder() {
    Board b(1000000);
    b.engine().randomTripleBets(100, 1, "700", 6);
    // Asking for 100 numbers takes the entire page, so chance has no say and the ends must be 700
    // and 799.
    QCOMPARE(b.state().addReruraZodaruBets.first().gameId, 700);
    QCOMPARE(b.state().addReruraZodaruBets.last().gameId, 799);
  }

  void thePageFollowsTheWinningTriple() {
    Board b(0);
    b.engine().autoScrollToWinningNumber(457);
    QCOMPARE(b.state().nextIds, 400);
    QCOMPARE(b.state().selectIndex, 4);
    QCOMPARE(b.state().gridValues.first(), 400);
    int published = 0;
    // Listening starts after the first scroll, so only the move to 499 could count, and that
    // number is already on page 400.
    b.engine().listen(nullptr, [&](const ReruraZodaruState&) { ++published; });
    b.engine().autoScrollToWinningNumber(499);
    QCOMPARE(published, 0);
  }
};

QTEST_MAIN(LineBetsTest)
#include "tst_line_bets.moc"
