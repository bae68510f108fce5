#include "support/paint_recorder.h"
#include "support/rerura_game_fixture.h"

#include "core/widgets/clocked_animation.h"
#include "features/rerura_zodaru/presentation/screens/rerura_zodaru_game_view.h"
#include "features/rerura_zodaru/presentation/screens/rerura_zodaru_loading_screen.h"
#include "features/rerura_zodaru/presentation/screens/rerura_zodaru_screen.h"
#include "features/rerura_zodaru/presentation/widgets/number_wheels.h"
#include "features/rerura_zodaru/presentation/widgets/rerura_zodaru_bottom.h"

// What the Rerura Zodaru screens repaint in virtual time: at rest only what changes, during a
// spin only what moves. A full-screen repaint anywhere here costs a core on the terminal.

using namespace tamvi;
using namespace tamvi::rerura;
using namespace tamvi::test;

namespace {

struct Screen : ReruraGameFixture {
  QRegion inWindow(const QWidget* w, const QRegion& region) const {
    return region.translated(w->mapTo(navigator.get(), QPoint(0, 0)));
  }
  // The breathing borders of the action buttons that are enabled now.
  QRegion borders(ReruraZodaruGameView* game) const {
    QRegion all;
    ReruraZodaruBottom* b = game->bottom();
    for (GreenBtnWidget* button : {b->doubleUp(), b->betOrRepeat(), b->info(), b->clear()}) {
      if (button->isActive()) all += inWindow(button, button->borderRegion());
    }
    return all;
  }
};

QString outside(const PaintRecorder& paints, const QRegion& allowed) {
  const QRect extra = (paints.region() - allowed).boundingRect();
  return QStringLiteral("painted outside [%1,%2 %3x%4]:\n%5")
      .arg(extra.x())
      .arg(extra.y())
      .arg(extra.width())
      .arg(extra.height())
      .arg(paints.describe());
}

}  // namespace

class PaintRequestsTest : public QObject {
  Q_OBJECT

 private slots:
  void theLoadingScreenRepaintsOnlyItsBarAndItsBlinkingLine() {
    Screen s;
    s.server().on("GET", kReruraProfile).hold();  // the start-up sequence waits here
    ReruraZodaruScreen* screen = s.open();
    ReruraZodaruLoadingScreen* loading = screen->loading();
    PaintRecorder paints(s.navigator.get());
    paints.run(s.clock(), 2000);  // the logo grows once, over 2 s
    paints.clear();
    paints.run(s.clock(), 1000);
    const QRegion allowed = s.inWindow(loading, QRegion(loading->barRect()) + loading->blinkRect());
    QVERIFY2((paints.region() - allowed).isEmpty(), qPrintable(outside(paints, allowed)));
    QVERIFY(paints.frames() > 0);
    QVERIFY(paints.frames() <= 1000 / FrameTicker::kFrameMs + 1);
  }

  void theGameAtRestRepaintsOnlyTheCounterAndTheBreathingBorders() {
    Screen s;
    ReruraZodaruGameView* game = s.betting();
    QVERIFY(game);
    PaintRecorder paints(s.navigator.get());
    paints.run(s.clock(), 1000);
    paints.clear();
    s.tick(44, 1);
    paints.run(s.clock(), 1000);
    const QRegion counter = s.inWindow(game, game->counterRect());
    const QRegion allowed = counter + s.borders(game);
    QVERIFY2((paints.region() - allowed).isEmpty(), qPrintable(outside(paints, allowed)));
    QVERIFY2(paints.region().intersects(counter), "the counter was not repainted");
    // The borders breathe at the loop rate, the counter once.
    QVERIFY(paints.frames() <= 1000 / FrameTicker::kLoopFrameMs + 2);
  }

  // Once the borders have taken their breaths only the counter repaints; pointing at a button
  // lets its border breathe again.
  void longAtRestOnlyTheCounterRepaints() {
    Screen s;
    ReruraZodaruGameView* game = s.betting();
    QVERIFY(game);
    QVERIFY(!s.borders(game).isEmpty());
    const qint64 breathsMs = qint64(kBottomStyle.breaths) * 2 * kBottomStyle.glowMs;
    PaintRecorder paints(s.navigator.get());
    paints.run(s.clock(), breathsMs, 100);
    paints.clear();
    s.tick(30, 1);
    paints.run(s.clock(), 1000);
    const QRegion counter = s.inWindow(game, game->counterRect());
    QVERIFY2((paints.region() - counter).isEmpty(), qPrintable(outside(paints, counter)));
    QVERIFY(paints.frames() <= 2);

    GreenBtnWidget* info = game->bottom()->info();
    QVERIFY(info->isActive());
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), info->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(info, &enter);
    paints.run(s.clock(), 200);  // its growth under the pointer
    paints.clear();
    paints.run(s.clock(), 2000);
    const QRegion border = s.inWindow(info, info->borderRegion());
    QVERIFY2(paints.region().intersects(border), qPrintable(paints.describe()));
    QVERIFY2((paints.region() - border - counter).isEmpty(), qPrintable(outside(paints, border)));
  }

  // Locked, before the wheels start: every button disabled, the counter at "00".
  void lockedWithNothingMovingASecondPaintsNothing() {
    Screen s;
    ReruraZodaruGameView* game = s.betting();
    QVERIFY(game);
    s.tick(5, 2);
    PaintRecorder paints(s.navigator.get());
    paints.run(s.clock(), 1000);
    QVERIFY(s.borders(game).isEmpty());
    paints.clear();
    s.tick(4, 2);
    paints.run(s.clock(), 1000);
    QVERIFY2(paints.count() == 0, qPrintable(paints.describe()));
  }

  void aSpinRepaintsOnlyTheWheels() {
    Screen s;
    ReruraZodaruGameView* game = s.betting();
    QVERIFY(game);
    s.tick(5, 2);
    PaintRecorder paints(s.navigator.get());
    paints.run(s.clock(), 1000);
    paints.clear();
    QRegion wheels;
    for (int n = 1; n <= 3; ++n) {
      game->wheel(n)->startWheel();
      wheels += s.inWindow(game->wheel(n), game->wheel(n)->rect());
    }
    paints.run(s.clock(), 500);
    QVERIFY2((paints.region() - wheels).isEmpty(), qPrintable(outside(paints, wheels)));
    QVERIFY(paints.frames() >= 500 / FrameTicker::kFrameMs - 1);
  }

  // Not painting, but the same budget: the closed game leaves none of its art decoded.
  void closingTheGameDropsItsDecodedArt() {
    Screen s;
    ReruraZodaruGameView* game = s.betting();
    QVERIFY(game);
    PaintRecorder paints(s.navigator.get());
    paints.run(s.clock(), 100);
    const std::string_view art = "assets/rerura_zodaru/";
    QVERIFY(AssetGenImage::cachedBytes(art) > 0);
    s.navigator->pushNamedAndRemoveUntil(QStringLiteral("/login"),
                                         [](const QString&) { return false; });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(AssetGenImage::cachedBytes(art), qint64(0));
    QCOMPARE(AnimationFrames::cachedBytes(art), qint64(0));
  }
};

QTEST_MAIN(PaintRequestsTest)
#include "tst_paint_requests.moc"
