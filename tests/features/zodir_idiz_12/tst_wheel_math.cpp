/*
 * Checks the wheel's arithmetic with no widget or event loop involved. Each test but the last
 * pairs a `_data` method, which fills a table, with a method of the same name that Qt Test runs
 * once per row. The tables follow one chain: a card maps to a sector, a sector to a resting angle
 * for each ring, and a spin or correction to a new angle that `sectorAt` must read back as the
 * wanted sector. Outer angles grow and inner angles fall, so the two rings are checked with
 * opposite signs. The remaining tests cover how a jackpot and a draw time become what is shown.
 */
#include "features/zodir_idiz_12/presentation/notifier/ruror12_notifier.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror_12_result_notifier.h"
#include "features/zodir_idiz_12/presentation/widgets/ruror12_wheel_math.h"

#include <QTest>

#include <cmath>

using namespace tamvi::ruror12;
using namespace tamvi::ruror12::wheel;

class WheelMathTest final : public QObject {
  Q_OBJECT

 private slots:
  void everyCardOwnsTheSectorItsRanksAndSuitsShow_data();
  void everyCardOwnsTheSectorItsRanksAndSuitsShow();
  void spinsEndOnTheCardTurningEachRingItsOwnWay_data();
  void spinsEndOnTheCardTurningEachRingItsOwnWay();
  void aCorrectionMovesOnInTheSameDirectionToTheNewCard_data();
  void aCorrectionMovesOnInTheSameDirectionToTheNewCard();
  void multiplierOfTheJackpot_data();
  void multiplierOfTheJackpot();
  void timeTexts_data();
  void timeTexts();
  void drawTimeFallsBackInOrder();
};

void WheelMathTest::everyCardOwnsTheSectorItsRanksAndSuitsShow_data() {
  QTest::addColumn<QString>("card");
  QTest::addColumn<int>("sector");
  // The position in this array is the sector, so the order is part of the test. Since 3 and 4
  // share no factor, the 12 sectors give 12 different pairs: sector 4 has rank 4 % 3 = 1 (J) and
  // suit 4 % 4 = 0 (H), hence JH.
  const char* cards[] = {"QH", "JS", "KD", "QC", "JH", "KS", "QD", "JC", "KH", "QS", "JD", "KC"};
  for (int i = 0; i < 12; ++i) QTest::newRow(cards[i]) << QString(cards[i]) << i;
}

void WheelMathTest::everyCardOwnsTheSectorItsRanksAndSuitsShow() {
  QFETCH(QString, card);
  QFETCH(int, sector);
  // The outer ring shows Q, J, K by sector mod 3 and the inner ring the suits by sector mod 4.
  const QString ranks = "QJK", suits = "HSDC";
  QCOMPARE(QString(ranks[sector % 3]) + suits[sector % 4], card);
  const WheelIndices w = Ruror12Notifier::getIndicesFromWheelIndex(sector);
  QCOMPARE(w.rank, sector % 3);
  QCOMPARE(w.suit, sector % 4);
  // Both rings must rest on the same sector although they turn in opposite directions, so each
  // rest angle is read back separately.
  QCOMPARE(sectorAt(outerRest(sector)), sector);
  QCOMPARE(sectorAt(innerRest(sector)), sector);
}

void WheelMathTest::spinsEndOnTheCardTurningEachRingItsOwnWay_data() {
  QTest::addColumn<double>("outerFrom");
  QTest::addColumn<double>("innerFrom");
  QTest::addColumn<int>("sector");
  QTest::newRow("from rest at 0 to JH") << 0.0 << 0.0 << 4;
  QTest::newRow("to the sector already shown") << outerRest(7) << innerRest(7) << 7;
  // Angles are not reset between spins, so large values of either sign must still reduce to the
  // right sector.
  QTest::newRow("after many spins") << 41 * kTurn + 0.3 << -57 * kTurn - 1.1 << 11;
  // Half a sector is the border between two cards, where rounding could go either way.
  QTest::newRow("from a half sector") << kSector / 2 << -kSector / 2 << 0;
}

void WheelMathTest::spinsEndOnTheCardTurningEachRingItsOwnWay() {
  QFETCH(double, outerFrom);
  QFETCH(double, innerFrom);
  QFETCH(int, sector);
  const double outer = outerTarget(outerFrom, sector);
  const double inner = innerTarget(innerFrom, sector);
  QCOMPARE(sectorAt(outer), sector);
  QCOMPARE(sectorAt(inner), sector);
  const double outerTurns = (outer - outerFrom) / kTurn;
  // The subtraction is reversed because the inner angle falls, which makes both turn counts
  // positive.
  const double innerTurns = (innerFrom - inner) / kTurn;
  // A ring that already rests on its target turns a whole number of times, and rounding can push
  // that quotient just past a bound. The 1e-9 is therefore given only at the inclusive ends: up to
  // 7 for the outer ring, from 7 for the inner.
  QVERIFY2(outerTurns > 5 && outerTurns <= 7 + 1e-9, qPrintable(QString::number(outerTurns)));
  QVERIFY2(innerTurns >= 7 - 1e-9 && innerTurns < 9, qPrintable(QString::number(innerTurns)));
}

void WheelMathTest::aCorrectionMovesOnInTheSameDirectionToTheNewCard_data() {
  QTest::addColumn<int>("from");
  QTest::addColumn<int>("to");
  QTest::newRow("JH to KC") << 4 << 11;
  QTest::newRow("KC to QH") << 11 << 0;
  QTest::newRow("next sector") << 2 << 3;
  QTest::newRow("previous sector") << 3 << 2;
}

void WheelMathTest::aCorrectionMovesOnInTheSameDirectionToTheNewCard() {
  QFETCH(int, from);
  QFETCH(int, to);
  const double outer = outerTarget(0.7, from), inner = innerTarget(-0.7, from);
  const double outer2 = outerRetarget(outer, to), inner2 = innerRetarget(inner, to);
  QCOMPARE(sectorAt(outer2), to);
  QCOMPARE(sectorAt(inner2), to);
  // A correction adds less than one full turn and never goes back, even for the previous sector:
  // from 3 to 2 the ring travels the other 11 sectors. The rows always change the card, so the
  // strict comparison holds.
  QVERIFY(outer2 > outer && outer2 - outer < kTurn);
  QVERIFY(inner2 < inner && inner - inner2 < kTurn);
}

// The index is the jackpot minus 2, so 2 gives 0 and 10 gives 8. Values below 2 mean no multiplier
// (-1), and values past the end of the list stay on its last entry, as 25 does.
void WheelMathTest::multiplierOfTheJackpot_data() {
  QTest::addColumn<qint64>("jackpot");
  QTest::addColumn<int>("index");
  QTest::newRow("none") << qint64(1) << -1;
  QTest::newRow("zero") << qint64(0) << -1;
  QTest::newRow("2X") << qint64(2) << 0;
  QTest::newRow("10X") << qint64(10) << 8;
  QTest::newRow("beyond the list") << qint64(25) << 8;
}

void WheelMathTest::multiplierOfTheJackpot() {
  QFETCH(qint64, jackpot);
  QFETCH(int, index);
  QCOMPARE(multiplierIndexOfJackpot(jackpot), index);
}

void WheelMathTest::timeTexts_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("shown");
  QTest::newRow("empty") << ""
                         << "";
  QTest::newRow("date-time") << "2026-01-01 21:05:30"
                             << "21:05:30";
  // Taking only the last piece would leave a bare "PM" here, so the time before it has to be kept
  // as well.
  QTest::newRow("keeps AM/PM") << "01-05-2024 9:05:30 PM"
                               << "9:05:30 PM";
  QTest::newRow("last piece") << "draw at 10:02"
                              << "10:02";
  QTest::newRow("one piece") << "10:02"
                             << "10:02";
}

void WheelMathTest::timeTexts() {
  QFETCH(QString, text);
  QFETCH(QString, shown);
  QCOMPARE(extractOnlyTime(text), shown);
}

// Each step adds a source that outranks those before it. The final order is the newest history
// entry's `drawtime`, the latest round's `drawtime`, the history entry's `time`, then the current
// time. A `drawtime` is shown unchanged, while the last two get 2 minutes 20 seconds added, so
// 11:00:00 becomes 11:02:20.
void WheelMathTest::drawTimeFallsBackInOrder() {
  const QDateTime now(QDate(2026, 1, 1), QTime(10, 0, 0));
  Ruror12ResultState r;
  QCOMPARE(drawTimeText(r, now), QStringLiteral("10:02:20"));
  Ruror12ResultData first;
  first.time = QStringLiteral("2026-01-01 11:00:00");
  r.historyList = {first};
  QCOMPARE(drawTimeText(r, now), QStringLiteral("11:02:20"));
  Ruror12ResultData latest;
  latest.drawtime = QStringLiteral("2026-01-01 12:00:00");
  r.latestRoundResult = latest;
  QCOMPARE(drawTimeText(r, now), QStringLiteral("12:00:00"));
  r.historyList.first().drawtime = QStringLiteral("2026-01-01 13:00:00");
  QCOMPARE(drawTimeText(r, now), QStringLiteral("13:00:00"));
}

QTEST_GUILESS_MAIN(WheelMathTest)
#include "tst_wheel_math.moc"
