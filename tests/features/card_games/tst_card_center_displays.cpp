/*
 * Checks what the hub of the card wheel shows and how it moves. The painter's functions are called
 * directly with a style and a time in milliseconds, so choice of display, scales and strip
 * positions are tested as plain values, and drawing is probed in images. The widget tests put a
 * hub on a canvas with a manual clock and feed it successive inputs. There the order counts: going
 * from rest to spinning starts a new shuffle, and going back to rest starts the final animation.
 */
#include "card_ui_fixture.h"
#include "support/paint_recorder.h"

#include "core/assets/fonts.h"
#include "features/card_games/presentation/card_center_displays.h"
#include "features/quorlo_joker/presentation/quorlo_joker_styles.h"
#include "features/zodir_idiz_12/presentation/ruror12_styles.h"

#include <QPainter>
#include <QtTest>

using namespace tamvi;
using namespace tamvi::test;
using namespace tamvi::cards;
using HubDisplay = CenterResultPainter::Display;

namespace {

const CenterDisplayStyle& R = ruror12::cardStyles().centerDisplay;

// The multiplier is empty by default, which stands for a draw without one; the tests that need a
// multiplier picture pass it in.
CenterInput input(bool spinning, bool outerDone, QString multiplier = {}) {
  CenterInput in;
  in.size = 408.24;
  in.isSpinning = spinning;
  in.outerRingDone = outerDone;
  in.rankImage = QStringLiteral("assets/ruror_12/lucky_multipl/j.png");
  in.suitImage = QStringLiteral("assets/ruror_12/lucky_symbol/heart_icon.png");
  in.multiplierImage = multiplier;
  return in;
}

struct Hub {
  Hub() {
    canvas = makeCanvas();
    hub = new CenterResult(clock, R, canvas);
    // The hub is much smaller than the canvas, so the check that its paints stay inside its
    // geometry can really fail.
    hub->setGeometry(700, 300, 200, 200);
    canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(canvas));
  }
  // Runs before the members are destroyed, so the hub goes with its canvas while the clock it was
  // given still exists.
  ~Hub() { delete canvas; }
  ManualClock clock;
  QWidget* canvas;
  CenterResult* hub;
};

}  // namespace

class CardCenterDisplaysTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { loadFonts(); }

  void theDisplayFollowsTheSpin_data() {
    QTest::addColumn<bool>("spinning");
    QTest::addColumn<bool>("outerDone");
    QTest::addColumn<int>("display");
    QTest::newRow("at rest") << false << false << int(HubDisplay::finalResult);
    // isSpinning decides first; outerRingDone matters just during a spin. A flag left over from
    // the last spin must not bring the large multiplier back.
    QTest::newRow("at rest, outer flag left set") << false << true << int(HubDisplay::finalResult);
    QTest::newRow("both turning") << true << false << int(HubDisplay::sliding);
    QTest::newRow("outer stopped") << true << true << int(HubDisplay::largeMultiplier);
  }
  void theDisplayFollowsTheSpin() {
    QFETCH(bool, spinning);
    QFETCH(bool, outerDone);
    QFETCH(int, display);
    QCOMPARE(int(CenterResultPainter::choose(input(spinning, outerDone))), display);
  }

  void theFinalResultOvershootsAndSettles() {
    double peak = 0;
    for (int ms = 0; ms <= 500; ms += 5)
      peak = std::max(peak, CenterResultPainter::finalScale(R, ms));
    // The scale goes from 0.3 past its goal to about 1.15 and ends at 1 after 500 ms. Sampling in
    // steps of 5 ms can miss the exact top, hence the wide tolerance.
    QVERIFY(qAbs(peak - 1.15) < 0.01);
    QVERIFY(qAbs(CenterResultPainter::finalScale(R, 0) - 0.3) < 1e-9);
    QCOMPARE(CenterResultPainter::finalScale(R, 500), 1.0);
    // Adding 0.15 tests for a start at -0.15; the slide then ends at 0 together with the scale.
    QVERIFY(qAbs(CenterResultPainter::finalSlide(R, 0) + 0.15) < 1e-9);
    QCOMPARE(CenterResultPainter::finalSlide(R, 500), 0.0);
    QVERIFY(qAbs(CenterResultPainter::largeScale(R, 0) - 0.4) < 1e-9);
    double largePeak = 0;
    for (int ms = 0; ms <= 350; ms += 5) {
      largePeak = std::max(largePeak, CenterResultPainter::largeScale(R, ms));
    }
    QVERIFY(largePeak > 1.0);
  }

  // Nine pictures: the strip is 1.35 x size long, moves a quarter of it each second, and about
  // two pictures show at a time.
  void theStripRunsRightToLeftWithoutASeam() {
    // In numbers: w = 60 and L = 540, so the strip moves 135 px per second and is back at its
    // start after 4 seconds.
    const double size = 400, w = 0.15 * size, L = 9 * w;
    const auto at0 = CenterResultPainter::slidePositions(R, size, 9, 0);
    const auto at1 = CenterResultPainter::slidePositions(R, size, 9, 1000);
    QVERIFY(at0[0] && qAbs(*at0[0]) < 1e-9);
    QVERIFY(at0[1] && qAbs(*at0[1] - w) < 1e-9);
    // After a second the second of two neighbours stands L/4 further left.
    for (int i = 0; i < 9; ++i) {
      // A picture has no position at some moments; those missing at either time are skipped, as
      // there is no distance to compare.
      if (at0[i] && at1[i]) QVERIFY(qAbs((*at0[i] - *at1[i]) - L / 4) < 1e-6);
    }
    // One full loop in steps of 37 ms, which do not divide it evenly, so the samples fall at
    // varied offsets, including around the wrap.
    for (int ms = 0; ms < 4000; ms += 37) {
      const auto xs = CenterResultPainter::slidePositions(R, size, 9, ms);
      int visible = 0;
      // Counts pictures that overlap the window from 0 to 0.28 * 400 = 112 px: left edge before
      // its end, right edge past its start. Fewer than two would mean a gap at the seam.
      for (const auto& x : xs) visible += x && *x<0.28 * size&& * x + w> 0;
      QVERIFY2(visible >= 2 && visible <= 4, qPrintable(QString::number(ms)));
    }
    const auto wrapped = CenterResultPainter::slidePositions(R, size, 9, 4000);
    for (int i = 0; i < 9; ++i) QCOMPARE(wrapped[i].has_value(), at0[i].has_value());
  }

  void eachSpinShufflesAnewAndARebuildKeepsTheOrder() {
    Hub h;
    // Fixed seeds make both orders repeatable, so the final comparison does not depend on luck.
    h.hub->setRandom(QRandomGenerator(7));
    h.hub->setInput(input(true, false));
    const QStringList first = h.hub->shuffled();
    // Compared as sets because the order is random: the shuffle may neither drop a picture nor
    // bring in a foreign one.
    QCOMPARE(QSet<QString>(first.begin(), first.end()),
             QSet<QString>(R.slidingPictures.begin(), R.slidingPictures.end()));
    CenterInput again = input(true, false);
    again.yOffset = 1;  // another rebuild of the wheel during the same spin
    h.hub->setInput(again);
    QCOMPARE(h.hub->shuffled(), first);
    // The spin has to end before a new one can begin. Without these two inputs the last one would
    // count as another rebuild and keep the old order.
    h.hub->setInput(input(true, true));
    h.hub->setInput(input(false, false));
    h.hub->setRandom(QRandomGenerator(8));
    h.hub->setInput(input(true, false));
    QVERIFY(h.hub->shuffled() != first);
  }

  // The hub paints only while an animation runs; at rest it is quiet.
  void theHubIsQuietAtRest() {
    Hub h;
    PaintRecorder paints(h.canvas);
    h.hub->setInput(input(false, false, "assets/ruror_12/lucky_multipl/3x.png"));
    paints.run(h.clock, 1000);
    QVERIFY(paints.count() >= 1);  // the new input, without a pop-in: it was at rest already
    paints.clear();
    paints.run(h.clock, 1000);
    QCOMPARE(paints.count(), 0);
    h.hub->setInput(input(true, false));
    paints.run(h.clock, 1000);
    QVERIFY(paints.frames() > 30);  // the strip runs
    QVERIFY(h.hub->geometry().contains(paints.region().boundingRect()));
    // The clock stands still between these two inputs, so the final result starts its animation at
    // once. The 600 ms that follow outlast its 500 ms.
    h.hub->setInput(input(true, true, "assets/ruror_12/lucky_multipl/3x.png"));
    h.hub->setInput(input(false, false, "assets/ruror_12/lucky_multipl/3x.png"));
    paints.run(h.clock, 600);
    QVERIFY(!h.hub->isAnimating());
    paints.clear();
    paints.run(h.clock, 1000);
    QCOMPARE(paints.count(), 0);
  }

  // Without a multiplier the twelve-card game's displays leave it out; the large stage is empty.
  void noMultiplierDrawsNone() {
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter p(&image);
      // At 1000 ms the pop-in, which the scale test follows for 350 ms, is over, so an empty image
      // means nothing was drawn, not that it was still small.
      CenterResultPainter::paint(p, image.rect(), R, input(true, true), HubDisplay::largeMultiplier,
                                 1000, {});
    }
    bool any = false;
    for (int y = 0; y < 400 && !any; y += 2) {
      for (int x = 0; x < 400 && !any; x += 2) any = qAlpha(image.pixel(x, y)) > 0;
    }
    QVERIFY(!any);
    image.fill(Qt::transparent);
    {
      QPainter p(&image);
      CenterResultPainter::paint(p, image.rect(), R, input(false, false), HubDisplay::finalResult,
                                 1000, {});
    }
    // Rank and suit drawn, centred.
    int drawn = 0;
    // The area is 160 x 100 around the image centre (200, 200), so pictures drawn off-centre would
    // miss most of it.
    for (int y = 150; y < 250; ++y) {
      for (int x = 120; x < 280; ++x) drawn += qAlpha(image.pixel(x, y)) > 0;
    }
    QVERIFY2(drawn > 500, qPrintable(QString::number(drawn)));
  }

  void theBackgroundSitsYOffsetLower() {
    const CenterDisplayStyle& q = quorlo::cardStyles().centerDisplay;
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter p(&image);
      BlueWheelBg::paint(p, image.rect(), q, 400, 60);
    }
    // A square of 152 centred 60 lower: its top edge near y 184, nothing above 180.
    QCOMPARE(qAlpha(image.pixel(200, 175)), 0);
    // y 260 is the middle of the lowered square. Without the offset it would span 124 to 276 and
    // cover the probe at 175, so that probe is the one that proves the shift.
    QVERIFY(qAlpha(image.pixel(200, 260)) > 0);
  }
};

QTEST_MAIN(CardCenterDisplaysTest)
#include "tst_card_center_displays.moc"
