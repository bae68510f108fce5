/*
 * Tests the boards for one, two and three digits by sending mouse events to real widgets and
 * reading the stakes, sounds, pictures and hover cards that result. A click passes through the
 * board to the engine, and the board then shows what the engine's state holds. Timed steps such as
 * the win animation follow a clock that the tests move by hand. Tests about wins first play a
 * whole round through drawRound, because the highlight depends on a submitted bet, a fetched
 * result and the draw ticks in that order.
 */
#include "support/rerura_screen_fixture.h"

#include "features/rerura_zodaru/presentation/widgets/double_bet_grid.h"
#include "features/rerura_zodaru/presentation/widgets/single_bet_grid.h"
#include "features/rerura_zodaru/presentation/widgets/triple_bet_grid.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>

using namespace tamvi;
using namespace tamvi::rerura;
using namespace tamvi::test;

namespace {

const QString kAdd = "assets/sound/num_select.mp3";
const QString kRemove = "assets/sound/Unselect.mp3";

// Starts with a balance of a million, so that the stakes in these tests are not refused for lack
// of points.
struct Boards : ReruraScreenFixture {
  Boards() {
    recorder.balance = 1000000;
    profile().addBalance(1000000);
    page = host();
  }
  template <typename Board>
  Board* make() {
    auto* board = new Board(container(), page);
    // The board and its geometry get the same screen width, so that the cell rectangles used for
    // clicks match the widget's size.
    board->setScreenWidth(1600);
    board->setGeometry(QRectF(QPointF(100, 200), board->boardSize(1600)).toRect());
    board->show();
    return board;
  }
  void lock() {
    // Second 9 of betting is past the lock at 10. The clock then moves on so that timed work
    // started by the tick can run.
    connect();
    tick(9, 1);
    clock().advance(600);
  }
  QWidget* page;
};

QPointF centre(const QRectF& r) { return r.center(); }

// Plays a round through its draw with 10 points on each (number, wheel) of `bets`; the draw is
// 4, 0, 5 (so 4, 40 and 405 win) with `jackpot` and a reply that credits `win`. Returns once the
// win highlight is on and the won cells have started their animation.
void drawRound(ReruraScreenFixture& f, const QList<std::pair<int, int>>& bets, int jackpot,
               int win) {
  f.recorder.balance = 5000;
  f.profile().addBalance(5000);
  // Both replies are scripted before connecting, since the ticks below post the bet and fetch the
  // result on their own.
  f.server().on("POST", "/api/rerura_zodaru/bet").reply(200, R"({"status":200,"data":{}})");
  // The three wheel results are read together as digits: 4, then 40, then 405.
  const QJsonObject r{
      {"id", 2},           {"games_no", 9},      {"wheel1_index", 4}, {"wheel1_result", 4},
      {"wheel2_index", 0}, {"wheel2_result", 0}, {"wheel3_index", 5}, {"wheel3_result", 5},
      {"jackpot", jackpot}};
  f.server()
      .on("GET", "/api/rerura_zodaru/result")
      .reply(200, QJsonDocument(QJsonObject{{"success", true},
                                            {"win_amount", win},
                                            {"result_rerura_zodaru", QJsonArray{r}}})
                      .toJson(QJsonDocument::Compact));
  f.connect();
  f.second(100, 1);
  f.engine().selectChips(2, 10);
  for (const auto& [number, wheel] : bets) {
    // Three-digit numbers are passed as text padded with zeros, so 7 would become "007". The other
    // wheels take the plain number.
    if (wheel == 3)
      f.engine().singleAddBet(QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')), 10, 3);
    else
      f.engine().singleAddBet(number, 10, wheel);
  }
  // Every second is played, so that the ticks that lock, submit and fetch are not skipped.
  for (int t = 99; t >= 0; --t) f.second(t, 1);
  f.tick(20, 2);
  // The reply comes through the real event loop, so this waits in real time. Moving the test clock
  // would not bring it in.
  QTRY_COMPARE(f.results().state().lastProcessedId, 2);
  f.clock().advance(1000);
  // The winning numbers are published at second 14, so the ticks lead up to it one by one.
  for (int t = 19; t >= 15; --t) f.second(t, 2);
  f.tick(14, 2);
  QCOMPARE(f.state().gridWinSingle, QString("4"));
  f.clock().advance(4000 + 1000);  // the result shows, then the highlight
  QVERIFY(f.state().showGridWinHighlight);
}

}  // namespace

class BetBoardsTest : public QObject {
  Q_OBJECT

 private slots:
  void aCellStakesOnLeftClickAndTakesOffOnRightClick() {
    Boards f;
    auto* strip = f.make<SingleBetGrid>();
    f.engine().selectChips(2, 10);
    click(strip, centre(strip->cellRect(7)));
    QCOMPARE(f.state().w1Bets.value(7), 10);
    click(strip, centre(strip->cellRect(7)), Qt::RightButton);
    // Taking off removes one chip of 10, the whole stake here. A cell that is no longer in the map
    // also reads as 0.
    QCOMPARE(f.state().w1Bets.value(7), 0);
    QCOMPARE(f.taps(), (QStringList{kAdd, kRemove}));
  }

  void theTriplesCellsStakeOnTheShownPage() {
    Boards f;
    auto* board = f.make<TripleBetGrid>();
    click(board, centre(board->tabRect(3)));
    // The page is held as its first number, so cell 45 on page 3 stands for 300 + 45 = 345.
    QCOMPARE(f.state().nextIds, 300);
    QCOMPARE(board->labelAt(0), QString("300"));
    click(board, centre(board->cellRect(45)));
    // No chip was selected, so the default of 2 points is staked.
    QCOMPARE(f.state().w3Bets.value(345), 2);
    QVERIFY(board->tabHoldsBets(3));
    QVERIFY(!board->tabHoldsBets(0));
    click(board, centre(board->tabRect(0)));
    QVERIFY(board->tabHoldsBets(3));  // also while another page shows
    QCOMPARE(f.taps(), (QStringList{TripleBetGrid::kTabSound, kAdd, TripleBetGrid::kTabSound}));
    click(board, centre(board->tabRect(0)));  // selected already: nothing
    QCOMPARE(f.taps().size(), 3);
  }

  void lineButtonsStakeOnTheirTenNumbers_data() {
    QTest::addColumn<bool>("triples");
    QTest::addColumn<bool>("row");
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("numbers");
    // The lists are samples from the line. The total of 50 checked later shows that ten numbers
    // got 5 each.
    QTest::newRow("doubles row 3") << false << true << 3 << QList<int>{30, 35, 39};
    QTest::newRow("doubles column 3") << false << false << 3 << QList<int>{3, 13, 93};
    QTest::newRow("triples row 2 on 300") << true << true << 2 << QList<int>{320, 329};
    QTest::newRow("triples column 4 on 300") << true << false << 4 << QList<int>{304, 394};
  }
  void lineButtonsStakeOnTheirTenNumbers() {
    QFETCH(bool, triples);
    QFETCH(bool, row);
    QFETCH(int, index);
    QFETCH(QList<int>, numbers);
    Boards f;
    f.engine().selectChips(1, 5);
    // The casts are needed because the two branches have different pointer types with no
    // conversion between them.
    BetBoard* board = triples ? static_cast<BetBoard*>(f.make<TripleBetGrid>())
                              : static_cast<BetBoard*>(f.make<DoubleBetGrid>());
    // Shows the page from 300 on, so that row 2 means 320 to 329 and column 4 means 304 to 394.
    if (triples) f.engine().updateGrid(300, 3);
    const auto kind = row ? BetBoard::Item::Kind::row : BetBoard::Item::Kind::column;
    const QPointF at = centre(board->lineButtonRect(kind, index));
    QCOMPARE(board->itemAt(at), (BetBoard::Item{kind, index}));
    click(board, at);
    // Three-digit stakes are held in w3Bets and two-digit stakes in w2Bets.
    const BetMap& map = triples ? f.state().w3Bets : f.state().w2Bets;
    for (int n : numbers) QCOMPARE(map.value(n), 5);
    int total = 0;
    for (int v : map) total += v;
    QCOMPARE(total, 50);
    // Hovered: "Total Play" with the line's total.
    QVERIFY(board->lineOverlay().has_value());
    QCOMPARE(board->lineOverlay()->second, 50);
    // The secondary button acts on the press.
    press(board, at, Qt::RightButton);
    total = 0;
    for (int v : (triples ? f.state().w3Bets : f.state().w2Bets)) total += v;
    // One press takes the chip off all ten numbers, so the total goes from 50 to 0.
    QCOMPARE(total, 0);
    QCOMPARE(f.taps(), (QStringList{kAdd, kRemove}));
  }

  void nothingReactsWhileBettingIsLocked() {
    Boards f;
    auto* doubles = f.make<DoubleBetGrid>();
    auto* triples = f.make<TripleBetGrid>();
    // Staked before the lock, so that a right click that still worked would change the map.
    f.engine().singleAddBet(12, 10, 2);
    f.lock();
    QVERIFY(f.state().noMoreBet);
    // Drops the sounds made so far, so that any tap found later comes from the clicks below.
    f.audio.clear();
    const auto before = f.state().w2Bets;
    click(doubles, centre(doubles->cellRect(12)));
    click(doubles, centre(doubles->cellRect(12)), Qt::RightButton);
    click(doubles, centre(doubles->lineButtonRect(BetBoard::Item::Kind::row, 1)));
    press(doubles, centre(doubles->lineButtonRect(BetBoard::Item::Kind::row, 1)), Qt::RightButton);
    click(triples, centre(triples->tabRect(5)));
    QCOMPARE(f.state().w2Bets, before);
    QCOMPARE(f.state().nextIds, 0);
    QVERIFY(f.taps().isEmpty());
    moveTo(doubles, centre(doubles->cellRect(12)));
    QVERIFY(!doubles->isHovered(12));
    QVERIFY(!doubles->lineOverlay().has_value());
    QCOMPARE(doubles->hoverCard().kind, HoverCard::Kind::none);
  }

  void theHoverCardTellsTheStakeTheWinOrTheLimit() {
    Boards f;
    auto* strip = f.make<SingleBetGrid>();
    f.engine().selectChips(7, 1000);
    // Ten stakes of 1000 bring the digit 0 to 10000, its limit.
    for (int i = 0; i < 10; ++i) f.engine().singleAddBet(0, 1000, 1);
    f.engine().selectChips(2, 10);
    f.engine().singleAddBet(3, 10, 1);
    f.engine().singleAddBet(3, 10, 1);
    moveTo(strip, centre(strip->cellRect(0)));
    QCOMPARE(strip->hoverCard().kind, HoverCard::Kind::limit);
    moveTo(strip, centre(strip->cellRect(3)));
    const HoverCard card = strip->hoverCard();
    QCOMPARE(card.kind, HoverCard::Kind::normal);
    QCOMPARE(card.number, QString("3"));
    QCOMPARE(card.amount, 20);
    // A single digit pays 9 times the stake, so 20 gives 180.
    QCOMPARE(card.win, 180);
    // The balance left is below the chip: the warning, on every staked cell below its limit.
    f.profile().deductBalance(1000000 - 10000 - 25);
    QCOMPARE(strip->hoverCard().kind, HoverCard::Kind::balance);
    moveTo(strip, centre(strip->cellRect(5)));  // no bet: no card id written
    QCOMPARE(strip->hoverCard().kind, HoverCard::Kind::none);
  }

  void theFirstClickOnAnEmptyCellOpensNoCard() {
    Boards f;
    auto* doubles = f.make<DoubleBetGrid>();
    click(doubles, centre(doubles->cellRect(42)));
    QCOMPARE(f.state().w2Bets.value(42), 2);
    QCOMPARE(doubles->hoverCard().kind, HoverCard::Kind::none);
    // A left press alone does not stake, as that takes the whole click. The amount is therefore
    // still 2, and the win 2 x 90.
    press(doubles, centre(doubles->cellRect(42)), Qt::LeftButton);
    QCOMPARE(doubles->hoverCard().kind, HoverCard::Kind::normal);
    QCOMPARE(doubles->hoverCard().number, QString("42"));
    QCOMPARE(doubles->hoverCard().win, 2 * 90);
  }

  void theChequerAndTheBetBackground() {
    Boards f;
    auto* doubles = f.make<DoubleBetGrid>();
    const QString green = "assets/rerura_zodaru/greenGridBg.png";
    const QString pink = "assets/rerura_zodaru/pinkGridBg.png";
    // The colour follows row plus column: 0 and 11 have even sums and are green, 1 and 10 have odd
    // sums and are pink.
    QCOMPARE(doubles->backgroundOf(0), green);
    QCOMPARE(doubles->backgroundOf(11), green);
    QCOMPARE(doubles->backgroundOf(1), pink);
    QCOMPARE(doubles->backgroundOf(10), pink);
    f.engine().singleAddBet(1, 10, 2);
    QCOMPARE(doubles->backgroundOf(1), QString("assets/rerura_zodaru/bet_bg.png"));
    auto* strip = f.make<SingleBetGrid>();
    // The strip has no chequer of its own, so a cell without a bet or a win has no picture name.
    QCOMPARE(strip->backgroundOf(4), QString());
  }

  void winningTextsAreReadAsTheBoardsDo() {
    Boards f;
    auto* strip = f.make<SingleBetGrid>();
    auto* doubles = f.make<DoubleBetGrid>();
    // A leading zero is accepted on both boards, so "07" wins cell 7 on each.
    f.engine().setGridWins("07", "07", "");
    QVERIFY(strip->isWinningNumber(7));
    QVERIFY(doubles->isWinningNumber(7));
    // Text that is not a number wins nothing, and the doubles board does not take the single
    // character "7" as 07.
    f.engine().setGridWins("x", "7", "");
    for (int p = 0; p < 10; ++p) QVERIFY(!strip->isWinningNumber(p));
    for (int p = 0; p < 100; ++p) QVERIFY(!doubles->isWinningNumber(p));
  }

  void aWonCellAnimatesForFiveAndAHalfSecondsThenShowsTheWinAmount() {
    ReruraScreenFixture f(false);  // the lock submits the bet
    auto* strip = new SingleBetGrid(f.container(), f.host());
    strip->setScreenWidth(1600);
    strip->resize(strip->boardSize(1600).toSize());
    strip->show();
    // The credited 90 is the stake of 10 times 9, with no jackpot.
    drawRound(f, {{4, 1}}, 0, 90);
    QVERIFY(strip->showsWinAnimation(4));
    QCOMPARE(strip->backgroundOf(4), QString("assets/rerura_zodaru/bet_bg.png"));
    // Moving the clock by zero runs work that was queued without a delay, and the picture
    // animation is started that way.
    f.clock().advance(0);
    QCOMPARE(strip->winGifCells(), QList<QString>{"4"});
    const HoverCard card = strip->hoverCard();  // the animating cell's card
    QCOMPARE(card.kind, HoverCard::Kind::normal);
    QCOMPARE(card.win, 90);
    // The animation lasts 5500 ms. This stops one millisecond short, and the next step lands on
    // the end.
    f.clock().advance(5499);
    QVERIFY(strip->showsWinAnimation(4));
    f.clock().advance(1);
    QVERIFY(!strip->showsWinAnimation(4));
    QCOMPARE(strip->backgroundOf(4), QString("assets/rerura_zodaru/win_number_amount_img.png"));
    QCOMPARE(strip->backgroundOf(5), QString());

    // The next round: its first ticks publish the betting phase before the round reset turns the
    // highlight off; the won cell, its bet still staged at that moment, does not play again.
    for (int t = 3; t >= 1; --t) f.second(t, 2);
    for (int t = 120; t >= 94; --t) {
      f.second(t, 1);
      QVERIFY2(!strip->showsWinAnimation(4), qPrintable(QString("at %1").arg(t)));
      QVERIFY(strip->winGifCells().isEmpty());
      QCOMPARE(strip->hoverCard().kind, HoverCard::Kind::none);
    }
    QCOMPARE(strip->backgroundOf(4), QString());
    QVERIFY(strip->winAmountCells().isEmpty());
  }

  // Each won cell's card tells the win the wallet is credited with: the round's jackpot
  // multiplies it as it does the credited win, so the three cards add up to the play box.
  void theWonCardsShowTheWinCreditedWithItsJackpot_data() {
    QTest::addColumn<int>("jackpot");
    QTest::addColumn<int>("multiplier");
    // A jackpot of 0 still pays the plain win, so its multiplier is 1 and not 0.
    QTest::newRow("no jackpot") << 0 << 1;
    QTest::newRow("3X") << 3 << 3;
    QTest::newRow("10X") << 10 << 10;
  }
  void theWonCardsShowTheWinCreditedWithItsJackpot() {
    QFETCH(int, jackpot);
    QFETCH(int, multiplier);
    ReruraScreenFixture f(false);
    QWidget* page = f.host();
    auto* strip = new SingleBetGrid(f.container(), page);
    auto* doubles = new DoubleBetGrid(f.container(), page);
    auto* triples = new TripleBetGrid(f.container(), page);
    for (BetBoard* board : {static_cast<BetBoard*>(strip), static_cast<BetBoard*>(doubles),
                            static_cast<BetBoard*>(triples)}) {
      board->setScreenWidth(1600);
      board->resize(board->boardSize(1600).toSize());
      board->show();
    }
    // The plain wins are 90, 900 and 9000, together 9990. With 3X the credit is 29970.
    const int credited = (10 * 9 + 10 * 90 + 10 * 900) * multiplier;
    drawRound(f, {{4, 1}, {40, 2}, {405, 3}}, jackpot, credited);
    // Starts the queued animations. Their cards then show without the pointer being on a board.
    f.clock().advance(0);
    int shown = 0;
    for (auto [board, win] :
         {std::pair<BetBoard*, int>{strip, 90}, {doubles, 900}, {triples, 9000}}) {
      const HoverCard card = board->hoverCard();
      QCOMPARE(card.kind, HoverCard::Kind::normal);
      QCOMPARE(card.amount, 10);
      QCOMPARE(card.win, win * multiplier);
      shown += card.win;
    }
    QCOMPARE(shown, credited);
    // The credited amount comes from the scripted reply while the cards work out their own wins,
    // so equality shows that both use the same jackpot.
    QCOMPARE(f.results().state().nextWinAmount, credited);
  }

  // The card's tail (the lowest point of its image) points down into its own cell.
  void theHoverCardsTailPointsAtItsCell_data() {
    QTest::addColumn<int>("wheel");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("alert");
    // The positions include both ends of a board, where a card centred on its cell could run past
    // the edge and its tail has to shift.
    for (int p : {0, 3, 9}) QTest::addRow("digit %d", p) << 1 << p << false;
    for (int p : {0, 55, 99}) QTest::addRow("double %d", p) << 2 << p << false;
    for (int p : {0, 91, 99}) QTest::addRow("triple 4%02d", p) << 3 << p << false;
    QTest::newRow("double 55 alert") << 2 << 55 << true;
    QTest::newRow("triple 491 alert") << 3 << 91 << true;
  }
  void theHoverCardsTailPointsAtItsCell() {
    QFETCH(int, wheel);
    QFETCH(int, position);
    QFETCH(bool, alert);
    Boards f;
    BetBoard* board = wheel == 1   ? static_cast<BetBoard*>(f.make<SingleBetGrid>())
                      : wheel == 2 ? static_cast<BetBoard*>(f.make<DoubleBetGrid>())
                                   : static_cast<BetBoard*>(f.make<TripleBetGrid>());
    // The triples board shows a hundred numbers at a time, so position 91 on this page is 491.
    if (wheel == 3) f.engine().updateGrid(400, 4);
    const QRectF card = board->cardRect(position);
    // The card is painted alone on a transparent image, so its outline can be read from the pixels
    // without the board behind it.
    QImage image(card.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter p(&image);
      ImageOptions fill;
      fill.fit = ImageFit::fill;
      const BetBoardStyle& s = board->style();
      // A card may open above or below its cell, in a normal or an alert look, which makes four
      // pictures to choose from.
      const bool below = board->cardOpensBelow(position);
      (alert ? (below ? s.cardAlertBelow : s.cardAlert)
             : (below ? s.cardNormalBelow : s.cardNormal))
          .paint(p, QRectF(QPointF(0, 0), card.size()), fill);
    }
    // The row with a solid pixel nearest the cell (the lowest, or the highest on a card that
    // opens below it), and the middle of its solid run.
    const bool below = board->cardOpensBelow(position);
    int tipX = -1;
    for (int i = 0; i < image.height() && tipX < 0; ++i) {
      // Scanning starts at the edge nearest the cell: the top row for a card below it, the bottom
      // row otherwise. It ends at the first row with a solid pixel.
      const int y = below ? i : image.height() - 1 - i;
      int from = -1, to = -1;
      for (int x = 0; x < image.width(); ++x) {
        // Pixels less than half opaque are skipped, so that soft edges and shadows do not count as
        // the tip.
        if (qAlpha(image.pixel(x, y)) < 128) continue;
        if (from < 0) from = x;
        to = x;
      }
      if (from >= 0) tipX = (from + to) / 2;
    }
    // A value of -1 means that no solid pixel was found, so there is no tip to compare.
    QVERIFY(tipX >= 0);
    // tipX is measured inside the image, so the card's left edge is added to compare it with the
    // cell in board coordinates.
    const double tip = card.left() + tipX;
    const QRectF cell = board->cellRect(position);
    // The tip must be more than 2 pixels inside the cell on both sides, so a tail on the border
    // between two cells fails.
    QVERIFY2(tip > cell.left() + 2 && tip < cell.right() - 2,
             qPrintable(
                 QString("tip at %1, cell %2 to %3").arg(tip).arg(cell.left()).arg(cell.right())));
  }

  void theTriplesBoardTurnsToTheWinningPageOncePerResult() {
    Boards f;
    auto* triples = f.make<TripleBetGrid>();
    f.engine().setGridWins("2", "42", "742");
    f.engine().setData(30, 1);
    // The page turn is queued, so the clock has to run, even by zero, before the page changes. 742
    // lies on the page that starts at 700.
    f.clock().advance(0);
    QCOMPARE(f.state().nextIds, 700);
    f.engine().updateGrid(100, 1);  // the retailer's choice stays
    // Gives a second turn the chance to run. The result was already followed once, so the page
    // must stay at 100.
    f.clock().advance(0);
    QCOMPARE(f.state().nextIds, 100);
    Q_UNUSED(triples);
  }
};

QTEST_MAIN(BetBoardsTest)
#include "tst_bet_boards.moc"
