#include "core/utils/first_frame_probe.h"

#include <QWidget>
#include <QtTest>

using namespace tamvi;

// Start-up work deferred past the first frame: it must still run, once, and only after the
// window has been painted.
class FirstFrameTest : public QObject {
  Q_OBJECT

 private slots:
  void workRunsOnceAfterTheFirstPaint() {
    int runs = 0;
    bool paintedBefore = false;
    struct Window : QWidget {
      bool painted = false;
      void paintEvent(QPaintEvent*) override { painted = true; }
    } window;
    runAfterFirstFrame([&] {
      ++runs;
      paintedBefore = window.painted;
    });
    QCoreApplication::processEvents();
    QCOMPARE(runs, 0);  // nothing painted yet
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(runs, 1);
    QVERIFY(paintedBefore);
    window.repaint();
    window.update();
    QTest::qWait(50);
    QCOMPARE(runs, 1);
  }
};

QTEST_MAIN(FirstFrameTest)
#include "tst_first_frame.moc"
