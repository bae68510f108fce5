/*
 * Runs the card games' popup service on a clock moved by hand and looks at what stands on the
 * navigator. The fixture gives each game its own service over one shared clock and navigator, so
 * the tests can see that the two do not disturb each other. A show call puts an entry up or
 * replaces the one there, currentEntry() and currentContent() reveal it, and advancing the clock
 * takes it down, after two seconds for the bet picture and three for the win box. The number text
 * and the painted win box are tested directly, without a service.
 */
#include "support/screen_fixture.h"

#include "core/assets/fonts.h"
#include "core/utils/utils.h"
#include "core/widgets/design_metrics.h"
#include "core/widgets/modal_overlay.h"
#include "features/card_games/presentation/card_popup_service.h"
#include "features/quorlo_joker/presentation/quorlo_joker_styles.h"
#include "features/zodir_idiz_12/presentation/ruror12_styles.h"

#include <QPainter>
#include <QtTest>

using namespace tamvi;
using namespace tamvi::test;
using cards::CardPopupContent;
using cards::CardPopupService;
using cards::CardPopupStyle;

namespace {

// The navigator with a page to click on; the services use this navigator as their root.
struct Fixture : ScreenFixture {
  // The services get a function that fetches the navigator, not the navigator itself. The
  // fixture's members share their names with the games' namespaces, but before :: the compiler
  // looks only for namespaces and types, so ruror12::cardStyles() still finds the function.
  Fixture()
      : ruror12(clock, ruror12::cardStyles().cardPopup, [this] { return navigator.get(); }),
        quorlo(clock, quorlo::cardStyles().cardPopup, [this] { return navigator.get(); }) {
    navigator->pushNamed("/host");
    navigator->show();
  }
  // False when nothing is up, and also for content without a picture, such as the win box. The
  // path is compared as text, not by address.
  bool showing(CardPopupService& s, const char* picture) {
    auto c = s.currentContent();
    return c && c->picture && c->picture->path() == std::string_view(picture);
  }
  CardPopupService ruror12;
  CardPopupService quorlo;
};

const char* const kBetPicture = "assets/quorlo_joker/bet_sucessfully.webp";
const char* const kNoMorePicture = "assets/quorlo_joker/no_more_bets.webp";

}  // namespace

class CardPopupServiceTest : public QObject {
  Q_OBJECT

 private slots:
  void aSecondAcceptanceKeepsThePictureUpTwoSecondsFromIt() {
    Fixture f;
    f.ruror12.showBetSuccess();
    QWidget* first = f.ruror12.currentEntry();
    QVERIFY(first != nullptr);
    f.clock.advance(1000);
    f.ruror12.showBetSuccess();
    // Counted from the first call the time is now 2900 ms, past the first picture's end at 2000.
    // The second call at 1000 moved the end to 3000, which the last 100 ms reach.
    f.clock.advance(1900);
    QVERIFY(f.showing(f.ruror12, kBetPicture));
    f.clock.advance(100);
    QCOMPARE(f.ruror12.currentEntry(), nullptr);
  }

  void theWinBoxReplacesThePictureAtOnceAndStaysThreeSeconds() {
    Fixture f;
    f.quorlo.showNoMoreBets();
    QVERIFY(f.showing(f.quorlo, kNoMorePicture));
    // The picture put up at 0 would end at 2000. The win box replaces it at 500 and has to last
    // until 3500, so the old deadline must not close it.
    f.clock.advance(500);
    f.quorlo.showWinPopup(cards::CardNumber{12.5, true});
    QCOMPARE(f.quorlo.currentContent()->winAmount, QStringLiteral("12.5"));
    int visible = 0;
    // A replaced popup can still be a child while it waits for deletion, so only the visible ones
    // are counted.
    for (QWidget* w : f.navigator->findChildren<QWidget*>("cardPopup")) visible += w->isVisible();
    QCOMPARE(visible, 1);
    f.clock.advance(2999);
    QVERIFY(f.quorlo.currentEntry() != nullptr);
    f.clock.advance(1);
    QCOMPARE(f.quorlo.currentEntry(), nullptr);
  }

  void theTwoGamesKeepTheirOwnSlots() {
    Fixture f;
    f.ruror12.showBetSuccess();
    f.quorlo.showBetSuccess();
    QVERIFY(f.ruror12.currentEntry() != nullptr);
    QVERIFY(f.quorlo.currentEntry() != nullptr);
    // The twelve-card game has no no-more-bets picture.
    f.ruror12.showNoMoreBets();
    QVERIFY(f.showing(f.ruror12, kBetPicture));
  }

  void thePopupStaysOverTheNextScreenAndOverDialogs() {
    Fixture f;
    f.ruror12.showWinPopup(250);
    auto* dialog = new ModalOverlay;
    dialog->open(f.navigator->topPage());
    // The predicate accepts no route, so the earlier pages are removed, including the one the
    // dialog was opened on.
    f.navigator->pushNamedAndRemoveUntil("/other", [](const QString&) { return false; });
    QWidget* popup = f.ruror12.currentEntry();
    QVERIFY(popup != nullptr && popup->isVisible());
    // Topmost child of the navigator: above the new route and whatever it holds.
    QCOMPARE(f.navigator->children().last(), popup);
    QCOMPARE(f.ruror12.currentContent()->winAmount, QStringLiteral("250"));
  }

  // A toast shown with a popup (a ticket saved as PDF just after "bet placed") stands beside it,
  // whichever came first, and returns to the middle when the popup hides.
  void aToastStandsClearOfThePopup_data() {
    QTest::addColumn<bool>("toastFirst");
    QTest::addColumn<bool>("win");
    QTest::addColumn<QSize>("window");
    QTest::newRow("bet placed, then toast, 1366x768") << false << false << QSize(1366, 768);
    QTest::newRow("toast, then bet placed, 1920x1080") << true << false << QSize(1920, 1080);
    QTest::newRow("win box, then toast, 1600x900") << false << true << QSize(1600, 900);
  }
  void aToastStandsClearOfThePopup() {
    QFETCH(bool, toastFirst);
    QFETCH(bool, win);
    QFETCH(QSize, window);
    loadFonts();
    Fixture f;
    f.navigator->resize(canvasRectIn(window).size());
    QCoreApplication::processEvents();
    auto toast = [&f] {
      f.utils().show(QStringLiteral("PDF Saved at: /home/till/Downloads/Ticket_1750.pdf"),
                     f.navigator->topPage());
    };
    auto popup = [&f, win] { win ? f.quorlo.showWinPopup(250) : f.quorlo.showBetSuccess(); };
    if (toastFirst) {
      toast();
      popup();
    } else {
      popup();
      toast();
    }
    QCoreApplication::processEvents();
    QWidget* shown = f.utils().currentToast();
    QWidget* banner = f.quorlo.currentEntry();
    QVERIFY(shown && shown->isVisible() && banner && banner->isVisible());
    QVERIFY2(!shown->geometry().intersects(banner->geometry()),
             qPrintable(QString("toast at y %1..%2, popup at y %3..%4")
                            .arg(shown->geometry().top())
                            .arg(shown->geometry().bottom())
                            .arg(banner->geometry().top())
                            .arg(banner->geometry().bottom())));
    QVERIFY(f.navigator->rect().contains(shown->geometry()));
    // The popup's time runs out, 2000 ms for the picture or 3000 for the win box, while the toast
    // has to be still up. It must be the same widget moved to the middle, not a new one.
    f.clock.advance(win ? 3000 : 2000);
    QCOMPARE(f.quorlo.currentEntry(), nullptr);
    QVERIFY(f.utils().currentToast() == shown);
    QCOMPARE(shown->geometry().center(), f.navigator->rect().center());
  }

  void clicksPassThroughToTheScreenBeneath() {
    Fixture f;
    f.ruror12.showBetSuccess();
    QWidget* popup = f.ruror12.currentEntry();
    const QPoint centre = popup->geometry().center();
    QVERIFY(popup->testAttribute(Qt::WA_TransparentForMouseEvents));
    // childAt() passes over widgets with the attribute checked above, so it finds what a real
    // click at that point would reach.
    QWidget* hit = f.navigator->childAt(centre);
    QVERIFY(hit != nullptr && hit != popup);
  }

  void nothingShowsWithoutANavigator() {
    ManualClock clock;
    CardPopupService service(clock, quorlo::cardStyles().cardPopup, [] { return nullptr; });
    // Set before the call, because QtTest matches messages as they come; an expected message that
    // does not come fails the test.
    QTest::ignoreMessage(QtDebugMsg, "Quorlo Popup -> ERROR: OverlayState is null!");
    service.showWinPopup(100);
    QCOMPARE(service.currentEntry(), nullptr);
  }

  void theCardWheelGameLogsShowAndHide() {
    Fixture f;
    QTest::ignoreMessage(QtDebugMsg, "Quorlo Popup -> Inserting Overlay...");
    QTest::ignoreMessage(QtDebugMsg, "Quorlo Popup -> Inserting Overlay...");
    // One hiding is listed for two insertions, since the first picture is replaced before its time
    // is up.
    QTest::ignoreMessage(QtDebugMsg, "Quorlo Popup -> Auto-hiding Overlay");
    f.quorlo.showNoMoreBets();
    f.quorlo.showBetSuccess();  // replaces it: only the newer one hides
    f.clock.advance(2000);
    QCOMPARE(f.quorlo.currentEntry(), nullptr);
  }

  void winAmountText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("real");
    QTest::addColumn<QString>("shown");
    QTest::newRow("whole") << 250.0 << false << "250";
    QTest::newRow("real with a fraction") << 12.5 << true << "12.5";
    // The flag keeps the number's kind: 100 marked real shows as "100.0", while 250 not so marked
    // shows as "250".
    QTest::newRow("real without one") << 100.0 << true << "100.0";
  }
  void winAmountText() {
    QFETCH(double, value);
    QFETCH(bool, real);
    QFETCH(QString, shown);
    QCOMPARE(cards::plainNumberText({value, real}), shown);
  }

  void theWinBoxDrawsItsGoldTitleOnItsPanel() {
    loadFonts();
    QImage image(1600, 900, QImage::Format_ARGB32_Premultiplied);
    // On a black ground the gold and white pixels counted below can only come from the painter.
    image.fill(Qt::black);
    QPainter p(&image);
    cards::CardPopupPainter painter(ruror12::cardStyles().cardPopup, {std::nullopt, "250"});
    painter.paint(p, image.size());
    p.end();
    const QRectF box = painter.contentRect(image.size());
    QCOMPARE(box.size(), QSizeF(720, 400));
    // Gold pixels of "YOU WIN" above the centre, white ones of the amount below it.
    int gold = 0, white = 0;
    for (int y = int(box.top()); y < int(box.bottom()); ++y) {
      for (int x = int(box.left()); x < int(box.right()); ++x) {
        const QColor c = image.pixelColor(x, y);
        // Gold is told from white by its blue, below 40 against above 245. Edge pixels blended
        // with the background can fall short of both, and a row exactly on the centre line counts
        // for neither.
        if (y < box.center().y() && c.red() > 240 && c.green() > 200 && c.blue() < 40) ++gold;
        if (y > box.center().y() && c.red() > 245 && c.green() > 245 && c.blue() > 245) ++white;
      }
    }
    QVERIFY2(gold > 500, qPrintable(QString::number(gold)));
    QVERIFY2(white > 500, qPrintable(QString::number(white)));
  }
};

QTEST_MAIN(CardPopupServiceTest)
#include "tst_card_popup_service.moc"
