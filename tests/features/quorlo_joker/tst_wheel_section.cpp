/*
 * Checks where the two wheels come to rest and when. The first two tests call the angle and
 * picture functions alone. The others put a wheel section in a panel, send it a spin through the
 * engine and move the harness clock by hand, so that stops can be checked to the millisecond. The
 * red wheel carries the rank and turns towards larger angles, while the white one carries the suit
 * and turns the other way.
 */
#include "support/quorlo_joker_harness.h"
#include "support/wheel_panel.h"

#include "features/quorlo_joker/presentation/widgets/quorlo_joker_wheel_math.h"
#include "features/quorlo_joker/presentation/widgets/quorlo_joker_wheel_section.h"

#include <QTest>

using namespace tamvi;
using namespace tamvi::quorlo;
using tamvi::test::QuorloJokerHarness;

namespace {

using Panel = test::WheelPanel<QuorloJokerWheelSection, QuorloJokerHarness>;

// Sets a draw second first, so that the event reaches the section during the draw.
void spin(QuorloJokerHarness& h, int gameId, int multiplierIndex = 0) {
  h.engine().setTimer(18, 2);
  h.engine().rotateWheel(gameId, multiplierIndex);
}

}  // namespace

class QuorloWheelSectionTest final : public QObject {
  Q_OBJECT

 private slots:
  void turnsEndOnTheirSectorsTheirOwnWay_data();
  void turnsEndOnTheirSectorsTheirOwnWay();
  void multiplierPictures_data();
  void multiplierPictures();
  void theRedWheelStopsAt6sAndTheWhiteAt6point3s();
  void aSecondEventDuringATurnIsDropped();
};

void QuorloWheelSectionTest::turnsEndOnTheirSectorsTheirOwnWay_data() {
  QTest::addColumn<double>("red");
  QTest::addColumn<double>("white");
  QTest::addColumn<int>("rank");
  QTest::addColumn<int>("suit");
  // Rank 1 lies 32.5 degrees clockwise, so the red wheel must rest at 327.5 degrees. With three
  // full turns before that it travels 1407.5 degrees, about 3.91 turns.
  QTest::newRow("from 0 to J hearts") << 0.0 << 0.0 << 1 << 0;
  // Both wheels already stand on their targets, and must still make their full turns instead of
  // staying put.
  QTest::newRow("to the sectors already shown")
      << wheel::redRest(2) << wheel::whiteRest(3) << 2 << 3;
  // Angles add up over many rounds, so the start may be far from zero, on the positive side for
  // red and the negative side for white.
  QTest::newRow("after many turns")
      << 30 * wheel::kTurn + 1.0 << -44 * wheel::kTurn - 2.0 << 0 << 2;
}

void QuorloWheelSectionTest::turnsEndOnTheirSectorsTheirOwnWay() {
  QFETCH(double, red);
  QFETCH(double, white);
  QFETCH(int, rank);
  QFETCH(int, suit);
  // The wheel has 12 sectors of 30 degrees. Ranks repeat every 3 sectors and suits every 4, hence
  // the remainders below.
  const double r = wheel::redTarget(red, rank), w = wheel::whiteTarget(white, suit);
  // Sector k lies k x 30 + 2.5 degrees clockwise of the top on the pictures.
  QCOMPARE(wheel::sectorAt(r) % 3, rank);
  QCOMPARE(wheel::sectorAt(w) % 4, suit);
  // The sum should be a whole number of turns. The tiny addition lifts a rounding error just below
  // zero over it, as mod2pi would otherwise return almost a full turn.
  QVERIFY(qAbs(wheel::mod2pi(r + rank * wheel::kSector + wheel::kOffset + 1e-9)) < 1e-6);
  const double redTurns = (r - red) / wheel::kTurn, whiteTurns = (white - w) / wheel::kTurn;
  QVERIFY2(redTurns >= 3 && redTurns < 4, qPrintable(QString::number(redTurns)));
  QVERIFY2(whiteTurns >= 4 && whiteTurns < 5, qPrintable(QString::number(whiteTurns)));
}

void QuorloWheelSectionTest::multiplierPictures_data() {
  QTest::addColumn<qint64>("jackpot");
  QTest::addColumn<QString>("picture");
  const QString dir = QStringLiteral("assets/quorlo_joker/text_symbol/");
  QTest::newRow("jackpot 1: no multiplier") << qint64(1) << dir + "n_text.png";
  QTest::newRow("jackpot 0: no multiplier, never 20x") << qint64(0) << dir + "n_text.png";
  QTest::newRow("jackpot -3: no multiplier") << qint64(-3) << dir + "n_text.png";
  QTest::newRow("jackpot 2: 2X") << qint64(2) << dir + "2X.png";
  QTest::newRow("jackpot 20: 20x") << qint64(20) << dir + "20x.png";
  QTest::newRow("beyond 20 stays 20x") << qint64(31) << dir + "20x.png";
}

// The round's jackpot as the engine hands it to the wheels, and the picture the centre shows.
void QuorloWheelSectionTest::multiplierPictures() {
  QFETCH(qint64, jackpot);
  QFETCH(QString, picture);
  // Indexes outside the list are brought back into it: jackpot 0 gives -1 and then picture 0, and
  // 31 gives 30 and then picture 19.
  const int index = wheel::multiplierPicture(QuorloJokerNotifier::multiplierIndexOf(jackpot));
  QCOMPARE(QuorloJokerNotifier::multiplierList().value(index), picture);
  // The opening pose reads the jackpot itself.
  QCOMPARE(QuorloJokerNotifier::multiplierList().value(wheel::multiplierPicture(jackpot - 1)),
           picture);
}

void QuorloWheelSectionTest::theRedWheelStopsAt6sAndTheWhiteAt6point3s() {
  QuorloJokerHarness h;
  h.scriptResults(QJsonArray{QuorloJokerHarness::row(1, 1, 5)});  // JH with 5X
  Panel panel(h);
  QVERIFY(h.drawAsServed());
  QVERIFY(panel.section.isSpinning());
  // One millisecond before the red stop and then exactly on it, so a stop that comes early or late
  // fails.
  h.clock.advance(wheel::kRedMs - 1);
  QVERIFY(!panel.section.redWheelDone());
  h.clock.advance(1);
  QVERIFY(panel.section.redWheelDone());
  h.clock.advance(wheel::kWhiteMs - wheel::kRedMs);
  QVERIFY(!panel.section.isSpinning());
  // The result may show once the slower white wheel has stopped too.
  QVERIFY(h.state().resultShowTime);
  QCOMPARE(wheel::sectorAt(panel.section.redAngle()) % 3, 1);
  QCOMPARE(wheel::sectorAt(panel.section.whiteAngle()) % 4, 0);
  QCOMPARE(panel.section.multiplierIndex(), 4);
}

void QuorloWheelSectionTest::aSecondEventDuringATurnIsDropped() {
  QuorloJokerHarness h;
  Panel panel(h);
  spin(h, 1);
  h.clock.advance(1000);
  spin(h, 12);  // KC, during the turn
  // The clock is now at 7000 ms. The first turn ended at 6300, but a turn restarted at 1000 would
  // run until 7300 and still be spinning here.
  h.clock.advance(6000);
  QVERIFY(!panel.section.isSpinning());
  QCOMPARE(panel.section.rankIndex(), 1);
  QCOMPARE(wheel::sectorAt(panel.section.redAngle()) % 3, 1);
}

QTEST_MAIN(QuorloWheelSectionTest)
#include "tst_wheel_section.moc"
