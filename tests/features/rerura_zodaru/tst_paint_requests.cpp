#include "support/paint_recorder.h"
#include "support/rerura_game_fixture.h"

#include "core/widgets/clocked_animation.h"
#include "core/widgets/dotted_circular_progress_indicator.h"
#include "core/widgets/records_controls.h"
#include "features/rerura_zodaru/presentation/screens/rerura_zodaru_game_view.h"
#include "features/rerura_zodaru/presentation/screens/rerura_zodaru_loading_screen.h"
#include "features/rerura_zodaru/presentation/screens/rerura_zodaru_screen.h"
#include "features/rerura_zodaru/presentation/widgets/bet_board.h"
#include "features/rerura_zodaru/presentation/widgets/center_overlay.h"
#include "features/rerura_zodaru/presentation/widgets/double_bet_grid.h"
#include "features/rerura_zodaru/presentation/widgets/info/info_dialog.h"
#include "features/rerura_zodaru/presentation/widgets/number_wheels.h"
#include "features/rerura_zodaru/presentation/widgets/rerura_zodaru_bottom.h"
#include "features/rerura_zodaru/presentation/widgets/triple_bet_grid.h"
#include "generated/assets.gen.h"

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
  // What a turn of the wheel changes: its disc's square, in the window.
  QRegion disc(ReruraZodaruGameView* game, int n) const {
    WheelSpin* wheel = game->wheel(n);
    return inWindow(wheel, QRegion(wheel->squareRect().toAlignedRect().adjusted(-1, -1, 1, 1)));
  }
  // The widgets that painted, by name, for failure messages.
  static QStringList painters(const PaintRecorder& paints) {
    QStringList names;
    for (const PaintRecorder::Paint& paint : paints.paints()) {
      if (!names.contains(paint.name)) names << paint.name;
    }
    return names;
  }

  // Lets the borders take their breaths, then records the virtual second after a betting tick
  // with `seconds` left.
  void secondAtRest(PaintRecorder& paints, int seconds) {
    const qint64 breathsMs = qint64(kBottomStyle.breaths) * 2 * kBottomStyle.glowMs;
    paints.run(clock(), breathsMs, 100);
    paints.clear();
    tick(seconds, 1);
    paints.run(clock(), 1000);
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

constexpr std::string_view kGameArt = "assets/rerura_zodaru/";
namespace rz = assets::rerura_zodaru;

// Where any frame of an animated picture is not clear, in its pixels.
QRect inkOf(const AssetGenImage& image) {
  const AnimationFrames& frames = AnimationFrames::of(image);
  QRect ink;
  qint64 last = 0;
  for (qint64 ms = 0; ms < frames.loopMs(); ms += 10) {
    if (frames.frameAt(ms).cacheKey() == last) continue;
    last = frames.frameAt(ms).cacheKey();
    const QImage frame = frames.frameAt(ms).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < frame.height(); ++y) {
      for (int x = 0; x < frame.width(); ++x) {
        if (qAlpha(frame.pixel(x, y)) != 0) ink |= QRect(x, y, 1, 1);
      }
    }
  }
  return ink;
}

// Betting, a tenth of a second painted (the game's art decoded), then away to the login screen.
void leaveTheGameAfterItsArtShows(Screen& s, QPointer<ReruraZodaruGameView>& left) {
  left = s.betting();
  QVERIFY(left);
  PaintRecorder paints(s.navigator.get());
  paints.run(s.clock(), 100);
  QVERIFY(AssetGenImage::cachedBytes(kGameArt) > 0);
  s.navigator->pushNamedAndRemoveUntil(QStringLiteral("/login"),
                                       [](const QString&) { return false; });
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
    PaintRecorder paints(s.navigator.get());
    s.secondAtRest(paints, 30);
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
  }

  // A spin frame draws the turning discs over the stack's still layer: no ancestor, no board,
  // no wheel widget of its own repaints, and a wheel that turns alone repaints only its square.
  void aSpinRepaintsOnlyTheTurningDiscs_data() {
    QTest::addColumn<QList<int>>("turning");
    QTest::newRow("all three") << QList<int>{1, 2, 3};
    QTest::newRow("the second alone") << QList<int>{2};
    QTest::newRow("the third alone") << QList<int>{3};
  }
  void aSpinRepaintsOnlyTheTurningDiscs() {
    QFETCH(QList<int>, turning);
    Screen s;
    s.answerProfile();
    ReruraZodaruGameView* game = s.betting();
    QVERIFY(game);
    s.tick(5, 2);
    PaintRecorder paints(s.navigator.get());
    paints.run(s.clock(), 1000);
    QRegion discs;
    for (int n : turning) {
      game->wheel(n)->startWheel();
      discs += s.disc(game, n);
    }
    paints.run(s.clock(), 16);  // the start takes the badges away
    paints.clear();
    paints.run(s.clock(), 500);
    QVERIFY2((paints.region() - discs).isEmpty(), qPrintable(outside(paints, discs)));
    QVERIFY2(Screen::painters(paints) == QStringList{"centerSection"},
             qPrintable(paints.describe()));
    QVERIFY(paints.frames() >= 500 / FrameTicker::kFrameMs - 1);
  }

  // After a round the landed wheels rest: only the diamond's sparkle, the counter and the
  // buttons' borders repaint, over the still stack; no wheel, board or ancestor does. The
  // sparkle repaints only what its frames draw on (most of its picture is clear), at its frames'
  // pace: the rest after a round costs no more than its wakeups.
  void landedWheelsRepaintNothing() {
    Screen s;
    ReruraZodaruGameView* game = s.afterARound();
    QVERIFY(game);
    for (int n = 1; n <= 3; ++n) {
      QVERIFY(!game->wheel(n)->isSpinning());
      QVERIFY(!game->wheel(n)->isTicking());
      QVERIFY(game->wheel(n)->showsBadge());
    }
    // The new round's borders take their breaths first.
    PaintRecorder paints(s.navigator.get());
    s.secondAtRest(paints, 80);
    const QRect box = game->diamondRect();
    QCOMPARE(box.size(), QSize(168, 186));  // its picture's size: drawn 1:1 at 1600 wide
    const QRegion sparkle = s.inWindow(game, inkOf(rz::diamondWGif).translated(box.topLeft()));
    const QRegion allowed = s.inWindow(game, game->counterRect()) + sparkle;
    QVERIFY2((paints.region() - allowed).isEmpty(), qPrintable(outside(paints, allowed)));
    QVERIFY2(Screen::painters(paints) == QStringList{"centerSection"},
             qPrintable(paints.describe()));
    QVERIFY2(paints.region().intersects(sparkle), "the diamond did not sparkle");
    // Its 80 ms frames and the tick's counter, no more.
    QVERIFY2(paints.frames() <= 1000 / 80 + 2, qPrintable(QString::number(paints.frames())));
  }

  // A jackpot's multiplier and the result row take turns over the centre through the next
  // round's betting: a look that loops, so it repaints the centre alone, at the loop rate.
  void aJackpotPulsesOverTheCentreAtTheLoopRate() {
    Screen s;
    ReruraZodaruGameView* game = s.afterARound(5);
    QVERIFY(game);
    // The overlay has no meta-object of its own: found by its name.
    auto* centre = static_cast<CenterOverlay*>(game->findChild<QWidget*>("centerSection"));
    QVERIFY(centre);
    QCOMPARE(centre->mode(), CentreMode::result);
    PaintRecorder paints(s.navigator.get());
    s.secondAtRest(paints, 80);
    const QRegion pulse = s.inWindow(centre, centre->centreRect());
    const QRegion allowed =
        s.inWindow(game, game->counterRect()) + s.inWindow(game, game->diamondRect()) + pulse;
    QVERIFY2((paints.region() - allowed).isEmpty(), qPrintable(outside(paints, allowed)));
    QVERIFY2(paints.region().intersects(pulse), "the jackpot did not pulse");
    QVERIFY2(paints.frames() <= 1000 / FrameTicker::kLoopFrameMs + 2,
             qPrintable(QString::number(paints.frames())));
  }

  // INFO open over the game after a round: the sparkle, the counter and the borders beneath
  // change, and none of it repaints (the dialog's board covers them); the looks that loop do not
  // even ask for it while they are out of sight (only a tick's new count does, once), and start
  // again once they show.
  void nothingUnderAnOpenInfoRepaints() {
    Screen s;
    ReruraZodaruGameView* game = s.afterARound();
    QVERIFY(game);
    auto* info = new InfoDialog(s.container());
    QVERIFY(info->open(game));
    // Its first tab's results come in over the network.
    QVERIFY(QTest::qWaitFor(
        [&] {
          s.clock().advance(16);
          auto* loading = info->findChild<DottedCircularProgressIndicator*>();
          return !loading || !loading->isVisibleTo(info);
        },
        5000));
    PaintRecorder paints(s.navigator.get());
    paints.run(s.clock(), 2000);
    paints.clear();
    s.tick(96, 1);
    paints.run(s.clock(), 1000);
    s.tick(95, 1);
    paints.run(s.clock(), 1000);
    for (const PaintRecorder::Paint& paint : paints.paints()) {
      QVERIFY2(paint.widget && (paint.widget == info || info->isAncestorOf(paint.widget)),
               qPrintable(paints.describe()));
    }
    QVERIFY2(paints.requests() <= 2, qPrintable(QString::number(paints.requests())));
    // What the boards tell Qt is opaque is opaque: no pixel of it lets the game show through.
    const QList<ImagePanel*> panels = info->findChildren<ImagePanel*>();
    QVERIFY(panels.size() >= 2);
    for (ImagePanel* panel : panels) {
      QImage drawn(panel->size(), QImage::Format_ARGB32_Premultiplied);
      drawn.fill(Qt::transparent);
      panel->render(&drawn, QPoint(), QRegion(), QWidget::RenderFlags());
      const QRegion opaque = panel->opaqueRegion();
      QVERIFY(!opaque.isEmpty());
      for (const QRect& r : opaque) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
          const QRgb* line = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
          for (int x = r.left(); x <= r.right(); ++x) {
            if (qAlpha(line[x]) != 255)
              QFAIL(qPrintable(QStringLiteral("clear at %1,%2").arg(x).arg(y)));
          }
        }
      }
    }
    // The boards' large art lives in their layers; none of it stays decoded beside them.
    namespace art = assets::rerura_zodaru;
    for (const AssetGenImage& image :
         {art::resultBoard, art::resultInsideBoard, art::leftBg, art::rightBg, art::singleBetBg}) {
      QVERIFY2(AssetGenImage::cachedBytes(image.path()) == 0, image.path().data());
    }
    // Closed, the diamond sparkles again from the next tick on.
    info->dismiss();
    s.tick(94, 1);
    paints.run(s.clock(), 200);
    paints.clear();
    paints.run(s.clock(), 1000);
    QVERIFY2(paints.region().intersects(s.inWindow(game, game->diamondRect())),
             qPrintable(paints.describe()));
  }

  // Not painting, but the same budget: the closed game leaves none of its art decoded.
  // The boards, the panel and the stack keep what lies beneath them in their own layers, so the
  // view keeps its background only where it shows between them; a bet (a cell's new look, the
  // panel's new stake) and a pointer over a cell (its hover look, its card) draw it whole again
  // nowhere.
  void theBackgroundIsKeptOnlyWhereItShows() {
    Screen s;
    ReruraZodaruGameView* game = s.betting();
    QVERIFY(game);
    s.recorder.balance = 1000000;
    s.profile().addBalance(1000000);
    PaintRecorder paints(s.navigator.get());
    paints.run(s.clock(), 200);
    const qint64 whole = qint64(game->width()) * game->height() * 4;
    QVERIFY(!game->holdsWholeBackground());
    QVERIFY2(game->backgroundBytes() * 4 < whole,
             qPrintable(QString::number(game->backgroundBytes())));
    const int drawings = game->backgroundDrawings();
    const QString stake = game->bottom()->playText();
    for (BetBoard* board :
         {static_cast<BetBoard*>(game->doubles()), static_cast<BetBoard*>(game->triples())}) {
      const QPointF cell = board->cellRect(12).center();
      moveTo(board, cell);
      paints.run(s.clock(), 200);
      click(board, cell);
      paints.run(s.clock(), 200);
      QVERIFY2(board->holdsBet(12), qPrintable(board->objectName()));
      QCOMPARE(game->backgroundDrawings(), drawings);
      QVERIFY(!game->holdsWholeBackground());
    }
    QVERIFY(game->bottom()->playText() != stake);
    QVERIFY(paints.region().intersects(s.inWindow(game->bottom(), game->bottom()->rect())));
  }

  void closingTheGameDropsItsDecodedArt() {
    Screen s;
    QPointer<ReruraZodaruGameView> left;
    leaveTheGameAfterItsArtShows(s, left);
    if (QTest::currentTestFailed()) return;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(AssetGenImage::cachedBytes(kGameArt), qint64(0));
    QCOMPARE(AnimationFrames::cachedBytes(kGameArt), qint64(0));
  }

  // The screen that follows comes up and paints before the left game is deleted (its delete is
  // deferred): the game's art must be gone by then, or both screens' art is held at once.
  void leavingTheGameDropsItsArtBeforeItIsDeleted() {
    Screen s;
    QPointer<ReruraZodaruGameView> left;
    leaveTheGameAfterItsArtShows(s, left);
    if (QTest::currentTestFailed()) return;
    QVERIFY(left);  // not deleted yet
    QCOMPARE(AssetGenImage::cachedBytes(kGameArt), qint64(0));
    QCOMPARE(AnimationFrames::cachedBytes(kGameArt), qint64(0));
  }
};

QTEST_MAIN(PaintRequestsTest)
#include "tst_paint_requests.moc"
