/*
 * Drives the chips row and the betting board with simulated mouse events and checks what they
 * request, how they animate and what they repaint. Controls puts both widgets over a ManualClock
 * and a ScriptedCardLink, so long presses and lifts move when a test advances the clock, and the
 * widgets' requests land in link.calls in the order they were made. A test usually sets the round
 * through the link, acts on a chip or a cell, then compares the calls or the widget's state.
 * Repaints go through the real event loop instead, so the repaint test waits with qWait. The
 * remaining tests call CellView and the painters directly, with zero sizes or onto an image whose
 * pixels are read back.
 */
#include "card_ui_fixture.h"

#include "core/assets/fonts.h"
#include "core/widgets/design_metrics.h"
#include "features/card_games/presentation/card_betting_grid.h"
#include "features/card_games/presentation/card_bottom_section.h"
#include "features/card_games/presentation/card_center_displays.h"
#include "features/card_games/presentation/card_chips_buttons.h"
#include "features/card_games/presentation/card_popup_service.h"
#include "features/quorlo_joker/presentation/quorlo_joker_styles.h"
#include "features/zodir_idiz_12/presentation/ruror12_styles.h"

#include <QPainter>

#include <QtTest>
#include <cmath>
#include <memory>

using namespace tamvi;
using namespace tamvi::test;
using namespace tamvi::cards;

namespace {

// The chips row, the buttons and the board of the twelve-card game over a scripted game.
struct Controls {
  // The canvas is the parent of both widgets, and betting(40) comes last so that a round open for
  // bets reaches widgets that are already built, placed and shown. Tests that need a locked round
  // call betting(10) afterwards.
  Controls() {
    canvas = makeCanvas();
    chips = new ChipsRow(clock, link, ruror12::cardStyles().chips, canvas);
    chips->setGeometry(QRect(QPoint(100, 700), chips->sizeHint()));
    grid = new CardBettingGrid(clock, link, ruror12::cardStyles().bettingGrid, canvas);
    grid->setGeometry(24, 72, 1000, 560);
    canvas->show();
    link.betting(40);
  }
  // Deleting the canvas takes the chips row and the grid with it. This runs before the members are
  // destroyed, so the widgets are gone while the clock and the link they were built on still
  // exist.
  ~Controls() { delete canvas; }
  BettingCell* cell(const char* spot) { return grid->cell(spot); }
  // Gives the click position for a cell in the cell's own coordinates. layoutBox() is in the
  // grid's coordinates, so the widget's top left corner is subtracted: a box centred on (300, 200)
  // in a widget at (250, 170) gives (50, 30). Aiming at the layout box keeps the click on the spot
  // itself even where the widget's rectangle is not the same as the box.
  QPoint centreOf(BettingCell* c) {
    return (c->layoutBox().center() - QPointF(c->geometry().topLeft())).toPoint();
  }
  ManualClock clock;
  ScriptedCardLink link;
  QWidget* canvas;
  ChipsRow* chips;
  CardBettingGrid* grid;
};

// Finds a chip by its face value, not by its place in the row. It returns null for a value the row
// does not have, and the callers use the result unchecked, so they must ask for a value this game
// offers: 2, 5, 10, 50, 100 or 500.
InteractiveChip* chipOf(ChipsRow* row, int value) {
  for (InteractiveChip* c : row->chips()) {
    if (c->value() == value) return c;
  }
  return nullptr;
}

}  // namespace

// Qt Test runs the private slots one by one, and a slot ending in _data fills the table for the
// slot of the same name. The mouse tests each build their own Controls, so no selection, bet or
// recorded call carries over from one to the next.
class CardControlsTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once, before the other slots, so the fonts are loaded by the time the first widget or
  // painter is made.
  void initTestCase() { loadFonts(); }

  // --- chips ----------------------------------------------------------------------------

  void theFivePointChipStartsSelected() {
    Controls c;
    QVERIFY(chipOf(c.chips, 5)->isSelected());
    QVERIFY(!chipOf(c.chips, 2)->isSelected());
  }

  void aTapClicksThenSelectsEvenTheSelectedChip() {
    Controls c;
    QTest::mouseClick(chipOf(c.chips, 5), Qt::LeftButton);
    QTest::mouseClick(chipOf(c.chips, 50), Qt::LeftButton);
    // The first number is the chip's index and the second its value: in 2 5 10 50 100 500 the 5
    // sits at index 1 and the 50 at index 3. Tapping the 5, which is already selected, is still
    // reported, and "tap" precedes each selection.
    QCOMPARE(c.link.calls, (QStringList{"tap", "selectChip 1 5", "tap", "selectChip 3 50"}));
  }

  void aLockedRowKeepsItsSelectionAndTakesNothing() {
    Controls c;
    // With 10 left the row is locked, while the 40 set by Controls leaves it open. The lock must
    // already refuse the press, not just the selection, which is why isPressed() is read between
    // press and release.
    c.link.betting(10);
    InteractiveChip* chip = chipOf(c.chips, 10);
    QTest::mousePress(chip, Qt::LeftButton);
    QVERIFY(!chip->isPressed());
    QTest::mouseRelease(chip, Qt::LeftButton);
    QVERIFY(c.link.calls.isEmpty());
    QVERIFY(chipOf(c.chips, 5)->isSelected());
  }

  void aPressDraggedAwayIsCancelled() {
    Controls c;
    InteractiveChip* chip = chipOf(c.chips, 10);
    QTest::mousePress(chip, Qt::LeftButton);
    QVERIFY(chip->isPressed());
    // (-40, -40) is in the chip's own coordinates and so lies above and to the left of it. As no
    // call at all is recorded, "tap" belongs to a completed click and not to the press.
    QTest::mouseMove(chip, QPoint(-40, -40));
    QTest::mouseRelease(chip, Qt::LeftButton, {}, QPoint(-40, -40));
    QVERIFY(!chip->isPressed());
    QVERIFY(c.link.calls.isEmpty());
  }

  void theSelectedChipRisesAndSettles() {
    Controls c;
    // Changes a copy of the current round and hands it back, so the selection arrives from the
    // link and not from a click.
    CardRound r = c.link.round();
    r.selectedValue = 100;
    c.link.setRound(r);
    InteractiveChip* chip = chipOf(c.chips, 100);
    // The lift is still zero here because the animation follows the manual clock, which has not
    // moved since the selection changed. At 110 ms the chip is on its way, and at 310 ms it rests
    // at 5.0, the lift this game configures. The 5 chip, selected at the start, ends with no lift.
    QCOMPARE(chip->lift(), 0.0);
    c.clock.advance(110);
    QVERIFY(chip->lift() > 0);
    c.clock.advance(200);
    QCOMPARE(chip->lift(), 5.0);
    QVERIFY(chipOf(c.chips, 5)->lift() == 0.0);
  }

  // --- the board ------------------------------------------------------------------------

  void aLeftClickClicksThenAdds() {
    Controls c;
    BettingCell* cell = c.cell("QS");
    QTest::mouseClick(cell, Qt::LeftButton, {}, c.centreOf(cell));
    QCOMPARE(c.link.calls, (QStringList{"tap", "addBet QS"}));
  }

  void aRightClickRemovesSilently() {
    Controls c;
    BettingCell* cell = c.cell("ROW_K");
    QTest::mouseClick(cell, Qt::RightButton, {}, c.centreOf(cell));
    // The list holds the removal alone: unlike a left click, a right click records no "tap" before
    // it.
    QCOMPARE(c.link.calls, (QStringList{"removeBet ROW_K"}));
  }

  void aLongPressRemovesAndItsReleaseAddsNothing() {
    Controls c;
    BettingCell* cell = c.cell("COL_D");
    QTest::mousePress(cell, Qt::LeftButton, {}, c.centreOf(cell));
    // Stops one millisecond short of the threshold to show that nothing happens early. The next
    // single millisecond completes the long press.
    c.clock.advance(BettingCell::kLongPressMs - 1);
    QVERIFY(c.link.calls.isEmpty());
    c.clock.advance(1);
    QTest::mouseRelease(cell, Qt::LeftButton, {}, c.centreOf(cell));
    // One comparison covers both halves: the removal was recorded while the button was down, and
    // the release added neither "tap" nor "addBet".
    QCOMPARE(c.link.calls, (QStringList{"removeBet COL_D"}));
  }

  void aShortPressIsATap() {
    Controls c;
    BettingCell* cell = c.cell("JH");
    QTest::mousePress(cell, Qt::LeftButton, {}, c.centreOf(cell));
    c.clock.advance(BettingCell::kLongPressMs - 10);
    QTest::mouseRelease(cell, Qt::LeftButton, {}, c.centreOf(cell));
    // Moves the clock past the moment the long press would have fired, 10 ms after the release. A
    // timer still running then would add a "removeBet JH" to the list.
    c.clock.advance(100);
    QCOMPARE(c.link.calls, (QStringList{"tap", "addBet JH"}));
  }

  void aLockedBoardTakesNoClickPressOrRightClick() {
    Controls c;
    c.link.betting(10);
    BettingCell* cell = c.cell("KC");
    QTest::mouseClick(cell, Qt::LeftButton, {}, c.centreOf(cell));
    QTest::mouseClick(cell, Qt::RightButton, {}, c.centreOf(cell));
    // The third attempt is a press held for 600 ms on the manual clock, so the long-press path is
    // tried as well as both clicks.
    QTest::mousePress(cell, Qt::LeftButton, {}, c.centreOf(cell));
    c.clock.advance(600);
    QTest::mouseRelease(cell, Qt::LeftButton, {}, c.centreOf(cell));
    QVERIFY(c.link.calls.isEmpty());
  }

  void onlyTheDrawnCardWins_data() {
    QTest::addColumn<QString>("spot");
    QTest::addColumn<bool>("winning");
    QTest::newRow("the card") << "QD" << true;
    QTest::newRow("its row") << "ROW_Q" << false;
    QTest::newRow("its column") << "COL_D" << false;
    QTest::newRow("another card") << "QH" << false;
  }
  // Works on CellView::of alone, without a widget. With QD drawn, ROW_Q and COL_D both cover the
  // card, yet neither is marked: the spot must be the drawn card itself.
  void onlyTheDrawnCardWins() {
    QFETCH(QString, spot);
    QFETCH(bool, winning);
    CardRound r;
    r.winCard = "QD";
    r.resultShowTime = true;
    QCOMPARE(CellView::of(spot, r).isWinning, winning);
    r.resultShowTime = false;  // not before the wheel has shown it
    QVERIFY(!CellView::of(spot, r).isWinning);
  }

  void aSpotWithoutItsOwnChipShowsTheSelectedOne() {
    CardRound r;
    r.selectedValue = 100;
    r.activeBets = {{"JH", 15}};
    r.cardLastChip = {{"JH", 10}};
    // JH has a last chip of its own, so it shows 10, neither its stake of 15 nor the selected 100.
    // JS has none and falls back to 100.
    QCOMPARE(CellView::of("JH", r).lastChip, 10);
    QCOMPARE(CellView::of("JS", r).lastChip, 100);
    // 20 is not a chip of this game, and its picture is that of the 5.
    QCOMPARE(ruror12::cardStyles().bettingGrid.chipPath(20),
             QStringLiteral("assets/ruror_12/luck_bet_chips/5.png"));
  }

  void aChangeRepaintsOnlyTheCellsItTouches() {
    Controls c;
    // Lets the first paints finish before the recorder is installed; otherwise they would count as
    // repaints.
    QTest::qWait(50);
    // Every painted rectangle, in the grid's coordinates.
    struct Recorder : QObject {
      QList<QRect> rects;
      QWidget* grid = nullptr;
      // Notes the rectangle of each paint event and returns false, so the widget still paints. A
      // cell reports in its own coordinates and is shifted by its position in the grid; the grid's
      // own rectangles are kept as they are.
      bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
          auto* w = static_cast<QWidget*>(o);
          const QRect r = static_cast<QPaintEvent*>(e)->rect();
          rects << (w == grid ? r : r.translated(w->pos()));
        }
        return false;
      }
    } recorder;
    for (BettingCell* cell : c.grid->cells()) cell->installEventFilter(&recorder);
    // Must be set before the event loop runs again, because the filter compares against it to tell
    // the grid from a cell.
    recorder.grid = c.grid;
    c.grid->installEventFilter(&recorder);
    c.link.betting(39);  // a tick: nothing on the board changes
    QTest::qWait(30);
    QCOMPARE(recorder.rects.size(), 0);
    CardRound r = c.link.round();
    r.activeBets = {{"KH", 5}};
    c.link.setRound(r);
    QTest::qWait(30);
    // Without this check the loop below would pass when nothing was painted at all.
    QVERIFY(!recorder.rects.isEmpty());
    const QRect changed = c.cell("KH")->geometry();
    for (const QRect& rect : recorder.rects) {
      QVERIFY2(changed.contains(rect), qPrintable(QStringLiteral("%1,%2 %3x%4 outside %5,%6 %7x%8")
                                                      .arg(rect.x())
                                                      .arg(rect.y())
                                                      .arg(rect.width())
                                                      .arg(rect.height())
                                                      .arg(changed.x())
                                                      .arg(changed.y())
                                                      .arg(changed.width())
                                                      .arg(changed.height())));
    }
  }

  // The card-wheel board's min/max plate over its top right corner lies on no spot and stays
  // inside the board's frame, at every canvas size.
  void theCardWheelPlateKeepsClearOfTheSpotsAndTheFrame_data() {
    QTest::addColumn<QSize>("canvas");
    QTest::newRow("1600x900") << QSize(1600, 900);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
  }
  void theCardWheelPlateKeepsClearOfTheSpotsAndTheFrame() {
    QFETCH(QSize, canvas);
    ManualClock clock;
    ScriptedCardLink link;
    // Declared after the clock and the link, so the window and the grid it owns are destroyed
    // before them.
    std::unique_ptr<QWidget> window(makeCanvas(canvas.width(), canvas.height()));
    const BettingGridStyle& style = quorlo::cardStyles().bettingGrid;
    auto* grid = new CardBettingGrid(clock, link, style, window.get());
    // Asks for the rectangle the grid widget needs when the board itself starts at 0.36 of the
    // width and 0.08 of the height. toAlignedRect() then rounds outwards to whole pixels, so
    // nothing is cut off.
    const QRectF area = grid->areaFor(QPointF(0.36 * canvas.width(), 0.08 * canvas.height()),
                                      DesignMetrics(QSizeF(canvas)));
    grid->setGeometry(area.toAlignedRect());
    window->show();
    QCoreApplication::processEvents();
    const QRectF plate = grid->plateRect();
    // Comes before the loop because an empty rectangle intersects nothing, which would let the
    // spots check pass without a plate.
    QVERIFY(!plate.isEmpty());
    for (BettingCell* cell : grid->cells()) {
      QVERIFY2(!QRectF(cell->geometry()).intersects(plate), qPrintable(cell->spot()));
    }
    // Inside the padded board, where its frame is not.
    const double boardLeft = 0.36 * canvas.width() - area.left();  // in the grid's coordinates
    // gridW is a share of the canvas width and padX a share of the board's width, so the right
    // padding is taken off the board's right edge. The half pixel below allows for rounding.
    const double paddedRight = boardLeft + style.gridW * canvas.width() * (1 - style.padX);
    QVERIFY2(plate.right() <= paddedRight + 0.5,
             qPrintable(QString("%1 > %2").arg(plate.right()).arg(paddedRight)));
  }

  // Before the first layout every size is zero: nothing may come out infinite or NaN.
  void nothingDividesByZeroBeforeTheFirstLayout() {
    ManualClock clock;
    ScriptedCardLink link;
    // The bound of 1e6 also catches results that are finite but absurdly large, as a division by a
    // tiny number would give.
    auto finite = [](const QRectF& r) {
      return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) &&
             std::isfinite(r.height()) && qAbs(r.x()) < 1e6 && qAbs(r.width()) < 1e6;
    };
    for (const BettingGridStyle* style :
         {&ruror12::cardStyles().bettingGrid, &quorlo::cardStyles().bettingGrid}) {
      CardBettingGrid grid(clock, link, *style);  // no window, no size
      grid.resize(0, 0);
      for (BettingCell* cell : grid.cells()) {
        QVERIFY2(finite(cell->layoutBox()), qPrintable(cell->spot()));
      }
      QVERIFY(finite(grid.plateRect()));
      BettingCellPainter painter(*style, CellType::card, QSizeF(0, 0));
      QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
      QPainter p(&image);
      // Nothing is read back from the image: the call only has to get through an empty rectangle.
      painter.paint(p, QRectF(), AssetGenImage(""), CellView{});
      QVERIFY(finite(painter.paintRect(QSizeF(0, 0))));
    }
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    for (const BottomSectionStyle* style :
         {&ruror12::cardStyles().bottomSection, &quorlo::cardStyles().bottomSection}) {
      for (const QRectF& r : HistoryStripPainter::slotRects(*style, QSizeF(0, 0)))
        QVERIFY(finite(r));
      HistoryStripPainter::paint(p, QSizeF(0, 0), *style, {}, 1);
      TimerPainter::paint(p, QRectF(), *style, 0, "00", 0.5);
    }
    HistoryFramePainter::paint(p, QSizeF(0, 0));
    QVERIFY(std::isfinite(HistoryFramePainter::dividerX(0, 3)));
    const auto xs =
        CenterResultPainter::slidePositions(ruror12::cardStyles().centerDisplay, 0, 9, 1234);
    // A picture may have no position, and then there is nothing to check.
    for (const auto& x : xs) QVERIFY(!x || std::isfinite(*x));
    CenterResultPainter::paint(p, QRectF(), ruror12::cardStyles().centerDisplay, CenterInput{},
                               CenterResultPainter::Display::finalResult, 0, {});
    CardPopupPainter popup(ruror12::cardStyles().cardPopup, {std::nullopt, "1"});
    QVERIFY(finite(popup.contentRect(QSizeF(0, 0))));
    popup.paint(p, QSizeF(0, 0));
    QVERIFY(
        std::isfinite(CenterResultPainter::finalScale(ruror12::cardStyles().centerDisplay, 10)));
  }

  // Pixel probes of the cell painter: the winning border, the bars and the word on them.
  void theCellPainterMarksAWinningCard() {
    const BettingGridStyle& style = ruror12::cardStyles().bettingGrid;
    // The ruror12 board on a 1600 x 900 canvas; its height is 0.61 x 900 = 549.
    const QSizeF grid(992, 549);
    BettingCellPainter painter(style, CellType::card, grid);
    const AssetGenImage card("assets/ruror_12/ruror_12_cards/QD.png");
    const QSizeF box = painter.boxSize(card);
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    // Starts again from black, so no pixel of the previous view can satisfy a probe. The QPainter
    // ends with the lambda, before the image is read.
    auto paint = [&](CellView view) {
      image.fill(Qt::black);
      QPainter p(&image);
      painter.paint(p, QRectF(QPointF(120, 80), box), card, view);
    };
    paint({0, 5, true, true});
    // One pixel inside the card's left edge and halfway down, on the border. The next probe sits
    // 20 pixels left of the middle and 10 above the bottom, on the bar.
    const QColor border = image.pixelColor(121, 80 + int(box.height() / 2));
    QVERIFY2(border.green() > 200 && border.red() < 140, qPrintable(border.name()));
    // The green bar under it, no chip.
    const QColor bar =
        image.pixelColor(120 + int(box.width() / 2) - 20, 80 + int(box.height()) - 10);
    QVERIFY2(bar.green() > bar.red() && bar.green() > bar.blue(), qPrintable(bar.name()));
    // The same bar pixel with both flags off must now be clearly red, by more than 60 over its
    // green.
    paint({0, 5, false, false});
    const QColor red =
        image.pixelColor(120 + int(box.width() / 2) - 20, 80 + int(box.height()) - 10);
    QVERIFY2(red.red() > red.green() + 60, qPrintable(red.name()));
  }
};

// The Q_OBJECT class lives in this .cpp, so the moc output has to be included at its end.
QTEST_MAIN(CardControlsTest)
#include "tst_card_controls.moc"
