#include "core/utils/manual_clock.h"
#include "core/widgets/dotted_circular_progress_indicator.h"

#include <QPainter>
#include <QtTest>

using namespace tamvi;

namespace {

QImage paintRing(double value, int dotCount = 8) {
  QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  DottedCircularPainter(Qt::white, dotCount, value).paint(p, QRectF(12, 12, 24, 24));
  return image;
}

int alphaAt(const QImage& image, QPointF at) { return qAlpha(image.pixel(at.toPoint())); }

}  // namespace

class DottedCircularProgressIndicatorTest final : public QObject {
  Q_OBJECT

 private slots:
  void dotsSitOnTheEdgeCircleAndFadeFromFirstToLast() {
    const QRectF square(12, 12, 24, 24);
    const DottedCircularPainter ring(Qt::white, 8, 0.0);
    QCOMPARE(DottedCircularPainter::dotRadius(square), 2.0);
    QCOMPARE(ring.dotCentre(square, 0), QPointF(36, 24));           // angle 0: the right edge
    QCOMPARE(ring.dotCentre(square, 2).toPoint(), QPoint(24, 36));  // a quarter turn: below
    QCOMPARE(ring.dotOpacity(0), 0.2);                              // 1/8, raised to the floor
    QCOMPARE(ring.dotOpacity(3), 0.5);
    QCOMPARE(ring.dotOpacity(7), 1.0);

    const QImage image = paintRing(0.0);
    QVERIFY(alphaAt(image, ring.dotCentre(square, 7)) > 240);
    QVERIFY(qAbs(alphaAt(image, ring.dotCentre(square, 0)) - 51) < 8);
    QCOMPARE(alphaAt(image, QPointF(24, 24)), 0);  // the middle is empty
  }

  // The ring turns clockwise on screen; the brightest dot is the one furthest along the turn
  // and the faintest trails right behind it.
  void theBrightestDotLeadsTheTurn() {
    const QRectF square(12, 12, 24, 24);
    const DottedCircularPainter now(Qt::white, 8, 0.0);
    const DottedCircularPainter later(Qt::white, 8, 1.0 / 16);
    const auto angleOf = [](QPointF p) { return std::atan2(p.y() - 24, p.x() - 24); };
    const double step = 2 * std::numbers::pi / 8;
    // Dot 7 moves from 7/8 of a turn towards dot 0's start; dot 0 follows behind it.
    QVERIFY(angleOf(later.dotCentre(square, 7)) - angleOf(now.dotCentre(square, 7)) > 0);
    QCOMPARE(std::remainder(angleOf(now.dotCentre(square, 0)) - angleOf(now.dotCentre(square, 7)),
                            2 * std::numbers::pi),
             step);
  }

  void dotCountSetsTheNumberOfDots() {
    const QRectF square(12, 12, 24, 24);
    const DottedCircularPainter four(Qt::white, 4, 0.0);
    QCOMPARE(four.dotCentre(square, 1).toPoint(), QPoint(24, 36));
    QCOMPARE(four.dotOpacity(0), 0.25);
    const QImage image = paintRing(0.0, 4);
    QCOMPARE(alphaAt(image, QPointF(12, 24)) > 0, true);  // dot 2, at half a turn
    QCOMPARE(alphaAt(image, QPointF(15.5, 15.5)), 0);     // where dot 5 of 8 would be
  }

  void turnsOnceASecondOnItsClock() {
    ManualClock clock;
    clock.advance(777);  // it counts from its creation
    DottedCircularProgressIndicator loader(clock, 12, Qt::white, 8);
    QCOMPARE(loader.size(), QSize(28, 28));  // the 24 square and room for the dots
    QCOMPARE(loader.square(), QRectF(2, 2, 24, 24));
    QCOMPARE(loader.value(), 0.0);
    clock.advance(250);
    QCOMPARE(loader.value(), 0.25);
    clock.advance(750);
    QCOMPARE(loader.value(), 0.0);
    clock.advance(3500);
    QCOMPARE(loader.value(), 0.5);
    // Its ticker runs only while it shows.
    QCOMPARE(clock.pendingTimers(), 0);
    loader.show();
    QVERIFY(clock.pendingTimers() > 0);
    loader.hide();
    QCOMPARE(clock.pendingTimers(), 0);
  }
};

QTEST_MAIN(DottedCircularProgressIndicatorTest)
#include "tst_dotted_circular_progress_indicator.moc"
