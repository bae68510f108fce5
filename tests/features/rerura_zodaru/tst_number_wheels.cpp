/*
 * Spins three number wheels on a manual clock and checks where they land, when they beep and when
 * their badges show. Starts and stops go through the engine, which passes them to the wheels; the
 * tests then step time to just before and just after each event. The timings count from a wheel's
 * own start and its 16 ms ticks.
 */
#include "support/rerura_screen_fixture.h"

#include "core/services/audio/audio_controller.h"
#include "features/rerura_zodaru/presentation/widgets/number_wheels.h"

#include <cmath>

using namespace tamvi;
using namespace tamvi::rerura;
using namespace tamvi::test;

namespace {

constexpr double kTurn = 2 * M_PI;
double turns(double radians) { return radians / kTurn; }
// Rounding down keeps the result in [0, 1) for negative angles too: -0.7 turns gives 0.3. The
// second wheel needs this because it turns backwards.
double frac(double x) { return x - std::floor(x); }

struct Wheels : ReruraScreenFixture {
  Wheels() {
    page = host();
    first = new FirstWheelSpin(container(), page);
    second = new SecondWheelSpin(container(), page);
    third = new ThirdWheelSpin(container(), page);
    for (WheelSpin* w : {first, second, third}) {
      w->setScreenSize(1600, 900);
      w->resize(w->wantedSize());
      w->show();
    }
    clock().advance(100);  // the first resting angle
  }
  QStringList beeps() const { return taps().filter("wheel_beep"); }
  QWidget* page;
  WheelSpin* first;
  WheelSpin* second;
  WheelSpin* third;
};

}  // namespace

class NumberWheelsTest : public QObject {
  Q_OBJECT

 private slots:
  void eachWheelLandsOnItsDigitWithinTwoTurnsAndBeepsOnTime_data() {
    QTest::addColumn<int>("wheel");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("landingMs");
    QTest::newRow("first, 3") << 1 << 3 << 3300;
    QTest::newRow("second, 3") << 2 << 3 << 3700;
    QTest::newRow("third, 0") << 3 << 0 << 3700;
    QTest::newRow("second, 9") << 2 << 9 << 3700;
  }
  void eachWheelLandsOnItsDigitWithinTwoTurnsAndBeepsOnTime() {
    QFETCH(int, wheel);
    QFETCH(int, index);
    QFETCH(int, landingMs);
    Wheels f;
    WheelSpin* w = wheel == 1 ? f.first : (wheel == 2 ? f.second : f.third);
    // Music must be playing for the check at the end that only the third wheel's landing stops it.
    // The log is then cleared so that it holds only what the spin causes.
    f.container().read(audioControllerProvider).playSpinMusic("assets/sound/x.mpeg", true);
    f.audio.clear();
    f.engine().firstStart();
    f.engine().secondStart();
    f.engine().thirdStart();
    QVERIFY(w->isSpinning());
    QVERIFY(!w->showsBadge());
    f.clock().advance(500);
    QCOMPARE(w->spinPhase(), 0);
    if (wheel == 1) f.engine().firstStop(index);
    if (wheel == 2) f.engine().secondStop(index);
    if (wheel == 3) f.engine().thirdStop(index);
    QCOMPARE(w->spinPhase(), 0);  // the landing begins at the next tick
    f.clock().advance(12);        // the free spin ticks every 16 ms from its start: at 512
    QCOMPARE(w->spinPhase(), 1);
    const double travel = turns(w->landingTo() - w->landingFrom());
    QVERIFY(std::abs(travel) > 1.0 && std::abs(travel) <= 2.0 + 1e-9);
    QCOMPARE(travel > 0, wheel != 2);  // the second wheel turns the other way
    // The second test covers rounding just below a full turn: for digit 0 the fraction may come
    // out near 1 instead of 0.
    QVERIFY(std::abs(frac(turns(w->landingTo())) - index / 10.0) < 1e-9 ||
            std::abs(frac(turns(w->landingTo())) - index / 10.0) > 1 - 1e-9);
    // The beep is due 150 ms after the landing ends, so for the first wheel nothing may sound at
    // 3449 ms and the next millisecond brings beep and badge together.
    f.clock().advance(landingMs + 150 - 1);
    QVERIFY(f.beeps().isEmpty());
    QVERIFY(!w->showsBadge());
    f.clock().advance(1);
    QCOMPARE(f.beeps().size(), 1);
    QVERIFY(w->showsBadge());
    QVERIFY(!w->isSpinning());
    QCOMPARE(f.audio.calls("music stop").isEmpty(), wheel != 3);
  }

  void aStopBeforeTheStartIsForgotten() {
    Wheels f;
    f.engine().firstStop(4);
    f.engine().firstStart();
    // 5000 ms is longer than a full landing, so a remembered stop would have ended the spin by
    // now.
    f.clock().advance(5000);
    QVERIFY(f.first->isSpinning());
    QCOMPARE(f.first->spinPhase(), 0);
  }

  void aNewStopIndexWhileIdleJumpsWithoutBeep() {
    Wheels f;
    f.first->setStopIndex(6);  // as the screen passes a new result's stops
    // Moves no time, but lets work that is already due run.
    f.clock().advance(0);
    QVERIFY(f.first->showsBadge());
    QVERIFY(std::abs(turns(f.first->restingAngle()) - 0.6) < 1e-9);
    QVERIFY(f.beeps().isEmpty());
  }

  void aGoneWheelLeavesDoNothingSlotsAndNoBeep() {
    Wheels f;
    f.engine().firstStart();
    f.clock().advance(100);
    f.engine().firstStop(2);
    f.clock().advance(3400);  // landed, the beep 150 ms away
    // The landing begins at the 112 ms tick and ends at 3412, so the beep is due at 3562; the
    // wheel is deleted at 3500, while that beep is still pending.
    delete f.first;
    f.clock().advance(500);
    QVERIFY(f.beeps().isEmpty());
    f.engine().firstStart();  // reaches a do-nothing slot
    f.engine().firstStop(1);
    // The engine still records the stop in its state when no wheel is there to receive it.
    QCOMPARE(f.state().firstStopNo, 1);
  }
};

QTEST_MAIN(NumberWheelsTest)
#include "tst_number_wheels.moc"
