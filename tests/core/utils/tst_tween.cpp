/*
 * Checks tweens at given times and the frame ticker on a hand-advanced clock, so nothing waits in
 * real time.
 */
#include "core/utils/manual_clock.h"
#include "core/utils/tween.h"

#include <QtTest>

using namespace tamvi;

class TweenTest : public QObject {
  Q_OBJECT

 private slots:
  void samplesClampBeforeAndAfter() {
    Tween t{10, 20, 1000, 500, QEasingCurve::Linear};
    QCOMPARE(t.value(0), 10.0);
    // Halfway through the 500 ms that start at 1000: 10 + 0.5 * 10 = 15.
    QCOMPARE(t.value(1250), 15.0);
    QCOMPARE(t.value(1500), 20.0);
    QCOMPARE(t.value(9000), 20.0);
    QVERIFY(!t.finished(1499));
    QVERIFY(t.finished(1500));
    const Tween instant{0, 1, 0, 0};
    QCOMPARE(instant.value(0), 1.0);  // no duration: already there
  }

  void tickerRunsOnTheClockUntilStopped() {
    ManualClock clock;
    int frames = 0;
    FrameTicker ticker(clock, [&] { ++frames; });
    ticker.start();
    ticker.start();  // a second start does not double the frame rate
    clock.advance(160);
    // One frame per 16 ms; a doubled ticker would count 20.
    QCOMPARE(frames, 10);
    ticker.stop();
    clock.advance(160);
    QCOMPARE(frames, 10);
  }
};

QTEST_MAIN(TweenTest)
#include "tst_tween.moc"
