/*
 * Drives the game view from opening to the drawn result: the loading sequence, key stakes, a lost
 * socket, the countdown and the centre of the wheel. A test that needs the screen builds a game
 * with a scripted server and a hand-moved clock, opens it, and then changes the engine or the
 * clock and reads back state, routes or grabbed pixels. Two kinds of time are at work: replies
 * arrive in real time, so they are awaited with QTRY macros, while timeouts and animation move
 * only with the game's clock. Rules that depend on state alone are checked through plain
 * functions, without a widget.
 */
#include "support/rerura_game_fixture.h"

#include "core/services/settings/show_marquee.h"
#include "core/widgets/modal_overlay.h"
#include "features/rerura_zodaru/presentation/screens/rerura_zodaru_game_view.h"
#include "features/rerura_zodaru/presentation/screens/rerura_zodaru_loading_screen.h"
#include "features/rerura_zodaru/presentation/screens/rerura_zodaru_screen.h"
#include "features/rerura_zodaru/presentation/widgets/center_overlay.h"
#include "features/rerura_zodaru/presentation/widgets/double_bet_grid.h"
#include "features/rerura_zodaru/presentation/widgets/game_id_display.h"
#include "features/rerura_zodaru/presentation/widgets/rerura_zodaru_bottom.h"
#include "features/rerura_zodaru/presentation/widgets/rerura_zodaru_top.h"
#include "features/rerura_zodaru/presentation/widgets/triple_bet_grid.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

using namespace tamvi;
using namespace tamvi::rerura;
using namespace tamvi::test;

namespace {

// Builds a successful reply with a single round. The round number is derived from the id, so id 40
// gives round 1040; the wheels stand at 1, 3 and 7, which is why later tests use "137" as the
// winning triple.
QByteArray resultReply(int id, int jackpot = 0) {
  const QJsonObject r{
      {"id", id},           {"games_no", 1000 + id}, {"wheel1_index", 1}, {"wheel1_result", 1},
      {"wheel2_index", 3},  {"wheel2_result", 3},    {"wheel3_index", 7}, {"wheel3_result", 7},
      {"jackpot", jackpot}, {"drawtime", "10:02 AM"}};
  return QJsonDocument(QJsonObject{{"success", true},
                                   {"win_amount", 0},
                                   {"result_rerura_zodaru", QJsonArray{r}}})
      .toJson(QJsonDocument::Compact);
}

// The largest step between two neighbouring pixels of `image` in any colour channel, across
// (along x) and down (along y).
struct Steps {
  int across = 0;
  int down = 0;
};
// Visits each pixel once and compares it with its right and lower neighbour, so every adjacent
// pair is measured a single time. An image of one pixel has no pairs and gives 0 and 0.
Steps steepestSteps(const QImage& image) {
  Steps s;
  // The channel that differs most decides: from (10, 20, 30) to (15, 5, 30) the differences are 5,
  // 15 and 0, so the step is 15.
  auto step = [](QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
  };
  // One fixed format without alpha makes the steps depend on colour alone, whatever format the
  // grab came in.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y) {
    for (int x = 0; x < rgb.width(); ++x) {
      // The last column has no right neighbour and the last row no lower one; reading past them
      // would be out of range.
      if (x + 1 < rgb.width())
        s.across = std::max(s.across, step(rgb.pixel(x, y), rgb.pixel(x + 1, y)));
      if (y + 1 < rgb.height())
        s.down = std::max(s.down, step(rgb.pixel(x, y), rgb.pixel(x, y + 1)));
    }
  }
  return s;
}

struct Game : ReruraGameFixture {
  // Sends the event synchronously, so the widget has handled it by the time the accepted flag is
  // read. Set repeat to imitate the presses a held key produces.
  void key(QWidget* w, Qt::Key k, const QString& text, bool repeat = false) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, text, repeat);
    QCoreApplication::sendEvent(w, &e);
    lastKeyAccepted = e.isAccepted();
  }
  // The outcome of the latest key() call only; read it before sending another key.
  bool lastKeyAccepted = false;
};

}  // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot it is named after. Nothing is kept in members, so the tests do not depend on their
// order.
class GameScreenTest : public QObject {
  Q_OBJECT

 private slots:
  // Follows the sequence in order: the reset is visible as soon as open() returns, the requests
  // and the socket come with the event loop, and the last half second needs the clock.
  void theLoadingSequenceResetsRefreshesLoadsConnectsAndThenShowsTheGame() {
    Game g;
    g.engine().singleAddBet(5, 10, 1);  // left over from an earlier visit
    g.recorder.balance = 1000;
    ReruraZodaruScreen* screen = g.open();
    QVERIFY(!g.container().read(showMarqueeProvider).state());
    QVERIFY(g.state().addReruraZodaruBets.isEmpty());
    QVERIFY(!screen->loading()->isReady());
    // The request goes through the event loop, so it has to be awaited, unlike the reset checked
    // just above.
    QTRY_COMPARE(g.server().requests(kReruraResult).size(), 1);
    QVERIFY(g.server().requests(kReruraProfile).size() >= 1);
    const QUrlQuery query = g.server().requests(kReruraResult).first().query;
    QCOMPARE(query.queryItemValue("limit"), QString("6"));
    QTRY_COMPARE(g.socketsMade, 1);
    QVERIFY(!screen->loading()->isReady());
    QVERIFY(screen->loading()->progress() < 1.0);
    // With the socket made, the bar still stays short of full until 500 ms have passed on the
    // clock. Stopping at 499 and then adding 1 pins that limit from both sides.
    g.clock().advance(499);
    QVERIFY(!screen->loading()->isReady());
    g.clock().advance(1);
    QVERIFY(screen->loading()->isReady());
    QCOMPARE(screen->loading()->progress(), 1.0);
    QVERIFY(screen->game() != nullptr);
  }

  // The first result is a starting point and not a win: its id becomes the last processed one and
  // it appears in the list, but the recorder sees no "add:" call.
  void aTakenResultFillsTheStripAndCreditsNothing() {
    Game g;
    g.server().on("GET", kReruraResult).reply(200, resultReply(40));
    g.open();
    QTRY_COMPARE(g.socketsMade, 1);
    QCOMPARE(g.results().state().lastProcessedId, 40);
    QCOMPARE(g.results().state().reruraZodaruResultList.size(), 1);
    QVERIFY(g.recorder.filtered("add:").isEmpty());
  }

  void aSlowStartShowsTheNoticeOnceAndKeepsWaiting() {
    Game g;
    // Holding the profile reply keeps the sequence unfinished, so the notice at 45,000 ms is the
    // only thing that can change here.
    g.server().on("GET", kReruraProfile).hold();
    ReruraZodaruScreen* screen = g.open();
    g.clock().advance(44999);
    QVERIFY(g.toast() != QString(ReruraZodaruLoadingScreen::kSlowNotice));
    g.clock().advance(1);
    QCOMPARE(g.toast(), QString(ReruraZodaruLoadingScreen::kSlowNotice));
    QVERIFY(!screen->loading()->isReady());
  }

  // Leaves while the profile request is still under way, then lets both kinds of time run, so that
  // a step continuing after the page is gone would show up as a request or a socket.
  void leavingDuringTheSequenceOpensNoSocket() {
    Game g;
    g.server().on("GET", kReruraProfile).reply(404, "{}").delay(150);
    g.open();
    g.navigator->pushNamedAndRemoveUntil("/dashboard", [](const QString&) { return false; });
    // Real time for the 150 ms reply to arrive; the clock is then moved by 20 s to fire timers
    // that might still be waiting.
    QTest::qWait(400);
    g.clock().advance(20000);
    QCOMPARE(g.socketsMade, 0);
    QCOMPARE(g.server().requests(kReruraResult).size(), 0);
  }

  void digitKeysStakeOnWheelOneOnlyWhileBettingIsOpen() {
    Game g;
    g.recorder.balance = 1000;
    ReruraZodaruScreen* screen = g.openReady();
    QVERIFY(screen);
    // A key stakes the selected chip, so the single press of 7 below must put exactly 10 on that
    // number.
    g.engine().selectChips(2, 10);
    g.key(screen, Qt::Key_7, "7");
    QVERIFY(g.lastKeyAccepted);
    QCOMPARE(g.state().w1Bets.value(7), 10);
    // A repeat that counted as a new press would raise the stake from 10 to 20.
    g.key(screen, Qt::Key_7, "7", true);  // a held key's repeat
    QCOMPARE(g.state().w1Bets.value(7), 10);
    // A key that is not a digit has to stay unaccepted, so that it can still be handled elsewhere.
    g.key(screen, Qt::Key_A, "a");
    QVERIFY(!g.lastKeyAccepted);
    g.connect();
    g.tick(9, 1);  // the lock
    g.key(screen, Qt::Key_3, "3");
    // During the lock the digit is still consumed although it stakes nothing; acceptance alone
    // therefore does not tell whether a bet was placed.
    QVERIFY(g.lastKeyAccepted);
    QCOMPARE(g.state().w1Bets.value(3), 0);
  }

  // Two outages are played. The first is repaired 4 s after the cover appears and must leave the
  // route alone; the second lasts the full 5 s and ends at the login.
  void aLostSocketCoversTheGameAndGoesToTheLoginAfterFiveSeconds() {
    Game g;
    ReruraZodaruScreen* screen = g.openReady();
    QVERIFY(screen);
    g.engine().setSocketError(true);  // raised when the socket is still down 3 s later
    g.clock().advance(3000);
    QVERIFY(screen->game()->socketCover()->isVisible());
    g.clock().advance(4000);
    g.engine().setSocketError(false);
    QVERIFY(!screen->game()->socketCover()->isVisible());
    // Together with the 4 s before the repair this makes 6 s, past the 5 s limit, so a countdown
    // that was not cancelled would have left the game by now.
    g.clock().advance(2000);
    QCOMPARE(g.navigator->topRouteName(), QString("/reruraZodaru"));
    g.engine().setSocketError(true);
    // The second outage gets a full wait of its own: 3 s until the cover and 5 s under it. Time
    // spent in the first outage must not be carried over.
    g.clock().advance(3000 + 4999);
    QCOMPARE(g.navigator->topRouteName(), QString("/reruraZodaru"));
    g.clock().advance(1);
    QCOMPARE(g.navigator->routeNames(), QStringList{"/login"});
  }

  void theSocketCoverOkGoesToTheLoginAtOnce() {
    Game g;
    ReruraZodaruScreen* screen = g.openReady();
    QVERIFY(screen);
    g.engine().setSocketError(true);
    g.clock().advance(3000);
    QWidget* cover = screen->game()->socketCover();
    // The button is found by arithmetic on a canvas 1600 wide: 176 - 88 + 10 puts the click 98
    // pixels below the middle of the cover. A change to the cover's layout has to be followed
    // here.
    const QPoint ok(cover->width() / 2,
                    cover->height() / 2 + int(0.11 * 1600) - int(0.055 * 1600) + 10);
    QTest::mouseClick(cover, Qt::LeftButton, {}, ok);
    // The clock has not moved since the click, so it is the button and not the countdown that
    // changed the route.
    QCOMPARE(g.navigator->routeNames(), QStringList{"/login"});
  }

  void aSessionErrorOpensOneDialog() {
    Game g;
    ReruraZodaruScreen* screen = g.open();
    g.profile().setSessionError("Session Error: gone");
    QTRY_VERIFY(g.navigator->findChild<ModalOverlay*>() != nullptr);
    // The count is compared with itself after the same error is set again, so the test does not
    // rely on how many overlays one dialog is made of.
    const int dialogs = g.navigator->findChildren<ModalOverlay*>().size();
    g.profile().setSessionError("Session Error: gone");
    QCOMPARE(g.navigator->findChildren<ModalOverlay*>().size(), dialogs);
    Q_UNUSED(screen);
  }

  // The whole game drawn: the boards with stakes and the result in the centre. Saved when
  // TAMVI_SCREENSHOT_DIR names a folder, for looking at it.
  void theGameIsDrawnWithItsBoardsWheelsAndPanel() {
    Game g;
    g.server().on("GET", kReruraResult).reply(200, resultReply(40, 5));
    g.server().on("GET", kReruraProfile).reply(200, R"({"success":false,"message":"busy"})");
    g.recorder.balance = 100000;
    g.profile().addBalance(100000);
    ReruraZodaruScreen* screen = g.openReady();
    QVERIFY(screen && screen->game());
    g.connect();
    g.tick(45, 1);
    g.engine().selectChips(2, 10);
    // The last argument is the wheel: two-digit numbers go on wheel 2, single digits on wheel 1
    // and triples on wheel 3.
    for (int n : {7, 23, 55}) g.engine().singleAddBet(n, 10, 2);
    g.engine().singleAddBet(4, 10, 1);
    // Passed as text because a triple needs its leading zero; as an integer, 017 could not be told
    // from 17.
    g.engine().singleAddBet(QString("017"), 10, 3);
    g.engine().setGridWins("1", "13", "137");
    g.clock().advance(300);
    const QImage shot = g.navigator->grab().toImage();
    const QString dir = qEnvironmentVariable("TAMVI_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
      QDir().mkpath(dir);
      shot.save(dir + "/rerura_zodaru_game.png");
    }
    // Painted, not black: the middle of a cell of each board and of a chip.
    ReruraZodaruGameView* game = screen->game();
    // The picture was taken of the navigator, so each probe is mapped from its own widget into the
    // navigator's coordinates before a pixel is read.
    const QList<QPoint> probes{
        game->doubles()->mapTo(g.navigator.get(), game->doubles()->cellRect(0).center().toPoint()),
        game->triples()->mapTo(g.navigator.get(), game->triples()->cellRect(0).center().toPoint()),
        game->bottom()->chips()[0]->mapTo(g.navigator.get(),
                                          game->bottom()->chips()[0]->rect().center())};
    for (QPoint at : probes) {
      const QColor c = shot.pixelColor(at);
      // The three channels are added, so pure black gives 0 and even a dark colour such as (30,
      // 25, 20) passes with 75. The message names the x of the probe that failed.
      QVERIFY2(c.red() + c.green() + c.blue() > 60, qPrintable(QString::number(at.x())));
    }
  }

  // No hover card, wherever its number, reaches the top bar or covers the round number.
  void noHoverCardCoversTheTopBarOrTheRoundNumber() {
    Game g;
    ReruraZodaruGameView* game = g.betting();
    QVERIFY(game);
    QWidget* gameId = game->findChild<QWidget*>("gameIdDisplay");
    QVERIFY(gameId);
    // Moves a rectangle from a widget's own coordinates into those of the game view. Rectangles of
    // different widgets can be compared only after this.
    const auto onView = [game](QWidget* w, const QRectF& r) {
      return r.translated(QPointF(w->mapTo(game, QPoint(0, 0))));
    };
    const QRectF bar = onView(game->top(), QRectF(game->top()->rect()));
    const QRectF label = onView(gameId, QRectF(gameId->rect()));
    for (BetBoard* board :
         {static_cast<BetBoard*>(game->doubles()), static_cast<BetBoard*>(game->triples())}) {
      // Here p is a place on the board from 0 to 99, not the number printed there; labelAt(p)
      // gives that for the message.
      for (int p = 0; p < 100; ++p) {
        const QRectF card = onView(board, board->cardRect(p));
        // Touching edges do not count as an intersection for QRectF, so a card may end exactly
        // where the bar or the label begins.
        QVERIFY2(!card.intersects(bar) && !card.intersects(label),
                 qPrintable(QStringLiteral("card of %1 at %2,%3")
                                .arg(board->labelAt(p))
                                .arg(card.left())
                                .arg(card.top())));
        // It still points at its own number's row.
        const QRectF cell = onView(board, board->cellRect(p));
        // The edge nearest the number is the card's top when it opens below and its bottom when it
        // opens above. That edge must lie within a pixel of the middle of the cell.
        QVERIFY(qAbs((board->cardOpensBelow(p) ? card.top() : card.bottom()) - cell.center().y()) <
                1);
      }
    }
  }

  // The seconds stand inside the ring's black window, clear of the "SECONDS" label above it,
  // whatever their digits, colour and count.
  void theSecondsStayInTheirWindowBelowTheLabel() {
    Game g;
    ReruraZodaruGameView* game = g.betting();
    QVERIFY(game);
    QWidget* centre = game->findChild<QWidget*>("centerSection");
    QVERIFY(centre);
    const double W = game->width(), side = centre->width();
    const QPointF origin(centre->mapTo(game, QPoint(0, 0)));
    // The ring is a square as wide as the centre section and aligned to its bottom. In a section
    // 560 wide and 600 high it would start 40 pixels down.
    const QRectF stack(origin + QPointF(0, centre->height() - side), QSizeF(side, side));
    // The window of our ring art: 112 by 30 of its 560 units, at the top centre.
    const double unit = side / 560;
    const QRectF window(stack.center().x() - 56 * unit, stack.top(), 112 * unit, 30 * unit);
    const double labelBottom = stack.bottom() - 0.36 * W;
    // What the faces paint: the pixels that change from one face to the next, in the column
    // above the ring where the counter and its label stand.
    const double columnTop = labelBottom - 0.03 * W;
    // The grab is a little larger than the window, by 10 pixels at each side and four units below,
    // so that digits running over the edge are caught instead of being cropped out of the
    // evidence.
    const QRect column = QRectF(window.left() - 10, columnTop, window.width() + 20,
                                window.bottom() + 4 * unit - columnTop)
                             .toRect();
    QImage last;
    // The union of every changed pixel, in the grab's coordinates. It grows over all the faces, so
    // the widest and the tallest digits set its final size.
    QRect painted;
    // Three digits, then two in yellow, orange and red: every digit's stretch, the tallest "0".
    for (int seconds : {120, 45, 14, 10, 7, 36, 89}) {
      g.tick(seconds, 1);
      g.clock().advance(100);
      const QImage shot = game->grab(column).toImage();
      // The first face has nothing to be compared with, so seven faces give six comparisons.
      if (!last.isNull()) {
        for (int y = 0; y < shot.height(); ++y) {
          for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixel(x, y) != last.pixel(x, y)) painted |= QRect(x, y, 1, 1);
          }
        }
      }
      last = shot;
    }
    // Without a change between faces there would be no digits to place, and the checks below would
    // say nothing about the counter.
    QVERIFY(!painted.isEmpty());
    // Shifts the box back by the column's corner, because the window and the label are measured in
    // the game view.
    const QRectF digits = QRectF(painted).translated(column.topLeft());
    const QString where =
        QStringLiteral("digits %1,%2 to %3,%4; window %5,%6 to %7,%8; label to %9")
            .arg(digits.left())
            .arg(digits.top())
            .arg(digits.right())
            .arg(digits.bottom())
            .arg(window.left())
            .arg(window.top())
            .arg(window.right())
            .arg(window.bottom())
            .arg(labelBottom);
    QVERIFY2(window.contains(digits), qPrintable(where));
    QVERIFY2(digits.top() > labelBottom, qPrintable(where));
  }

  // The rows sit near the limits of the face: three digits shrink to 0.85, values above 999 are
  // cut to 999, and one digit is padded, so 7 reads "07". The colour goes from yellow at 16 to
  // orange at 12 and red at 10. With status 2 the remaining time is ignored, so 25 reads "00".
  void timerFace_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<double>("scale");
    QTest::newRow("long betting") << 1 << 120 << "120"
                                  << "yellow" << 0.85;
    QTest::newRow("over 999") << 1 << 1500 << "999"
                              << "yellow" << 0.85;
    QTest::newRow("orange at 12") << 1 << 12 << "12"
                                  << "orange" << 1.0;
    QTest::newRow("red at 10") << 1 << 10 << "10"
                               << "red" << 1.0;
    QTest::newRow("padded") << 1 << 7 << "07"
                            << "red" << 1.0;
    QTest::newRow("yellow at 16") << 1 << 16 << "16"
                                  << "yellow" << 1.0;
    QTest::newRow("the draw") << 2 << 25 << "00"
                              << "red" << 1.0;
  }
  void timerFace() {
    QFETCH(int, status);
    QFETCH(int, seconds);
    QFETCH(QString, digits);
    QFETCH(QString, colour);
    QFETCH(double, scale);
    ReruraZodaruState s;
    s.timerStatus = status;
    s.timerBetTime = seconds;
    QCOMPARE(timerFaceOf(s), (TimerFace{digits, colour, scale}));
  }

  // The slider's items pass through a horizontal blur: along the strip no step between two
  // neighbouring pixels comes near the sharpest step down it (a Gaussian of 1 or 1.5 design
  // pixels spreads a column's edge over several pixels and leaves a row's edge as it was drawn).
  // The pictures are blurred once: the frames of the spin copy the same ones.
  void theSliderIsBlurredAlongTheStripOnly_data() {
    // Crosses the two kinds of strip with two canvas sizes, four rows in all, because the blur is
    // given in design pixels and has to hold at either scale.
    QTest::addColumn<bool>("timerType");
    QTest::addColumn<QSize>("canvas");
    for (const bool timer : {true, false}) {
      for (const QSize size : {QSize(1600, 900), QSize(1920, 1080)}) {
        QTest::addRow("%s %dx%d", timer ? "timer emblem" : "labels", size.width(), size.height())
            << timer << size;
      }
    }
  }
  void theSliderIsBlurredAlongTheStripOnly() {
    QFETCH(bool, timerType);
    QFETCH(QSize, canvas);
    Game g;
    // The size is set before the game is built, so the pictures are made for this canvas from the
    // start.
    g.navigator->resize(canvas);
    ReruraZodaruGameView* game = g.betting();
    QVERIFY(game);
    // Without this call the strip carries the timer emblem; with it, the multiplier labels.
    if (!timerType) g.engine().setType();
    g.engine().setData(18, 2);
    g.engine().setSliderTime(true);
    auto* centre = static_cast<CenterOverlay*>(game->findChild<QWidget*>("centerSection"));
    QVERIFY(centre);
    QCOMPARE(centre->mode(), CentreMode::slider);
    // Goes 50 ms beyond the switch to the slider, so that the frames below show the strip and not
    // the change of mode.
    g.clock().advance(CenterOverlay::kSwitchMs + 50);
    // Inside the slider's window, clear of the edges where its clip cuts the strip.
    const double W = canvas.width();
    const QPointF mid = centre->stack().center();
    // On a canvas 1600 wide this is 112 by 80 pixels around the middle, reduced by 3 at each side
    // to about 106 by 74.
    const QRect window = QRectF(mid - QPointF(0.035 * W, 0.025 * W), QSizeF(0.07 * W, 0.05 * W))
                             .toAlignedRect()
                             .adjusted(3, 3, -3, -3);
    const QStringList labels =
        timerType ? QStringList{QString()} : QStringList{"2X", "3X", "4X", "5X"};
    // The cache key of each picture seen at frame 12. Until then the map is empty and the
    // comparison further down has nothing to check.
    QMap<QString, qint64> pictures;
    Steps steepest;
    const QString dir = qEnvironmentVariable("TAMVI_SCREENSHOT_DIR");
    // Covers 24 frames of 130 ms, about 3.1 s of the spin, because a single frame may have no
    // sharp edge inside the window.
    for (int frame = 0; frame < 24; ++frame) {
      g.clock().advance(130);
      const QImage shot = centre->grab(window).toImage();
      if (!dir.isEmpty() && frame == 0) {
        QDir().mkpath(dir);
        centre->grab(centre->centreRect())
            .save(QStringLiteral("%1/rerura_zodaru_slider_%2_%3.png")
                      .arg(dir, timerType ? "timer" : "labels")
                      .arg(canvas.width()));
      }
      if (frame == 12) {
        for (const QString& label : labels) {
          // A label that has not been drawn yet has no picture and is left out; at least one must
          // exist for the reuse check to mean something.
          const SliderItems::Picture* drawn = centre->sliderItems().drawn(label);
          if (drawn) pictures[label] = drawn->pixmap.cacheKey();
        }
        QVERIFY(!pictures.isEmpty());
      }
      for (auto [label, key] : pictures.asKeyValueRange()) {
        // A pixmap gets a new cache key when it is painted again, so an equal key in the later
        // frames shows that the blurred picture was reused.
        QCOMPARE(centre->sliderItems().drawn(label)->pixmap.cacheKey(), key);
      }
      const Steps s = steepestSteps(shot);
      steepest.across = std::max(steepest.across, s.across);
      steepest.down = std::max(steepest.down, s.down);
    }
    // With a steepest step of 200 down the strip, 100 along it is the most allowed. A slider
    // without blur would have edges about as sharp in both directions.
    QVERIFY2(
        steepest.down >= 2 * steepest.across,
        qPrintable(
            QStringLiteral("steepest across %1, down %2").arg(steepest.across).arg(steepest.down)));
  }

  // Changes one field at a time to show which one wins: the result display goes before the slider,
  // and the slider goes before the logo.
  void theCentreAndTheRoundNumberFollowTheResult() {
    ReruraZodaruState s;
    ReruraZodaruResultState r;
    QCOMPARE(gameIdTextOf(r), QString());
    QCOMPARE(centreModeOf(s, r), CentreMode::logo);
    r.latestResult = *ResultReruraZodaru::fromJson(
        QJsonDocument::fromJson(resultReply(3, 5)).object()["result_rerura_zodaru"][0].toObject());
    // The text names the round after the latest result: id 3 makes round 1003, and 1004 is shown.
    QCOMPARE(gameIdTextOf(r), QString("Game ID: 1004"));
    QCOMPARE(jackpotTextOf(r), QString("5X"));
    s.gridWinTriple = "137";
    s.timerStatus = 1;
    QCOMPARE(centreModeOf(s, r), CentreMode::result);
    s.timerStatus = 2;
    s.timerBetTime = 20;
    // In status 2 the result stays up at 20 seconds left and gives way to the logo at 19, so these
    // two values mark the limit.
    QCOMPARE(centreModeOf(s, r), CentreMode::result);
    s.timerBetTime = 19;
    QCOMPARE(centreModeOf(s, r), CentreMode::logo);
    s.showSliderTime = true;
    QCOMPARE(centreModeOf(s, r), CentreMode::slider);
    s.resultShowTime = true;
    QCOMPARE(centreModeOf(s, r), CentreMode::result);
    // Both 1 and 11 mean that there is no multiplier to print, unlike the 5 above, which reads
    // "5X".
    for (int jackpot : {1, 11}) {
      r.latestResult->jackpot = jackpot;
      QCOMPARE(jackpotTextOf(r), QString());
    }
  }
};

QTEST_MAIN(GameScreenTest)
#include "tst_game_screen.moc"
