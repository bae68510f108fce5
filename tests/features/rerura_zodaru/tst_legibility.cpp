/*
 * Renders the game to an image and measures whether its labels stand out from the art behind them.
 * The measuring helper is first tried on labels drawn in known colours; the other tests start a
 * Game, place stakes and hovers through the engine, take a shot() and pass rectangles of it to
 * readable(). The image is a snapshot, so the state has to be set before the shot, and a rectangle
 * in a widget's coordinates goes through onScreen() first. A label passes with a contrast of at
 * least 3 and more than 10 ink pixels.
 */
#include "support/legibility.h"
#include "support/rerura_screen_fixture.h"

#include "features/rerura_zodaru/presentation/screens/rerura_zodaru_game_view.h"
#include "features/rerura_zodaru/presentation/screens/rerura_zodaru_screen.h"
#include "features/rerura_zodaru/presentation/widgets/double_bet_grid.h"
#include "features/rerura_zodaru/presentation/widgets/rerura_zodaru_bottom.h"
#include "features/rerura_zodaru/presentation/widgets/rerura_zodaru_result.h"
#include "features/rerura_zodaru/presentation/widgets/single_bet_grid.h"
#include "features/rerura_zodaru/presentation/widgets/triple_bet_grid.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>

using namespace tamvi;
using namespace tamvi::rerura;
using namespace tamvi::test;

namespace {

const char* kResult = "/api/rerura_zodaru/result";

// Six rounds, newest first: ids 60 down to 55 and games_no 1060 down to 1055. The wheels show i, 9
// - i and 3, so the first row reads 0, 9, 3.
QByteArray resultsReply() {
  QJsonArray rows;
  for (int i = 0; i < 6; ++i) {
    rows << QJsonObject{{"id", 60 - i},          {"games_no", 1060 - i},  {"wheel1_index", i},
                        {"wheel1_result", i},    {"wheel2_index", 9 - i}, {"wheel2_result", 9 - i},
                        {"wheel3_index", 3},     {"wheel3_result", 3},    {"jackpot", 0},
                        {"drawtime", "10:02 AM"}};
  }
  return QJsonDocument(
             QJsonObject{{"success", true}, {"win_amount", 0}, {"result_rerura_zodaru", rows}})
      .toJson(QJsonDocument::Compact);
}

// The game on screen, past its start-up, with results in the strip and stakes on the boards.
struct Game : ReruraScreenFixture {
  // The replies are scripted before the screen is pushed, as its start-up may ask for them. The
  // profile reply is a refusal and brings no data, so the balance is set by hand.
  Game() {
    server().on("GET", "/api/profile/101").reply(200, R"({"success":false,"message":"busy"})");
    server().on("GET", kResult).reply(200, resultsReply());
    recorder.balance = 100000;
    profile().addBalance(100000);
    navigator->pushNamed(QStringLiteral("/reruraZodaru"));
    // Gives null when another page is on top; game() passes that on, and the tests check for it
    // before going further.
    screen = qobject_cast<ReruraZodaruScreen*>(navigator->topPage());
    clock().advance(0);
    clock().advance(0);
    // This wait runs in real time, up to 5 seconds. A constructor cannot fail the test, so on a
    // timeout it returns without connecting and leaves the failing to later checks.
    if (!QTest::qWaitFor([this] { return socketsMade > 0; }, 5000)) return;
    clock().advance(500);
    connect();
  }
  ReruraZodaruGameView* game() { return screen ? screen->game() : nullptr; }
  QImage shot() {
    clock().advance(300);
    const QImage image = navigator->grab().toImage();
    // With the variable set, the shot is also saved under the data row's name; a second shot in
    // the same row replaces the first one's file.
    const QString dir = qEnvironmentVariable("TAMVI_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
      QDir().mkpath(dir);
      image.save(dir + "/rerura_zodaru_" + QTest::currentDataTag() + ".png");
    }
    return image;
  }
  // `r` in `w`'s coordinates, in the screen's.
  QRect onScreen(QWidget* w, const QRectF& r) {
    // Moves the corner and keeps the size, then rounds to whole pixels: a widget at (100,50) with
    // r at (10.4,5), 20x10, gives (110,55), 20x10.
    return QRectF(QPointF(w->mapTo(navigator.get(), QPoint(0, 0))) + r.topLeft(), r.size())
        .toRect();
  }
  ReruraZodaruScreen* screen = nullptr;
};

// Whether the label in `box` reads; `why` tells its measure.
bool readable(const QImage& image, const QRect& box, const QColor& ink, QString& why,
              double tolerance = 60) {
  const LabelContrast c = labelContrast(image, box, ink, 3, tolerance);
  why = c.describe();
  // The ink count keeps a label that is hardly there from passing on its ratio alone. `why` is
  // filled on a pass too.
  return c.inkPixels > 10 && c.ratio >= 3.0;
}

}  // namespace

class LegibilityTest : public QObject {
  Q_OBJECT

 private slots:
  // The helper itself, on labels of known colours.
  void theHelperMeasuresWhatIsBehindTheGlyphs_data() {
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    // Full black on white is 21, the top of the scale. The range starts lower because antialiased
    // edges mix ink and ground. The two dark pairs must come out low, so that the helper is shown
    // to fail what cannot be read.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 15.0 << 21.0;
    QTest::newRow("black on near black") << QColor(Qt::black) << QColor(30, 24, 24) << 1.0 << 1.5;
    QTest::newRow("white on red") << QColor(Qt::white) << QColor(200, 30, 40) << 4.0 << 6.5;
    QTest::newRow("brown on maroon") << QColor(70, 36, 6) << QColor(60, 10, 14) << 1.0 << 1.6;
  }
  void theHelperMeasuresWhatIsBehindTheGlyphs() {
    QFETCH(QColor, ink);
    QFETCH(QColor, ground);
    QFETCH(double, low);
    QFETCH(double, high);
    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(ground);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = p.font();
    f.setPixelSize(26);
    f.setBold(true);
    p.setFont(f);
    p.setPen(ink);
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("WIN 1800"));
    // The painter has to be done with the image before its pixels are read.
    p.end();
    const LabelContrast c = labelContrast(image, image.rect(), ink);
    QVERIFY2(c.ratio >= low && c.ratio <= high, qPrintable(c.describe()));
  }

  // A staked cell keeps its number in white over its amount in black, on every board.
  void theStakedNumbersStandOutFromTheStakesGold() {
    Game g;
    ReruraZodaruGameView* game = g.game();
    QVERIFY(game);
    // Puts the round in its betting phase, then picks a chip, then stakes.
    g.tick(45, 1);
    g.engine().selectChips(2, 10);
    // The last argument picks the board: 1 the single strip, 2 the doubles, 3 the triples. A
    // triple is named by its three digits, so "095" is position 95 below.
    g.engine().singleAddBet(3, 10, 1);
    g.engine().singleAddBet(88, 20, 2);
    g.engine().singleAddBet(QString("095"), 10, 3);
    const QImage image = g.shot();
    auto* strip = game->findChild<SingleBetGrid*>();
    QVERIFY(strip);
    const std::pair<BetBoard*, int> cells[] = {
        {strip, 3}, {game->doubles(), 88}, {game->triples(), 95}};
    for (const auto& [board, position] : cells) {
      // Makes sure the cell is staked and drawn on the gold art; on a plain cell the contrast
      // would tell nothing about the stake's background.
      QVERIFY(board->holdsBet(position));
      QCOMPARE(board->backgroundOf(position), QString("assets/rerura_zodaru/bet_bg.png"));
      const QRectF cell = board->cellRect(position);
      // The number fills the upper half, the amount the lower; the frame stays out.
      const QRectF number(cell.left() + cell.width() * 0.15, cell.top() + cell.height() * 0.08,
                          cell.width() * 0.7, cell.height() * 0.44);
      const QRectF amount(cell.left() + cell.width() * 0.15, cell.top() + cell.height() * 0.52,
                          cell.width() * 0.7, cell.height() * 0.42);
      QString why;
      QVERIFY2(readable(image, g.onScreen(board, number), Qt::white, why),
               qPrintable(board->labelAt(position) + ": " + why));
      QVERIFY2(readable(image, g.onScreen(board, amount), Qt::black, why),
               qPrintable(board->labelAt(position) + " amount: " + why));
    }
  }

  // The game's texts that must read on our art: the line totals and the hover cards' "WIN",
  // the older rounds of the result strip, the seconds, the chips' values and the round number.
  void theGamesLabelsStandOutFromTheirArt_data() {
    // A row changes just the last check, the seconds; the other labels are measured at 45 seconds
    // of betting each time.
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("status");
    QTest::newRow("betting") << 45 << 1;
    QTest::newRow("long_betting") << 100 << 1;
    QTest::newRow("last_seconds") << 6 << 1;
    QTest::newRow("draw") << 12 << 2;
  }
  void theGamesLabelsStandOutFromTheirArt() {
    QFETCH(int, seconds);
    QFETCH(int, status);
    Game g;
    ReruraZodaruGameView* game = g.game();
    QVERIFY(game);
    // The strip has no older rounds to measure until the results reply is in.
    QTRY_VERIFY(g.results().state().reruraZodaruResultList.size() == 6);
    g.tick(45, 1);
    g.engine().selectChips(2, 10);
    g.engine().singleAddBet(55, 10, 2);
    g.engine().singleAddBet(56, 20, 2);
    g.engine().singleAddBet(QString("017"), 10, 3);
    // The hovers are set together so that one shot holds the row's bubble and both boards' cards.
    g.engine().setHoverGame("55");
    g.engine().setHoverRow(5);
    g.engine().setHoverTripleGame("017");
    QImage image = g.shot();
    const double W = game->width();
    QString why;

    // "Total Play" and the row's total, and the doubles card's "WIN" with its amount.
    DoubleBetGrid* doubles = game->doubles();
    const QRectF bubble = doubles->overlayRect({BetBoard::Item::Kind::row, 5});
    // Cuts a full-width band out of a box by fractions of its height: from 0.18 and height 0.3 in
    // a box 100 high is the band from 18 to 48.
    const auto part = [](const QRectF& box, double from, double height) {
      return QRectF(box.left(), box.top() + box.height() * from, box.width(),
                    box.height() * height);
    };
    QVERIFY2(readable(image, g.onScreen(doubles, part(bubble, 0.18, 0.3)), Qt::white, why),
             qPrintable(why));
    QVERIFY2(readable(image, g.onScreen(doubles, part(bubble, 0.46, 0.3)), Qt::black, why),
             qPrintable(why));
    for (BetBoard* board :
         {static_cast<BetBoard*>(doubles), static_cast<BetBoard*>(game->triples())}) {
      const HoverCard card = board->hoverCard();
      // The line positions used below are those of a normal card.
      QCOMPARE(card.kind, HoverCard::Kind::normal);
      const QRectF box = board->cardRect(card.position);
      // Lines are sixths from half a line down: "WIN" is the third, its amount the fourth.
      QVERIFY2(readable(image, g.onScreen(board, part(box, 2.5 / 6, 1.0 / 6)), board->style().brown,
                        why),
               qPrintable(why));
      QVERIFY2(readable(image, g.onScreen(board, part(box, 3.5 / 6, 1.0 / 6)), board->style().brown,
                        why),
               qPrintable(why));
    }

    // The older rounds of the result strip (the latest has its white boxes).
    QWidget* strip = game->findChild<ReruraZodaruResult*>();
    QVERIFY(strip);
    // Skips the latest round at the left end: 0.084 of the game's width, or 134.4 pixels at a
    // width of 1600.
    const double firstEnd = (0.018 + 0.04 + 0.026) * W;
    QVERIFY2(
        readable(image,
                 g.onScreen(strip, QRectF(firstEnd, 0, strip->width() - firstEnd, strip->height())),
                 Qt::black, why),
        qPrintable(why));

    // The chips' values, black on their faces.
    for (QWidget* chip : game->bottom()->chips()) {
      // Keeps the middle half of the width and the middle 40% of the height, so the chip's rim
      // stays out of the sample.
      const QRectF face = QRectF(chip->rect())
                              .adjusted(chip->width() * 0.25, chip->height() * 0.3,
                                        -chip->width() * 0.25, -chip->height() * 0.3);
      QVERIFY2(readable(image, g.onScreen(chip, face), Qt::black, why), qPrintable(why));
    }

    // The round number.
    QWidget* gameId = game->findChild<QWidget*>("gameIdDisplay");
    QVERIFY(gameId);
    QVERIFY2(
        readable(image, g.onScreen(gameId, QRectF(gameId->rect())), QColor(144, 238, 144), why),
        qPrintable(why));

    // The seconds in their colour of the phase, on the ring's window.
    g.tick(seconds, status);
    image = g.shot();
    QWidget* centre = game->findChild<QWidget*>("centerSection");
    QVERIFY(centre);
    const double side = centre->width();
    // `side` cancels out of the top edge, which lies 0.364 W above the bottom of the section. At W
    // = 1000 the box is 60x34 and starts 364 above it.
    const QRectF digits(side / 2 - 0.03 * W, centre->height() - side - 0.33 * W + side - 0.034 * W,
                        0.06 * W, 0.034 * W);
    // Red for a draw or for the last ten seconds: 6 in betting and 12 in a draw are red, 45 and
    // 100 in betting are yellow.
    const QColor lit =
        status == 2 || seconds <= 10 ? QColor(0xff, 0x30, 0x2a) : QColor(0xff, 0xe4, 0x4a);
    QVERIFY2(readable(image, g.onScreen(centre, digits), lit, why), qPrintable(why));
  }
};

QTEST_MAIN(LegibilityTest)
#include "tst_legibility.moc"
