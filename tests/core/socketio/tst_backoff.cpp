/*
 * Checks the delays that Backoff hands out: next() doubles the delay per call, spreads it by an
 * injected random number and caps it, and reset() starts the sequence over. A fixed random number
 * makes the expected lists exact.
 */
#include "core/socketio/backoff.h"

#include <QtTest>

using namespace tamvi::sio;

class BackoffTest : public QObject {
  Q_OBJECT

 private slots:
  void doublesPerAttemptSpreadsAndCaps_data() {
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("max");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("random");
    QTest::addColumn<QList<int>>("delays");

    QTest::newRow("no spread") << 1000 << 5000 << 0.0 << 0.9
                               << QList<int>{1000, 2000, 4000, 5000, 5000};
    // The cap comes after the spread: the fourth delay is 8000 halved to 4000, where capping first
    // would give 2500.
    QTest::newRow("lowest spread")
        << 1000 << 5000 << 0.5 << 0.0 << QList<int>{500, 1000, 2000, 4000, 5000};
    QTest::newRow("highest spread capped")
        << 1000 << 5000 << 0.5 << 1.0 << QList<int>{1500, 3000, 5000, 5000};
    QTest::newRow("middle of the spread")
        << 100 << 10000 << 0.5 << 0.5 << QList<int>{100, 200, 400};
    // A cap below the base gives way to it: the delay is 1000, not 10.
    QTest::newRow("cap below base") << 1000 << 10 << 0.0 << 0.0 << QList<int>{1000, 1000};
    QTest::newRow("no delay") << 0 << 0 << 0.5 << 1.0 << QList<int>{0, 0};
  }
  void doublesPerAttemptSpreadsAndCaps() {
    QFETCH(int, base);
    QFETCH(int, max);
    QFETCH(double, factor);
    QFETCH(double, random);
    QFETCH(QList<int>, delays);
    Backoff backoff(base, max, factor, [random] { return random; });
    QList<int> seen;
    for (int i = 0; i < delays.size(); ++i) seen << backoff.next();
    QCOMPARE(seen, delays);
    QCOMPARE(backoff.attempts(), delays.size());
  }

  void resetStartsOverAndManyAttemptsStayCapped() {
    Backoff backoff(1000, 5000, 0.0);
    // A hundred doublings of 1000 go far beyond int, so the cap has to hold without wrapping; the
    // exact check after the loop rules out a small or negative delay.
    for (int i = 0; i < 100; ++i) QCOMPARE_LE(backoff.next(), 5000);
    QCOMPARE(backoff.next(), 5000);
    backoff.reset();
    QCOMPARE(backoff.attempts(), 0);
    QCOMPARE(backoff.next(), 1000);
  }
};

QTEST_GUILESS_MAIN(BackoffTest)
#include "tst_backoff.moc"
