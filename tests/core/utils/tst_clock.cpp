/*
 * Drives timers with a ManualClock, whose time the tests move by hand through advance(), so exact
 * firing times can be asserted without waiting. The callbacks record elapsedMs() as they run,
 * which shows the time a timer sees in the middle of an advance. The last test runs a timer on
 * SystemClock in real time.
 */
#include "core/utils/manual_clock.h"

#include <QtTest>

using namespace tamvi;

class ClockTest : public QObject {
  Q_OBJECT

 private slots:
  void firesDueTimersInOrderAtTheirDueTime() {
    ManualClock clock;
    QStringList fired;
    QList<qint64> at;
    clock.singleShot(300, nullptr, [&] {
      fired << "c";
      at << clock.elapsedMs();
    });
    clock.singleShot(100, nullptr, [&] {
      fired << "a";
      at << clock.elapsedMs();
    });
    clock.singleShot(100, nullptr, [&] {
      fired << "b";
      at << clock.elapsedMs();
    });
    // 99 + 250 = 349 passes both due times in one step, yet the callbacks must see 100, 100 and
    // 300. The timer for 300 is started first, so due time decides the order, and start order
    // decides between equals.
    clock.advance(99);
    QVERIFY(fired.isEmpty());
    clock.advance(250);
    QCOMPARE(fired, (QStringList{"a", "b", "c"}));
    QCOMPARE(at, (QList<qint64>{100, 100, 300}));
    QCOMPARE(clock.elapsedMs(), 349);
  }

  void timersStartedByACallbackFireWithinTheSameAdvance() {
    ManualClock clock;
    QList<qint64> at;
    clock.singleShot(100, nullptr, [&] {
      at << clock.elapsedMs();
      // Due at 100 + 50 = 150. Counted from the advance's end it would be 250 and not fire here.
      clock.singleShot(50, nullptr, [&] { at << clock.elapsedMs(); });
    });
    clock.advance(200);
    QCOMPARE(at, (QList<qint64>{100, 150}));
  }

  void singleShotWithDestroyedContextNeverFires() {
    ManualClock clock;
    bool fired = false;
    auto* ctx = new QObject;
    clock.singleShot(10, ctx, [&] { fired = true; });
    delete ctx;
    clock.advance(20);
    QVERIFY(!fired);
  }

  void repeatingTimerRestartAndStop() {
    ManualClock clock;
    int ticks = 0;
    auto timer = clock.createTimer([&] { ++ticks; }, true);
    timer->start(1000);
    clock.advance(3500);
    QCOMPARE(ticks, 3);
    timer->start(1000);  // restart from now (3500)
    // The restart drops the old rhythm, whose next tick at 4000 would fall within these 999 ms.
    clock.advance(999);
    QCOMPARE(ticks, 3);
    clock.advance(1);
    QCOMPARE(ticks, 4);
    timer->stop();
    QVERIFY(!timer->isActive());
    clock.advance(5000);
    QCOMPARE(ticks, 4);
  }

  void destroyedTimerIsCancelledEvenFromItsOwnCallback() {
    ManualClock clock;
    int fired = 0;
    std::unique_ptr<Timer> timer = clock.createTimer();
    timer->setCallback([&] {
      ++fired;
      // Destroys the timer while its own callback runs. It repeats every 10 ms, so a surviving
      // timer would push the count past 1.
      timer.reset();
    });
    timer->setRepeating(true);
    timer->start(10);
    clock.advance(100);
    QCOMPARE(fired, 1);
    auto other = clock.createTimer([&] { ++fired; });
    other->start(10);
    other.reset();
    clock.advance(100);
    QCOMPARE(fired, 1);
    QCOMPARE(clock.pendingTimers(), 0);
  }

  void wallClockMovesWithVirtualTimeAndCanJumpAlone() {
    const QDateTime start(QDate(2026, 3, 1), QTime(9, 0));
    ManualClock clock(start);
    clock.advance(180'000);
    QCOMPARE(clock.now(), start.addSecs(180));
    clock.setWallClock(start.addDays(-1));
    QCOMPARE(clock.elapsedMs(), 180'000);
    clock.advance(1000);
    QCOMPARE(clock.now(), start.addDays(-1).addSecs(1));
  }

  void systemClockTimerFires() {
    SystemClock clock;
    bool fired = false;
    auto timer = clock.createTimer([&] { fired = true; });
    timer->start(5);
    QTRY_VERIFY_WITH_TIMEOUT(fired, 2000);
    QVERIFY(!timer->isActive());
  }
};

QTEST_MAIN(ClockTest)
#include "tst_clock.moc"
