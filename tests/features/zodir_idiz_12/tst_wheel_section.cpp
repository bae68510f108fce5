/*
 * Runs the wheel panel against a harness whose clock moves only when a test advances it, so stops
 * can be checked to the millisecond. A spin event goes in through the engine, the panel turns its
 * rings as the clock advances, and the inner ring's stop ends the round with the result, popup and
 * sound. Whether the panel is built before or after an event matters: it animates events it sees
 * arrive, and otherwise rests on what is already known. The later tests paint the rings into
 * images and probe single pixels, using the same 30-degree sectors as the wheel arithmetic.
 */
#include "support/ruror12_harness.h"
#include "support/wheel_panel.h"

#include "features/zodir_idiz_12/presentation/widgets/ruror12_test_wheel_section.h"
#include "features/zodir_idiz_12/presentation/widgets/ruror12_wheel_math.h"
#include "features/zodir_idiz_12/presentation/widgets/ruror12_wheel_painters.h"

#include <QJsonDocument>
#include <QPainter>
#include <QTest>
#include <QtMath>

using namespace tamvi;
using namespace tamvi::ruror12;
using tamvi::test::Ruror12Harness;

namespace {

struct Panel : test::WheelPanel<Ruror12TestWheelSection, Ruror12Harness> {
  explicit Panel(Ruror12Harness& h) : WheelPanel(h) {
    h.clock.advance(0);  // the symbols are cut after the first frame
  }
};

// Publishes a draw-phase spin event for `gameId` (1 JH ... 12 KC).
void spin(Ruror12Harness& h, int gameId, std::optional<int> multiplier = std::nullopt) {
  h.engine().setTimer(18, 2);
  // The multiplier is passed as a list index and not as the factor: 2 means 4X. Leaving it out
  // makes the panel report -1.
  h.engine().rotateWheel(gameId, multiplier);
}

// Reads a pixel by radius and angle from the image's centre. Image y grows downwards, so 0 degrees
// points right, angles run clockwise and -90 is the top. In a 307-pixel image, radius 127 at -80
// degrees gives about (175.6, 28.4), which rounds to (176, 28).
QColor pixelAt(const QImage& image, double r, double deg) {
  const double a = qDegreesToRadians(deg);
  return image.pixelColor(
      QPointF(image.width() / 2.0 + r * std::cos(a), image.height() / 2.0 + r * std::sin(a))
          .toPoint());
}

}  // namespace

class WheelSectionTest final : public QObject {
  Q_OBJECT

 private slots:
  void ringsStopOneAfterTheOtherOnTheDrawnCard();
  void aCorrectionDuringTheSpinEndsOnTheCorrectedCard();
  void theSameEventOrAnEarlierOneStartsNothing();
  void theInnerStopCompletesTheRound();
  void leavingDuringTheSpinCompletesNothing();
  void ringPicturesAreTurnedNotRedrawn();
  void thePanelRestsOnTheLatestRound();
  void ringPaintersProbe_data();
  void ringPaintersProbe();
  void fallbackLettersAreCreamOnRed();
  void aPanelWithoutSizeLaysOutWithoutDividingByZero();
};

void WheelSectionTest::ringsStopOneAfterTheOtherOnTheDrawnCard() {
  Ruror12Harness h;
  Panel panel(h);
  spin(h, 1, 3);  // JH: sector 4
  QVERIFY(panel.section.isSpinning());
  // Stopping one millisecond short and then stepping over the limit pins the outer ring's duration
  // exactly, not just roughly.
  h.clock.advance(wheel::kOuterMs - 1);
  QVERIFY(!panel.section.outerRingDone());
  h.clock.advance(1);
  QVERIFY(panel.section.outerRingDone());
  QCOMPARE(wheel::sectorAt(panel.section.outerAngle()), 4);
  QVERIFY(panel.section.isSpinning());
  // Both rings start together, so only the difference between the two durations is left to wait.
  h.clock.advance(wheel::kInnerMs - wheel::kOuterMs);
  QVERIFY(!panel.section.isSpinning());
  QCOMPARE(wheel::sectorAt(panel.section.innerAngle()), 4);
  QCOMPARE(panel.section.rankIndex(), 1);  // J
  QCOMPARE(panel.section.suitIndex(), 0);  // hearts
  QCOMPARE(panel.section.multiplierIndex(), 3);
  // The next spin goes on from there, each ring its own way.
  const double outer = panel.section.outerAngle(), inner = panel.section.innerAngle();
  spin(h, 12);  // KC: sector 11
  // A short step catches both rings in motion, before either could have reached its new card.
  h.clock.advance(100);
  QVERIFY(panel.section.outerAngle() > outer);
  QVERIFY(panel.section.innerAngle() < inner);
  h.clock.advance(wheel::kInnerMs);
  QCOMPARE(wheel::sectorAt(panel.section.outerAngle()), 11);
  QCOMPARE(wheel::sectorAt(panel.section.innerAngle()), 11);
  QCOMPARE(panel.section.multiplierIndex(), -1);
}

void WheelSectionTest::aCorrectionDuringTheSpinEndsOnTheCorrectedCard() {
  Ruror12Harness h;
  Panel panel(h);
  spin(h, 1);  // JH
  double outer = panel.section.outerAngle(), inner = panel.section.innerAngle();
  h.clock.advance(3000);
  spin(h, 12, 2);  // corrected to KC with 4X
  QVERIFY(panel.section.isSpinning());
  // 700 steps of 16 ms cover 11200 ms, enough for the corrected spin to end. Comparing every frame
  // with the one before it catches a brief backward jump that the end angles alone would hide; the
  // 1e-9 only absorbs rounding.
  for (int step = 0; step < 700; ++step) {
    h.clock.advance(16);
    QVERIFY2(panel.section.outerAngle() >= outer - 1e-9, "outer ring turned back");
    QVERIFY2(panel.section.innerAngle() <= inner + 1e-9, "inner ring turned back");
    outer = panel.section.outerAngle();
    inner = panel.section.innerAngle();
  }
  QVERIFY(!panel.section.isSpinning());
  QCOMPARE(wheel::sectorAt(panel.section.outerAngle()), 11);
  QCOMPARE(wheel::sectorAt(panel.section.innerAngle()), 11);
  QCOMPARE(panel.section.multiplierIndex(), 2);

  // A correction after the outer ring has stopped moves it on again.
  spin(h, 1);
  h.clock.advance(8000);
  QVERIFY(panel.section.outerRingDone());
  spin(h, 5);  // QH: sector 0
  QVERIFY(!panel.section.outerRingDone());
  // The inner ring is still turning when this correction arrives, so both rings must settle within
  // these 2000 ms, 10000 ms after the spin began.
  h.clock.advance(2000);
  QVERIFY(!panel.section.isSpinning());
  QCOMPARE(wheel::sectorAt(panel.section.outerAngle()), 0);
  QCOMPARE(wheel::sectorAt(panel.section.innerAngle()), 0);
}

void WheelSectionTest::theSameEventOrAnEarlierOneStartsNothing() {
  Ruror12Harness h;
  spin(h, 1);
  // The event already exists when the panel is built, so the panel has to take it as seen instead
  // of playing it late.
  Panel panel(h);  // opened during a draw: it did not see the spin begin
  QVERIFY(!panel.section.isSpinning());
  h.engine().setTimer(17, 2);  // an unrelated change keeps the same event
  QVERIFY(!panel.section.isSpinning());
}

void WheelSectionTest::theInnerStopCompletesTheRound() {
  Ruror12Harness h;
  // The win written as 100.0: the popup shows it so, not as 100.
  h.scriptResultsText(R"({"success":true,"win_amount":100.0,"result_16":[)" +
                      QJsonDocument(Ruror12Harness::row(1, 1, 3)).toJson(QJsonDocument::Compact) +
                      "]}");
  Panel panel(h);
  QStringList popups;
  panel.section.showWinPopup = [&popups](const cards::CardNumber& amount) {
    popups << cards::plainNumberText(amount);
  };
  QVERIFY(h.drawAsServed());
  QVERIFY(panel.section.isSpinning());
  // Clearing the log after the spin has begun means a win sound found later can only come from the
  // inner ring's stop.
  h.audio.clear();
  h.clock.advance(wheel::kInnerMs - 1);
  QVERIFY(!h.state().resultShowTime);
  QVERIFY(popups.isEmpty());
  h.clock.advance(1);
  QVERIFY(h.state().resultShowTime);
  QCOMPARE(popups, QStringList{"100.0"});
  QVERIFY(!h.audio.calls().filter("winaudio").isEmpty());
}

void WheelSectionTest::leavingDuringTheSpinCompletesNothing() {
  Ruror12Harness h;
  {
    // The inner scope destroys the panel 4000 ms into the spin while the harness lives on. The
    // clock then runs well past the normal end, so a callback left behind by the panel would show
    // up as a completed round or a win sound.
    Panel panel(h);
    spin(h, 1);
    h.clock.advance(4000);
  }
  h.audio.clear();
  h.clock.advance(10000);
  QVERIFY(!h.state().resultShowTime);
  QVERIFY(h.audio.calls().filter("winaudio").isEmpty());
}

void WheelSectionTest::ringPicturesAreTurnedNotRedrawn() {
  Ruror12Harness h;
  Panel panel(h);
  QImage frame(panel.section.size(), QImage::Format_ARGB32_Premultiplied);
  // The first render makes sure the ring pictures exist before the count is taken; otherwise their
  // first painting would be counted as a redraw.
  panel.section.render(&frame);
  const int before = panel.section.ringPaintCount();
  spin(h, 3);
  for (int i = 0; i < 20; ++i) {
    h.clock.advance(200);
    panel.section.render(&frame);
  }
  QCOMPARE(panel.section.ringPaintCount(), before);
}

void WheelSectionTest::thePanelRestsOnTheLatestRound() {
  Ruror12Harness h;
  h.scriptResults(QJsonArray{Ruror12Harness::row(1, 11, 5)});  // KD: sector 2, 5X
  // The results are loaded before the panel exists, so it must take its angles from them directly,
  // with no spin. Here the row holds the factor itself: 5X is index 5 - 2 = 3.
  h.results().fetchResult("101", "2026-01-01");
  QVERIFY(h.resultsSettled());
  Panel panel(h);
  QCOMPARE(wheel::sectorAt(panel.section.outerAngle()), 2);
  QCOMPARE(wheel::sectorAt(panel.section.innerAngle()), 2);
  QCOMPARE(panel.section.multiplierIndex(), 3);
}

void WheelSectionTest::ringPaintersProbe_data() {
  QTest::addColumn<bool>("outer");
  QTest::addColumn<int>("sector");
  QTest::addColumn<bool>("bright");
  QTest::newRow("outer 0 dark red") << true << 0 << false;
  QTest::newRow("outer 1 bright red") << true << 1 << true;
  QTest::newRow("outer 3 bright red") << true << 3 << true;
  QTest::newRow("inner 0 orange gold") << false << 0 << false;
  QTest::newRow("inner 1 light gold") << false << 1 << true;
  QTest::newRow("inner 4 orange gold") << false << 4 << false;
}

void WheelSectionTest::ringPaintersProbe() {
  QFETCH(bool, outer);
  QFETCH(int, sector);
  QFETCH(bool, bright);
  QImage image(307, 307, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    if (outer) {
      ring_painter::paintOuter(p, QRectF(0, 0, 307, 307), nullptr);
    } else {
      ring_painter::paintInner(p, QRectF(0, 0, 307, 307), nullptr);
    }
  }
  // Beside the sector's symbol, off its centre line.
  const double deg = sector * 30.0 - 90.0 + 10.0;
  const QColor c = pixelAt(image, outer ? 127 : 88, deg);
  if (outer) {
    QVERIFY2(c.red() > 140 && c.green() < 10, qPrintable(c.name()));
    // The first check accepts either shade of red, and this one tells them apart: red above 192 is
    // the bright shade.
    QCOMPARE(c.red() > 0xC0, bright);
  } else {
    QVERIFY2(c.red() > 240 && c.blue() < 60, qPrintable(c.name()));
    QCOMPARE(c.green() > 195, bright);
  }
  // Inside the centre and beyond the rim nothing is painted.
  QCOMPARE(image.pixelColor(153, 153).alpha(), 0);
  QCOMPARE(image.pixelColor(2, 2).alpha(), 0);
}

void WheelSectionTest::fallbackLettersAreCreamOnRed() {
  QImage image(307, 307, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    // With no symbols passed, the painter falls back to drawing letters. The selector is painted
    // afterwards, so this also shows that it does not cover the letter.
    ring_painter::paintOuter(p, QRectF(0, 0, 307, 307), nullptr);
    ring_painter::paintSelector(p, QRectF(0, 0, 307, 307));
  }
  // The Q of sector 0 stands straight up, inside the pointer's outline.
  int cream = 0;
  // The box spans radii of roughly 113 to 145 above the centre and is 25 pixels wide, 800 pixels
  // in all. More than 40 cream ones are enough to prove a letter without depending on the font's
  // exact shape.
  for (int y = 153 - 145; y < 153 - 113; ++y) {
    for (int x = 153 - 12; x <= 153 + 12; ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 240 && c.green() > 225 && c.blue() > 170) ++cream;
    }
  }
  QVERIFY2(cream > 40, qPrintable(QString::number(cream)));
  // The pointer's gold runs along the rim above sector 0, not above sector 2.
  const QColor rim = pixelAt(image, 153, -90);
  QVERIFY2(rim.red() > 200 && rim.green() > 150, qPrintable(rim.name()));
  // Sector 2 is centred at 2 * 30 - 90 = -30 degrees.
  const QColor away = pixelAt(image, 152, -30);
  QVERIFY2(away.green() < 150, qPrintable(away.name()));
}

void WheelSectionTest::aPanelWithoutSizeLaysOutWithoutDividingByZero() {
  Ruror12Harness h;
  Ruror12TestWheelSection section(h.container);
  section.setCanvas(QSizeF(0, 0));
  section.resize(0, 0);
  // The image keeps one pixel because a painter cannot draw on an empty one. Rendering runs the
  // paint code at zero size too, and a division by that size would leave an infinity or NaN in the
  // rectangles checked below.
  QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
  section.render(&image);
  for (double v : {section.ringRect().width(), section.ringRect().x(), section.wheelRect().y()}) {
    QVERIFY(std::isfinite(v));
  }
}

QTEST_MAIN(WheelSectionTest)
#include "tst_wheel_section.moc"
