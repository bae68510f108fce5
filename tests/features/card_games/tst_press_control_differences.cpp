#include "support/paint_recorder.h"

#include "core/utils/manual_clock.h"
#include "core/widgets/press_control.h"
#include "features/quorlo_joker/presentation/quorlo_joker_styles.h"
#include "features/rerura_zodaru/presentation/widgets/rerura_zodaru_bottom.h"
#include "features/zodir_idiz_12/presentation/ruror12_styles.h"

#include <QSignalSpy>
#include <QtTest>

using namespace tamvi;
using namespace tamvi::test;

Q_DECLARE_METATYPE(tamvi::PressStyle)

namespace {

// One control alone in a shown window, in virtual time.
struct Control {
  explicit Control(const PressStyle& style) : control(clock, style, &window) {
    control.setGeometry(20, 20, 100, 60);
    window.resize(140, 100);
    window.show();
  }
  void enter() {
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), control.mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(&control, &event);
  }
  void leave() {
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(&control, &event);
  }
  // Qt's test moves go through the window, so the held control gets them as the pointer's.
  void moveTo(QPoint at) { QTest::mouseMove(&control, at); }
  void press() { QTest::mousePress(&control, Qt::LeftButton, {}, centre()); }
  void release(QPoint at) { QTest::mouseRelease(&control, Qt::LeftButton, {}, at); }
  void tap() { QTest::mouseClick(&control, Qt::LeftButton, {}, centre()); }
  QPoint centre() const { return control.rect().center(); }
  QPoint outside() const { return {-30, -30}; }

  ManualClock clock;
  QWidget window;
  PressControl control;
};

}  // namespace

// Every game's press controls as rows: what each grows to, how long it takes and on which curve,
// whether dragging off cancels, and its repeat guard. A change to the shared control, or to one
// game's settings, that erases a difference fails its row here.
class PressControlDifferencesTest final : public QObject {
  Q_OBJECT

  static void rows() {
    QTest::addColumn<PressStyle>("style");
    QTest::addColumn<double>("hover");     // the scale under the pointer
    QTest::addColumn<double>("pressed");   // while held
    QTest::addColumn<double>("selected");  // while selected
    QTest::addColumn<int>("ms");           // one change of scale
    QTest::addColumn<double>("halfway");   // at half of it, from 1 to the pressed scale
    QTest::addColumn<bool>("cancels");     // dragging off while held cancels the press
    QTest::addColumn<int>("guardMs");      // a tap this soon after the last one is dropped
    const rerura::BottomStyle& rz = rerura::kBottomStyle;
    // Linear: half the way at half the time; OutCubic: seven eighths of it.
    QTest::newRow("rerura zodaru action button")
        << rz.buttonPress << 1.05 << 0.92 << 1.0 << 80 << 0.96 << false << 10;
    QTest::newRow("rerura zodaru chip")
        << rz.chipPress << 1.1 << 0.9 << 1.1 << 100 << 0.95 << false << 0;
    QTest::newRow("rerura zodaru random pick")
        << rz.pickPress << 1.0 << 0.9 << 1.1 << 150 << 0.95 << false << 0;
    for (auto [name, styles] : {std::pair{"ruror12", &ruror12::cardStyles()},
                                std::pair{"quorlo joker", &quorlo::cardStyles()}}) {
      QTest::newRow(qPrintable(QStringLiteral("%1 chip").arg(name)))
          << styles->chips.press << 1.0 << 0.92 << 1.0 << 180 << 1 - 0.08 * 7 / 8 << true << 0;
      QTest::newRow(qPrintable(QStringLiteral("%1 action button").arg(name)))
          << styles->actionButtons.press << 1.0 << 0.9 << 1.0 << 120 << 1 - 0.1 * 7 / 8 << true
          << 0;
    }
  }

 private slots:
  void theScaleFollowsPointerHoldAndSelection_data() { rows(); }
  void theScaleFollowsPointerHoldAndSelection() {
    QFETCH(PressStyle, style);
    QFETCH(double, hover);
    QFETCH(double, pressed);
    QFETCH(double, selected);
    QFETCH(int, ms);
    QFETCH(double, halfway);
    Control c(style);
    c.press();
    c.clock.advance(ms / 2);
    QCOMPARE(c.control.pressScale(), halfway);
    c.clock.advance(ms - ms / 2 - 1);
    QVERIFY(c.control.pressScale() != pressed);
    c.clock.advance(1);
    QCOMPARE(c.control.pressScale(), pressed);
    c.release(c.outside());
    c.clock.advance(ms);
    QCOMPARE(c.control.pressScale(), 1.0);
    c.enter();
    c.clock.advance(ms);
    QCOMPARE(c.control.pressScale(), hover);
    c.leave();
    c.clock.advance(ms);
    QCOMPARE(c.control.pressScale(), 1.0);
    c.control.setSelected(true);
    c.clock.advance(ms);
    QCOMPARE(c.control.pressScale(), selected);
    c.press();  // held beats selected
    c.clock.advance(ms);
    QCOMPARE(c.control.pressScale(), pressed);
    c.release(c.outside());
    c.control.setSelected(false);
    // A disabled control does not grow under the pointer, and forgets the hover it had.
    c.enter();
    c.control.setEnabledFlag(false);
    c.clock.advance(ms);
    QCOMPARE(c.control.pressScale(), 1.0);
    c.enter();
    c.clock.advance(ms);
    QCOMPARE(c.control.pressScale(), 1.0);
  }

  void aTapNeedsAPressMadeThereWhileEnabled_data() { rows(); }
  void aTapNeedsAPressMadeThereWhileEnabled() {
    QFETCH(PressStyle, style);
    QFETCH(bool, cancels);
    Control c(style);
    QSignalSpy taps(&c.control, &PressControl::tapped);
    c.tap();
    QCOMPARE(taps.size(), 1);
    c.clock.advance(1000);
    // A release with no press before it on this control.
    c.release(c.centre());
    QCOMPARE(taps.size(), 1);
    // Pressed while disabled, released once enabled.
    c.control.setEnabledFlag(false);
    c.press();
    QVERIFY(!c.control.isPressed());
    c.control.setEnabledFlag(true);
    c.release(c.centre());
    QCOMPARE(taps.size(), 1);
    // Held, then disabled before the release.
    c.press();
    c.control.setEnabledFlag(false);
    c.release(c.centre());
    c.control.setEnabledFlag(true);
    QCOMPARE(taps.size(), 1);
    // Released off the control.
    c.press();
    c.release(c.outside());
    QCOMPARE(taps.size(), 1);
    // Dragged off and back, then released over it.
    c.press();
    c.moveTo(c.outside());
    QCOMPARE(c.control.isPressed(), !cancels);
    c.moveTo(c.centre());
    c.release(c.centre());
    QCOMPARE(taps.size(), cancels ? 1 : 2);
  }

  void aRepeatWithinTheGuardIsDropped_data() { rows(); }
  void aRepeatWithinTheGuardIsDropped() {
    QFETCH(PressStyle, style);
    QFETCH(int, guardMs);
    Control c(style);
    QSignalSpy taps(&c.control, &PressControl::tapped);
    c.tap();
    c.clock.advance(guardMs);
    c.tap();
    QCOMPARE(taps.size(), guardMs > 0 ? 1 : 2);
    c.clock.advance(1);
    c.tap();
    QCOMPARE(taps.size(), guardMs > 0 ? 2 : 3);
  }

  // The scale moves only while it changes: afterwards nothing repaints, and a change of target
  // repaints the control alone.
  void atRestTheControlPaintsNothing_data() { rows(); }
  void atRestTheControlPaintsNothing() {
    QFETCH(PressStyle, style);
    QFETCH(int, ms);
    Control c(style);
    PaintRecorder paints(&c.window);
    c.press();
    paints.run(c.clock, ms + 100);
    QVERIFY(paints.frames() > 0);
    QVERIFY2((paints.region() - c.control.geometry()).isEmpty(), qPrintable(paints.describe()));
    paints.clear();
    paints.run(c.clock, 1000);
    QCOMPARE(paints.count(), 0);
  }
};

QTEST_MAIN(PressControlDifferencesTest)
#include "tst_press_control_differences.moc"
