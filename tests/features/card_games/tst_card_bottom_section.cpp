/*
 * Checks the bottom band of the two card games at two levels. The data-driven tests call the text,
 * strip and ring functions directly with a round, results and a profile built by small helpers, so
 * they need no window. The painters are probed by drawing into images and reading single pixels.
 * The last tests build the real widget on a shown canvas, feed it rounds through a scripted link
 * and move a hand-driven clock, so repaints can be counted over an exact span. R and Q are the two
 * games' styles, and much of the expected output differs between them.
 */
#include "card_ui_fixture.h"
#include "support/account_fixture.h"
#include "support/paint_recorder.h"

#include "core/assets/fonts.h"
#include "features/card_games/presentation/card_bottom_section.h"
#include "features/card_games/presentation/card_text.h"
#include "features/profile/profile_notifier.h"
#include "features/quorlo_joker/presentation/quorlo_joker_styles.h"
#include "features/zodir_idiz_12/presentation/ruror12_styles.h"

#include <QPainter>
#include <QtTest>

using namespace tamvi;
using namespace tamvi::test;
using namespace tamvi::cards;

namespace {

// Band compares addresses with this reference to tell which game a style belongs to. Pass R or Q
// itself: a copy of R would get the other game's chips and action buttons.
const BottomSectionStyle& R = ruror12::cardStyles().bottomSection;
const BottomSectionStyle& Q = quorlo::cardStyles().bottomSection;

// Derives noMoreBet from the other two values: status 2 sets it at any second, status 1 from 10
// seconds down. So 11 s with status 1 leaves it false, 10 s sets it, and status 0 with 0 s leaves
// it false.
CardRound roundAt(int seconds, int status, bool shown = false) {
  CardRound r;
  r.timerBetTime = seconds;
  r.timerStatus = status;
  r.noMoreBet = status == 2 || (status == 1 && seconds <= 10);
  r.resultShowTime = shown;
  return r;
}

CardResults won(const SentValue& amount) {
  CardResults r;
  r.winAmount = amount;
  return r;
}

// The time is fixed because stripPictures expects 09:05:30, its time part, in the first slot.
CardResultRow row(qint64 winNumber, qint64 jackpot, const QString& winCard = {}) {
  CardResultRow r;
  r.winNumber = winNumber;
  r.jackpot = jackpot;
  r.winCard = winCard;
  r.time = QStringLiteral("2024-05-01 09:05:30");
  return r;
}

// The band of a game over a scripted round, on a 1600 x 900 canvas.
struct Band : AccountFixture {
  // The window must be exposed before a test starts counting paints, or the first drawing of the
  // whole canvas would mix with the repaints under test.
  explicit Band(const BottomSectionStyle& style) {
    canvas = makeCanvas();
    band = new CardBottomSection(
        container, clock, link, style,
        &style == &R ? ruror12::cardStyles().chips : quorlo::cardStyles().chips,
        &style == &R ? ruror12::cardStyles().actionButtons : quorlo::cardStyles().actionButtons,
        canvas);
    // The band covers the whole canvas, not just its lower edge; it places its parts along the
    // bottom itself and leaves the rest out of its mask.
    band->setGeometry(canvas->rect());
    canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(canvas));
  }
  // A destructor's body runs before members and base are destroyed, so the canvas and the band on
  // it go while link, clock and container still exist.
  ~Band() { delete canvas; }
  ScriptedCardLink link;
  QWidget* canvas;
  CardBottomSection* band;
};

}  // namespace

// Qt Test runs every private slot as a test, except that x_data fills the table for x, which then
// runs once per row. A column's name and type must match the QFETCH that reads it.
class CardBottomSectionTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { loadFonts(); }

  void message_data() {
    QTest::addColumn<bool>("quorlo");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QJsonValue>("win");
    QTest::addColumn<QString>("text");
    QTest::newRow("11 s left") << false << 11 << 1 << false << QJsonValue(0) << "Place Your Chips";
    // Together with the row above this pins the limit: the last ten seconds already count as
    // closed, although the status is still 1.
    QTest::newRow("10 s left") << false << 10 << 1 << false << QJsonValue(0) << "NO MORE BET";
    QTest::newRow("card-wheel game, 11 s")
        << true << 11 << 1 << false << QJsonValue(0) << "PLACE YOUR CHIPS";
    // The win of 150 is already in the results, but until resultShowTime is set the message must
    // not give it away.
    QTest::newRow("wheel turning") << false << 15 << 2 << false << QJsonValue(150) << "NO MORE BET";
    QTest::newRow("a whole win") << false << 5 << 2 << true << QJsonValue(150) << "YOU WON ₹150";
    // An amount sent as a string is read as a number for the message, so "150.00" becomes 150.0,
    // while the numeric 150 above stays 150. The win box treats strings differently and keeps them
    // as sent.
    QTest::newRow("a win sent as 150.00")
        << true << 5 << 2 << true << QJsonValue("150.00") << "YOU WON ₹150.0";
    // Zero and text that is no number end in the same losing message, so a malformed amount is not
    // announced as a win.
    QTest::newRow("0.00") << false << 5 << 2 << true << QJsonValue("0.00")
                          << "BETTER LUCK NEXT TIME";
    QTest::newRow("not a number") << false << 5 << 2 << true << QJsonValue("abc")
                                  << "BETTER LUCK NEXT TIME";
    // With status 0 the card-wheel game has no text at all, which is what lets its message part
    // shrink to nothing in the last test.
    QTest::newRow("before the first tick") << true << 0 << 0 << false << QJsonValue(0) << "";
  }
  void message() {
    QFETCH(bool, quorlo);
    QFETCH(int, seconds);
    QFETCH(int, status);
    QFETCH(bool, shown);
    QFETCH(QJsonValue, win);
    QFETCH(QString, text);
    QCOMPARE(BottomTexts::messageText(quorlo ? Q : R, roundAt(seconds, status, shown), won(win)),
             text);
  }

  void statusBoxes_data() {
    QTest::addColumn<double>("balance");
    QTest::addColumn<int>("stake");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QJsonValue>("win");
    QTest::addColumn<QStringList>("values");
    // The values are balance, stake and win, in that order. The stake is taken off the balance
    // before it is sent: 1000 - 175 = 825.
    QTest::newRow("betting") << 1000.0 << 175 << false << false << QJsonValue(0)
                             << QStringList{"825", "175", "0"};
    // 100 - 150 would be -50; the box stops at 0, while the stake is still shown in full.
    QTest::newRow("the stake beyond the balance")
        << 100.0 << 150 << false << false << QJsonValue(0) << QStringList{"0", "150", "0"};
    // Once isBetTriggered is set the balance is taken as already reduced. Subtracting again would
    // show 700 instead of 850.
    QTest::newRow("sent: not taken off again")
        << 850.0 << 150 << true << false << QJsonValue(0) << QStringList{"850", "150", "0"};
    QTest::newRow("a real balance")
        << 950.5 << 0 << false << false << QJsonValue(0) << QStringList{"950.5", "0", "0"};
    QTest::newRow("the win as sent")
        << 1000.0 << 0 << false << true << QJsonValue("0.00") << QStringList{"1000", "0", "0.00"};
    QTest::newRow("a win that is no number")
        << 1000.0 << 0 << false << true << QJsonValue("abc") << QStringList{"1000", "0", "abc"};
  }
  // A number keeps the text the server wrote it with (QJsonDocument alone reads 100.0 as 100).
  void aWinKeepsItsWrittenForm() {
    // Pairs the parsed number with the text it arrived as. The text wins: 100 on its own would
    // read 100, with it the message and the box both say 100.0.
    const CardResults r = won(SentValue(QJsonValue(100), QStringLiteral("100.0")));
    QCOMPARE(BottomTexts::messageText(R, roundAt(5, 2, true), r), QString("YOU WON ₹100.0"));
    CardRound shown = roundAt(5, 2, true);
    ProfileState profile;
    profile.balance = 10;
    // The win is the last value in both games, so last() finds it although this game's list has no
    // balance in front.
    QCOMPARE(BottomTexts::statusValues(Q, shown, r, profile).last(), QString("100.0"));
    QCOMPARE(asReceivedText(SentValue(QJsonValue(20.5), QStringLiteral("20.50"))),
             QString("20.50"));
  }

  void statusBoxes() {
    QFETCH(double, balance);
    QFETCH(int, stake);
    QFETCH(bool, sent);
    QFETCH(bool, shown);
    QFETCH(QJsonValue, win);
    QFETCH(QStringList, values);
    // 40 s with status 1 is open betting, away from the 10 s limit, so the boxes depend just on
    // stake, balance, win and the two flags.
    CardRound r = roundAt(40, 1, shown);
    r.totalBet = stake;
    r.isBetTriggered = sent;
    ProfileState profile;
    profile.balance = balance;
    QCOMPARE(BottomTexts::statusValues(R, r, won(win), profile), values);
    // The card-wheel game has no balance box.
    QCOMPARE(BottomTexts::statusValues(Q, r, won(win), profile), values.mid(1));
  }

  void timer_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<double>("ring");  // -1: none
    // The ring is the share of 120 seconds still left, here 5 / 120 = 0.0417, and the digits are
    // padded to two places.
    QTest::newRow("5 s") << 5 << 1 << "05" << 5 / 120.0;
    QTest::newRow("120 s") << 120 << 1 << "120" << 1.0;
    // 150 / 120 would be 1.25, so the ring is held at a full turn; the digits are not held and
    // still read 150.
    QTest::newRow("above 120") << 150 << 1 << "150" << 1.0;
    // During the draw the seconds are ignored: the digits are 00 and there is no ring, unlike the
    // row below, where the ring exists with length 0.
    QTest::newRow("draw") << 15 << 2 << "00" << -1.0;
    QTest::newRow("before the first tick") << 0 << 0 << "00" << 0.0;
  }
  void timer() {
    QFETCH(int, seconds);
    QFETCH(int, status);
    QFETCH(QString, digits);
    QFETCH(double, ring);
    const CardRound r = roundAt(seconds, status);
    QCOMPARE(BottomTexts::timerDigits(r), digits);
    // ringFraction returns an empty optional for no ring. Mapping it to -1 keeps that apart from
    // 0, a real fraction.
    QCOMPARE(BottomTexts::ringFraction(r).value_or(-1), ring);
  }

  void stripTimes_data() {
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("shown");
    QTest::newRow("date and time") << "2024-05-01 09:05:30"
                                   << "09:05:30";
    // A date without a time reads as midnight, written out with seconds. An existing time keeps
    // its form: no seconds are added to 09:05 and the hour in 9:05:30 PM is not padded.
    QTest::newRow("a date") << "2024-05-01"
                            << "00:00:00";
    QTest::newRow("AM/PM kept") << "01-05-2024 9:05:30 PM"
                                << "9:05:30 PM";
    QTest::newRow("slashes, no seconds") << "2024/05/01 09:05"
                                         << "09:05";
    QTest::newRow("a time alone") << "09:05"
                                  << "09:05";
  }
  void stripTimes() {
    QFETCH(QString, time);
    QFETCH(QString, shown);
    QCOMPARE(stripTimeText(time), shown);
  }

  void drawTimes_data() {
    QTest::addColumn<QString>("drawtime");
    QTest::addColumn<QString>("shown");
    QTest::newRow("date and time") << "2024-05-01 21:05:30"
                                   << "21:05:30";
    // Three pieces separated by spaces: the date is dropped and the other two stay together, since
    // 9:05:30 without its PM would be a different time.
    QTest::newRow("AM/PM kept") << "01-05-2024 9:05:30 PM"
                                << "9:05:30 PM";
    QTest::newRow("the last piece") << "01-05-2024 9:05"
                                    << "9:05";
    QTest::newRow("one piece") << "9:05"
                               << "9:05";
    QTest::newRow("empty") << ""
                           << "";
  }
  void drawTimes() {
    QFETCH(QString, drawtime);
    QFETCH(QString, shown);
    QCOMPARE(drawTimeOfDay(drawtime), shown);
  }

  // rank, suit and multiplier are positions in the style's picture lists, not card values. Rank 0
  // is the queen and rank 2 the king, so the list does not follow card order.
  void stripPictures_data() {
    QTest::addColumn<bool>("quorlo");
    QTest::addColumn<qint64>("winNumber");
    QTest::addColumn<qint64>("jackpot");
    QTest::addColumn<QString>("winCard");
    QTest::addColumn<int>("rank");
    QTest::addColumn<int>("suit");
    QTest::addColumn<int>("multiplier");  // -1: none
    QTest::newRow("number 7 is QD") << false << qint64(7) << qint64(1) << "" << 0 << 2 << -1;
    // The number alone would give QD as in the row above; the card code KS takes precedence.
    // Jackpot 2 picks the first multiplier picture of this game, jackpot 1 none.
    QTest::newRow("the card wins over the number")
        << false << qint64(7) << qint64(2) << "KS" << 2 << 1 << 0;
    // A draw without a card is no result (rank -1): an empty slot, never a card.
    QTest::newRow("neither: no result") << false << qint64(0) << qint64(1) << "" << -1 << 0 << -1;
    QTest::newRow("number 13: no result")
        << false << qint64(13) << qint64(4) << "" << -1 << 0 << -1;
    QTest::newRow("card-wheel: number 13: no result")
        << true << qint64(13) << qint64(4) << "" << -1 << 0 << -1;
    QTest::newRow("not a card code: no result")
        << true << qint64(0) << qint64(4) << "XX" << -1 << 0 << -1;
    // The jackpot is held at 10, and this game's list starts at 2, so the position is 10 - 2 = 8.
    QTest::newRow("jackpot 15 shows 10x") << false << qint64(1) << qint64(15) << "" << 1 << 0 << 8;
    QTest::newRow("card-wheel: jackpot 1 shows n_text")
        << true << qint64(1) << qint64(1) << "" << 1 << 0 << 0;
    QTest::newRow("card-wheel: jackpot 0") << true << qint64(1) << qint64(0) << "" << 1 << 0 << 0;
    // Held at 20 here, and this list starts at 1, so the position is 20 - 1 = 19. Jackpots 1 and 0
    // both land on position 0.
    QTest::newRow("card-wheel: jackpot 25 shows 20x")
        << true << qint64(1) << qint64(25) << "" << 1 << 0 << 19;
  }
  void stripPictures() {
    QFETCH(bool, quorlo);
    QFETCH(qint64, winNumber);
    QFETCH(qint64, jackpot);
    QFETCH(QString, winCard);
    QFETCH(int, rank);
    QFETCH(int, suit);
    QFETCH(int, multiplier);
    const BottomSectionStyle& s = quorlo ? Q : R;
    CardResults results;
    // The row under test comes first and is the latest; two valid rows follow to show that it
    // neither shifts nor spoils its neighbours.
    results.historyList = {row(winNumber, jackpot, winCard), row(1, 1), row(2, 1)};
    const QList<StripSlot> slots_ = BottomTexts::stripSlots(s, results);
    QCOMPARE(slots_.size(), 10);
    // A draw without a result must equal a default slot apart from isLatest. It still occupies its
    // place, so the next draw stays in slot 1. Returning here also avoids indexing the picture
    // lists with -1.
    if (rank < 0) {
      StripSlot none;
      none.isLatest = true;
      QCOMPARE(slots_[0], none);
      QVERIFY(slots_[1].hasData);
      return;
    }
    QCOMPARE(slots_[0].rankImage, s.rankList[rank]);
    QCOMPARE(slots_[0].suitImage, s.suitList[suit]);
    QCOMPARE(slots_[0].multiplierImage, multiplier < 0 ? QString() : s.multiplierList[multiplier]);
    QVERIFY(slots_[0].isLatest && !slots_[1].isLatest);
    QCOMPARE(slots_[0].timeText, quorlo ? QString() : QStringLiteral("09:05:30"));
    // Three rows fill slots 0 to 2; the remaining slots exist but hold no data.
    QVERIFY(slots_[2].hasData && !slots_[3].hasData);
  }

  void stripSlotsShareTheWidth() {
    const QList<QRectF> r = HistoryStripPainter::slotRects(R, QSizeF(656, 108));
    QCOMPARE(r.size(), 10);
    QVERIFY(qAbs(r[0].width() / r[1].width() - 2.25) < 1e-9);
    const QList<QRectF> q = HistoryStripPainter::slotRects(Q, QSizeF(656, 108));
    QVERIFY(qAbs(q[0].width() / q[1].width() - 2.1) < 1e-9);
    // The slots start after an inset of 0.012 of the width, 7.872 px here.
    QVERIFY(qAbs(q[0].left() - 0.012 * 656) < 1e-9);
  }

  void frameDividers_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("first");
    // The first divider lies at p + c * (width - 2p) / (c + 9): inside a margin p, the first cell
    // is c units wide and nine more take one unit each. For 656 that is 6 + 2.1 * 644 / 11.1,
    // about 127.84.
    QTest::newRow("500 px and more: c = 2.1") << 656.0 << 6 + 2.1 * (656 - 12) / 11.1;
    QTest::newRow("narrower: c = 1.8") << 400.0 << 6 + 1.8 * (400 - 12) / 10.8;
    // Both values switch with the width; here 3 + 1.8 * 294 / 10.8 = 52.
    QTest::newRow("300 px or less: p = 3") << 300.0 << 3 + 1.8 * (300 - 6) / 10.8;
  }
  void frameDividers() {
    QFETCH(double, width);
    QFETCH(double, first);
    QVERIFY(qAbs(HistoryFramePainter::dividerX(width, 0) - first) < 1e-9);
  }

  // Pixel probes: the frame's two bands and gold line, the ring's arc from the top.
  void theFrameAndTheRingArePainted() {
    QImage frame(656, 108, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be filled before painting for the probes to
    // mean anything.
    frame.fill(Qt::transparent);
    {
      QPainter p(&frame);
      HistoryFramePainter::paint(p, frame.size());
    }
    // The gold line lies at int(0.68 * 108) = 73, so y 20 falls in the upper band and y 95 in the
    // lower.
    const QColor upper = frame.pixelColor(200, 20), lower = frame.pixelColor(200, 95);
    QVERIFY2(upper.blue() > 60 && upper.green() < 20, qPrintable(upper.name()));
    QVERIFY2(lower.red() > lower.blue() + 20, qPrintable(lower.name()));
    const QColor line = frame.pixelColor(200, int(0.68 * 108));
    QVERIFY2(line.red() > 200 && line.green() > 150, qPrintable(line.name()));

    QImage ring(300, 300, QImage::Format_ARGB32_Premultiplied);
    ring.fill(Qt::black);
    {
      QPainter p(&ring);
      // The digits are left empty so that no text can reach the probed pixels; 900 is the height
      // from which the radius below is worked out.
      TimerPainter::paint(p, ring.rect(), R, 900, "", 0.25);
    }
    // A quarter: lit right of the top, the track only left of it.
    const double r = (0.175 * 900 - 42) / 2;
    // r is 57.75, so the offset is 40 and the probes are (190, 110) and (110, 110), 45 degrees
    // either side of the top and about 56.6 from the centre. A quarter turn clockwise covers the
    // first, not the second.
    const QColor lit = ring.pixelColor(150 + int(r * 0.7), 150 - int(r * 0.7));
    const QColor track = ring.pixelColor(150 - int(r * 0.7), 150 - int(r * 0.7));
    QVERIFY2(lit.green() > 200, qPrintable(lit.name()));
    QVERIFY2(track.green() < lit.green() - 80, qPrintable(track.name()));
  }

  // The ring follows a new second in 900 ms at constant speed; the first value shows at once.
  void theRingMovesForNineHundredMillisecondsAfterATick() {
    Band b(R);
    b.link.betting(60);
    auto* timer = b.band->part("timer");
    QVERIFY(timer != nullptr);
    b.clock.advance(1000);
    b.link.betting(59);
    // Half of the 900 ms has passed, so the ring is still moving when the recorder starts. The
    // first run covers the remaining 450 ms, and the second must find nothing left to paint.
    b.clock.advance(450);
    PaintRecorder paints(b.canvas);
    paints.run(b.clock, 1000);
    QVERIFY(paints.count() > 0);
    QVERIFY2(timer->geometry().contains(paints.region().boundingRect()),
             qPrintable(paints.describe()));
    paints.clear();
    paints.run(b.clock, 1000);
    QCOMPARE(paints.count(), 0);
  }

  // At rest nothing paints; a tick repaints the timer and what changed with it only.
  void aTickRepaintsOnlyTheTimer() {
    Band b(Q);
    b.link.betting(40);
    PaintRecorder paints(b.canvas);
    paints.run(b.clock, 1000);
    // This quiet second is the baseline: paints counted after the next tick can then be put down
    // to that tick.
    QCOMPARE(paints.count(), 0);
    // 40 to 39 changes neither the message nor the boxes. A step from 11 to 10 would also switch
    // the message to NO MORE BET and paint outside the timer.
    b.link.betting(39);
    paints.run(b.clock, 1000);
    QVERIFY(paints.count() > 0);
    QVERIFY2(b.band->part("timer")->geometry().contains(paints.region().boundingRect()),
             qPrintable(paints.describe()));
  }

  void theBandLaysOutAlongTheBottomAndTakesThePointerOnlyOnItsParts() {
    Band b(R);
    const QRect status = b.band->part("statusBoxes")->geometry();
    QCOMPARE(status.left(), 16);  // the 0.01 W inset
    // QRect::bottom() is the last row inside, hence the + 1. The boxes end 18 px above the canvas
    // edge, at 882.
    QCOMPARE(status.bottom() + 1, qRound(900 - 0.02 * 900));
    const QRect strip = b.band->part("strip")->geometry();
    QCOMPARE(strip.width(), qRound(0.41 * 1600));
    QVERIFY(strip.top() < 900 - 0.25 * 900);  // reaching above the band
    const QRect message = b.band->part("message")->geometry();
    QVERIFY(message.left() > strip.right());
    // One pixel is allowed because both centres are rounded to whole pixels.
    QVERIFY(qAbs(message.center().y() - strip.center().y()) <= 1);
    // Qt passes mouse events outside a widget's mask to what lies beneath. This point is high
    // above the band, so the play area there must stay clickable.
    QVERIFY(!b.band->mask().contains(QPoint(800, 100)));
    QVERIFY(b.band->mask().contains(b.band->chipsRow()->geometry().center()));
  }

  void theMessageOfTheCardWheelGameTakesNoSpaceWhenEmpty() {
    Band b(Q);
    QCOMPARE(b.band->part("message")->size(), QSize(0, 0));
    b.link.betting(40);
    QVERIFY(b.band->part("message")->width() > 0);
  }
};

// QTEST_MAIN creates the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(CardBottomSectionTest)
#include "tst_card_bottom_section.moc"
