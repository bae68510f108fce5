/*
 * Checks toasts, the session-expired dialog and the guard against repeated clicks, with time moved
 * by hand on a ManualClock. Most tests build a Screen, show something through its Utils and then
 * read geometry, stacking order or the pixels of a grabbed picture. The toast is a child of the
 * navigator, so positions are compared in the navigator's coordinates and anything deeper is
 * mapped there first. Tests that go through a ProviderContainer override its clock before they
 * read a provider.
 */
#include "support/legibility.h"

#include "core/assets/fonts.h"
#include "core/routing/navigator.h"
#include "core/utils/manual_clock.h"
#include "core/utils/session_expired_dialog.h"
#include "core/utils/toast.h"
#include "core/utils/toast_view.h"
#include "core/utils/utils.h"
#include "core/widgets/modal_overlay.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace tamvi;

namespace {

// A window with a navigator whose one route holds a button in its middle, in virtual time.
struct Screen {
  // The window gets its size before the navigator copies its rectangle. No layout ties the two
  // together, so a test that resizes the window must set the navigator's geometry again.
  Screen() {
    window.resize(800, 450);
    navigator = new Navigator(
        [](const std::optional<QString>& name) -> std::optional<RouteBuilder> {
          // Every name gets the same page, so "/game" works as well as "/dashboard"; only a route
          // without a name is refused.
          if (!name) return std::nullopt;
          return RouteBuilder([](QWidget* parent) {
            auto* page = new QWidget(parent);
            auto* button = new QPushButton("beneath", page);
            button->setObjectName("beneath");
            // Centred in the 800 x 450 window: 300 + 200 / 2 = 400 and 175 + 100 / 2 = 225. The
            // clicks and pixel checks in the middle rely on this.
            button->setGeometry(300, 175, 200, 100);
            return page;
          });
        },
        &window);
    navigator->setGeometry(window.rect());
    navigator->pushNamed("/dashboard");
    window.show();
  }
  QWidget* page() { return navigator->topPage(); }
  ToastView* toast() { return qobject_cast<ToastView*>(utils.currentToast()); }

  // The order of these members matters: utils is built on clock, and destruction runs backwards,
  // so the window takes the navigator and its children with it while utils and clock still exist.
  ManualClock clock;
  Utils utils{clock};
  QWidget window;
  Navigator* navigator;
};

}  // namespace

class UtilsTest final : public QObject {
  Q_OBJECT

 private slots:
  // On the clock the first toast would run from 0 to 5000 ms and the second runs from 3000 to
  // 8000. The steps below stop at 5000, 7999 and 8000, so a timer left over from the first toast
  // would show up as an early end.
  void aSecondToastReplacesTheFirstAndLastsItsOwnFiveSeconds() {
    Screen s;
    s.utils.show("first", s.page());
    QPointer<QWidget> first = s.utils.currentToast();
    s.clock.advance(3000);
    s.utils.show("second", s.page(), QColor(Qt::darkRed));
    // The replaced view may be deleted at once or only hidden until a later deletion. QPointer
    // turns null in the first case, so both are accepted.
    QVERIFY(first.isNull() || first->isHidden());
    // Only visible views are counted, because a replaced one may still be a child of the
    // navigator.
    const auto toasts = s.navigator->findChildren<ToastView*>();
    QCOMPARE(std::count_if(toasts.begin(), toasts.end(),
                           [](const ToastView* t) { return t->isVisible(); }),
             1);
    QCOMPARE(s.toast()->message(), QString("second"));
    QCOMPARE(s.toast()->color(), QColor(Qt::darkRed));
    s.clock.advance(2000);  // the first one's five seconds are over
    QVERIFY(s.toast() != nullptr);
    s.clock.advance(2999);
    QVERIFY(s.toast() != nullptr);
    s.clock.advance(1);
    QVERIFY(s.toast() == nullptr);
  }

  void theToastIsAPillInTheMiddleThatLetsClicksThrough() {
    Screen s;
    s.utils.show("Saved", s.page());
    ToastView* toast = s.toast();
    QCOMPARE(toast->color(), QColor(0, 0, 0, 204));
    QCOMPARE(toast->geometry().center(), s.navigator->rect().center());
    auto* beneath = s.page()->findChild<QPushButton*>("beneath");
    // The toast lies right over the button, yet the lookup by position has to find the button.
    QCOMPARE(s.navigator->childAt(s.navigator->rect().center()), beneath);
    const QImage shot = s.navigator->grab().toImage();
    // Taken 8 pixels in from the left edge at half height, where a rounded end reaches furthest
    // out. Over pure white, black at 80 % leaves 0.2 * 255 = 51, which is under the limit of 60.
    const QPoint left = toast->geometry().topLeft() + QPoint(8, toast->height() / 2);
    QVERIFY(shot.pixelColor(left).red() < 60);  // black at 80 % over the light button
  }

  // The pill and its text grow with the screen, as every length of the design canvas does, and
  // the text is at least 9 pixels high on the smallest screen.
  void theToastScalesWithTheScreen_data() {
    QTest::addColumn<QSize>("window");
    QTest::newRow("1366x768") << QSize(1366, 768);
    QTest::newRow("1600x900") << QSize(1600, 900);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
  }
  void theToastScalesWithTheScreen() {
    QFETCH(QSize, window);
    loadFonts();
    const QString message = QStringLiteral("BET NOT PLACED: SERVER BUSY");
    // Each call builds a fresh Screen, so the two measurements share no toast or window. It
    // returns the pill's rectangle and the height of its text in the picture.
    auto pill = [&](QSize size) {
      Screen s;
      s.window.resize(size);
      s.navigator->setGeometry(s.window.rect());
      s.utils.show(message, s.page());
      const QImage shot = s.navigator->grab().toImage();
      return std::make_pair(s.toast()->geometry(),
                            test::inkHeight(shot, s.toast()->geometry(), Qt::white, 60));
    };
    const auto [designPill, designInk] = pill(QSize(1600, 900));
    const auto [shown, ink] = pill(window);
    // Width alone sets the scale, as the sizes are all about 16:9: 1366 / 1600 is 0.854 and 1920 /
    // 1600 is 1.2. The 1600x900 row compares the design size with itself.
    const double k = window.width() / 1600.0;
    QVERIFY2(qAbs(shown.height() - designPill.height() * k) <= 2,
             qPrintable(QString("%1 px high, %2 on the design canvas")
                            .arg(shown.height())
                            .arg(designPill.height())));
    QVERIFY2(qAbs(shown.width() - designPill.width() * k) <= 0.05 * shown.width(),
             qPrintable(QString("%1 px wide, %2 on the design canvas")
                            .arg(shown.width())
                            .arg(designPill.width())));
    QVERIFY2(qAbs(ink - designInk * k) <= 2, qPrintable(QString("text %1 px high").arg(ink)));
    // A floor apart from the scaling check above, which text could pass while being too small to
    // read.
    QVERIFY2(ink >= 9, qPrintable(QString("text %1 px high").arg(ink)));
    QCOMPARE(shown.center(), QRect(QPoint(0, 0), window).center());
  }

  // What lies under the pill does not reach the letters: right beside each stroke the pill is the
  // same over white art as over black art.
  void theArtBeneathDoesNotShowBesideTheLetters() {
    loadFonts();
    // Returns just the pill's part of the picture. Both calls use the same window size and
    // message, so a pixel at the same place in the two results differs only through the art
    // beneath.
    auto shotOver = [](const QColor& art) {
      Screen s;
      s.window.resize(1366, 768);
      s.navigator->setGeometry(s.window.rect());
      // A style without a selector also reaches the page's children, so the button takes on the
      // art's colour too.
      s.page()->setStyleSheet(QStringLiteral("background: %1;").arg(art.name()));
      s.page()->setAutoFillBackground(true);
      s.utils.show(QStringLiteral("PDF Saved at: /home/till/Downloads/Ticket_1750.pdf"), s.page());
      return s.navigator->grab().toImage().copy(s.toast()->geometry());
    };
    const QImage overWhite = shotOver(Qt::white).convertToFormat(QImage::Format_RGB32);
    const QImage overBlack = shotOver(Qt::black).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(overWhite.size(), overBlack.size());
    int strokes = 0, worst = 0;
    // The outermost row and column are left out so that the four neighbours read below stay inside
    // the picture.
    for (int y = 1; y + 1 < overWhite.height(); ++y) {
      for (int x = 1; x + 1 < overWhite.width(); ++x) {
        // A stroke's core: white over either art (beyond the pill's round ends the art shows).
        if (qGray(overWhite.pixel(x, y)) < 240 || qGray(overBlack.pixel(x, y)) < 240) continue;
        ++strokes;
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
          const QPoint n(x + d.x(), y + d.y());
          // A plain pill of black at 80 % would differ by about 0.2 * 255 = 51 between white and
          // black art, far over the limit of 6, so the pill has to be denser around the letters.
          worst = std::max(worst, qAbs(qGray(overWhite.pixel(n)) - qGray(overBlack.pixel(n))));
        }
      }
    }
    // Without enough strokes found, worst would stay 0 and the check after it would pass without
    // having tested anything.
    QVERIFY(strokes > 50);
    QVERIFY2(
        worst <= 6,
        qPrintable(QString("beside a stroke the art changes a pixel by %1 of 255").arg(worst)));
  }

  // A game's banner (a popup picture, a message line) stays in sight: a toast shown with it
  // stands beside it, whichever came first, and returns to the middle when it goes.
  void aToastStandsClearOfABanner_data() {
    QTest::addColumn<bool>("toastFirst");
    QTest::addColumn<bool>("wholeWidget");
    QTest::addColumn<QSize>("window");
    QTest::newRow("banner, then toast, 1366x768") << false << true << QSize(1366, 768);
    QTest::newRow("toast, then banner, 1920x1080") << true << true << QSize(1920, 1080);
    QTest::newRow("a line of a panel, 1600x900") << false << false << QSize(1600, 900);
    QTest::newRow("toast, then a line, 1366x768") << true << false << QSize(1366, 768);
  }
  void aToastStandsClearOfABanner() {
    QFETCH(bool, toastFirst);
    QFETCH(bool, wholeWidget);
    QFETCH(QSize, window);
    loadFonts();
    Screen s;
    s.window.resize(window);
    s.navigator->setGeometry(s.window.rect());
    const int W = window.width(), H = s.navigator->height();
    // A centred picture as wide as the card games' popups, or a panel across the middle whose
    // message line is the banner.
    auto* banner = new QWidget(wholeWidget ? static_cast<QWidget*>(s.navigator) : s.page());
    // In the banner's own coordinates. At 1600x900 the line starts 45 pixels down in a panel that
    // starts at 405, so it begins at 450, half the height, where a centred toast would cover it.
    const QRect line(int(0.1 * W), int(0.05 * H), int(0.8 * W), int(0.06 * H));
    if (wholeWidget) {
      banner->setGeometry(int(0.1 * W), int(0.32 * H), int(0.8 * W), int(0.36 * H));
      ToastBanner::mark(banner);
    } else {
      banner->setGeometry(0, int(0.45 * H), W, int(0.2 * H));
      ToastBanner::mark(banner, QRect());  // no message yet
    }
    banner->hide();
    const QString message = QStringLiteral("PDF Saved at: /home/till/Downloads/Ticket_1750.pdf");
    // The banner is raised as it appears, so a whole widget that comes after the toast is stacked
    // over it. The toast must therefore move aside; staying on top would not be enough. For a
    // panel, the line's rectangle is marked only now, as when a message arrives.
    auto showBanner = [&] {
      banner->show();
      banner->raise();
      if (!wholeWidget) ToastBanner::mark(banner, line);
    };
    if (toastFirst) {
      s.utils.show(message, s.page());
      showBanner();
    } else {
      showBanner();
      s.utils.show(message, s.page());
    }
    QCoreApplication::processEvents();
    // The toast's geometry is in the navigator's coordinates, so the line is mapped there from the
    // panel; the whole widget is already a child of the navigator.
    const QRect covered = wholeWidget
                              ? banner->geometry()
                              : QRect(banner->mapTo(s.navigator, line.topLeft()), line.size());
    ToastView* toast = s.toast();
    QVERIFY(toast && toast->isVisible());
    QVERIFY2(!toast->geometry().intersects(covered),
             qPrintable(QString("toast at y %1..%2, banner at y %3..%4")
                            .arg(toast->geometry().top())
                            .arg(toast->geometry().bottom())
                            .arg(covered.top())
                            .arg(covered.bottom())));
    // Stepping aside must not push the toast off the screen.
    QVERIFY(s.navigator->rect().contains(toast->geometry()));
    // No events run between this and the check of the centre, so the toast has to move back within
    // the call that hides the banner or blanks its line.
    if (wholeWidget) {
      banner->hide();
    } else {
      ToastBanner::mark(banner, QRect());  // the message line blank again
    }
    QCOMPARE(toast->geometry().center(), s.navigator->rect().center());
    // A banner that goes with its widget leaves no mark behind.
    showBanner();
    // Deleted while still shown and marked; the next toast must neither avoid the old rectangle
    // nor touch the deleted widget.
    delete banner;
    s.utils.show(message, s.page());
    QCOMPARE(s.toast()->geometry().center(), s.navigator->rect().center());
  }

  // The toast a page shows as it goes (a visit given up returns to the lobby) is not hidden by
  // the route that comes up then, nor by one pushed over it.
  void aToastStaysOverTheRoutesThatComeUpAfterIt() {
    // The toast is shown for the page that pop() then takes away, so it must not go with that
    // page.
    Screen s;
    s.navigator->pushNamed("/game");
    s.utils.show("Connection slow. Returning to dashboard...", s.page());
    // Qt keeps child widgets in stacking order, later ones on top, so the search starts just after
    // the toast. It names each visible widget that overlaps the toast from above; an empty text
    // means that nothing covers it.
    auto over = [&s] {
      QStringList found;
      const QObjectList& children = s.navigator->children();
      for (qsizetype i = children.indexOf(s.toast()) + 1; i < children.size(); ++i) {
        auto* w = qobject_cast<QWidget*>(children[i]);
        if (w && w->isVisible() && w->geometry().intersects(s.toast()->geometry())) {
          found << w->metaObject()->className();
        }
      }
      return found.join(", ");
    };
    s.navigator->pop();
    QCoreApplication::processEvents();
    QVERIFY(s.toast() && s.toast()->isVisible());
    QCOMPARE(over(), QString());
    s.navigator->pushNamed("/game");
    QCoreApplication::processEvents();
    QCOMPARE(over(), QString());
  }

  // A widget with no navigator above it and a null one are both accepted quietly. The timer count
  // shows that no expiry was left running for a toast that never appeared.
  void aToastWithoutANavigatorShowsNothing() {
    ManualClock clock;
    Utils utils(clock);
    QWidget lone;
    utils.show("nowhere", &lone);
    utils.show("nowhere", nullptr);
    QVERIFY(utils.currentToast() == nullptr);
    QCOMPARE(clock.pendingTimers(), 0);
  }

  void theAppToasterShowsOverTheRootNavigatorInItsColour() {
    Screen s;  // the first navigator made is the root one
    // The Screens of other tests are local to them, so no navigator of theirs is left to be the
    // root.
    QVERIFY(rootNavigator() == s.navigator);
    ProviderContainer container;
    // The cast makes the value's type the Clock interface instead of ManualClock. The override
    // comes before the first read, so that what the container builds can use this clock.
    container.overrideWithValue(clockProvider, static_cast<Clock&>(s.clock));
    Toaster& toaster = container.read(toasterProvider);
    toaster.showColoured("API Error", kErrorToastColor);
    Utils& utils = container.read(utilsProvider);
    QVERIFY(utils.currentToast() == nullptr);  // after the current event
    // The wait runs the event loop in real time while s.clock stands still, so the toast's five
    // seconds cannot pass during it.
    QTRY_VERIFY(utils.currentToast() != nullptr);
    auto* toast = qobject_cast<ToastView*>(utils.currentToast());
    QCOMPARE(toast->message(), QString("API Error"));
    QCOMPARE(toast->color(), kErrorToastColor);
    toaster.show("plain");
    QTRY_COMPARE(qobject_cast<ToastView*>(utils.currentToast())->message(), QString("plain"));
  }

  void theClickGuard_data() {
    QTest::addColumn<QList<int>>("clicksAtMs");
    QTest::addColumn<QList<bool>>("ignored");
    // A click at time 0 must count: no earlier click may be assumed at the clock's start.
    QTest::newRow("first click after start") << QList<int>{0} << QList<bool>{false};
    QTest::newRow("499 ms apart") << QList<int>{1000, 1499} << QList<bool>{false, true};
    QTest::newRow("500 ms apart") << QList<int>{1000, 1500} << QList<bool>{false, false};
    // 1400 is 400 ms after the accepted click and is ignored. 1600 is only 200 ms after that one
    // but 600 after 1000, so it counts; if ignored clicks renewed the stamp, steady clicking would
    // lock the control.
    QTest::newRow("ignored click keeps the stamp")
        << QList<int>{1000, 1400, 1600} << QList<bool>{false, true, false};
  }
  void theClickGuard() {
    QFETCH(QList<int>, clicksAtMs);
    QFETCH(QList<bool>, ignored);
    ManualClock clock;
    Utils utils(clock);
    for (int i = 0; i < clicksAtMs.size(); ++i) {
      // The table holds times since the start while advance() takes a step: for 1000 and then 1499
      // the second step is 499.
      clock.advance(clicksAtMs[i] - clock.elapsedMs());
      QCOMPARE(utils.isRedundantClick(), ignored[i]);
    }
  }

  void theClickGuardIsOneStampForEveryControlAndIgnoresTheWallClock() {
    ManualClock clock;
    ProviderContainer container;
    container.overrideWithValue(clockProvider, static_cast<Clock&>(clock));
    // Both names stand for the container's one Utils, as two controls would get it, so a click on
    // either one starts the wait for the other.
    Utils& logoutButton = container.read(utilsProvider);
    Utils& closeButton = container.read(utilsProvider);
    QVERIFY(!logoutButton.isRedundantClick());
    clock.advance(200);
    QVERIFY(closeButton.isRedundantClick());
    // The system time set back a day, then forward: only real time counts.
    clock.advance(300);
    // At 500 ms of elapsed time the click counts although the wall clock now reads a day earlier.
    // The next one comes 100 ms later and is ignored although the wall clock has jumped two days
    // ahead.
    clock.setWallClock(clock.now().addDays(-1));
    QVERIFY(!logoutButton.isRedundantClick());
    clock.setWallClock(clock.now().addDays(2));
    clock.advance(100);
    QVERIFY(closeButton.isRedundantClick());
  }

  // An error toast (a failed request) and the session-expired dialog it often comes with: the
  // toast stands clear of the dialog's card whichever came first, its own text reads on its
  // pill, and the dialog's title and message read with the toast up.
  void aToastNeverCoversAnOpenDialogsText_data() {
    QTest::addColumn<bool>("toastFirst");
    QTest::addColumn<QSize>("window");
    QTest::newRow("toast, then dialog, 1600x900") << true << QSize(1600, 900);
    QTest::newRow("dialog, then toast, 1600x900") << false << QSize(1600, 900);
    QTest::newRow("toast, then dialog, 1920x1080") << true << QSize(1920, 1080);
    QTest::newRow("dialog, then toast, 1280x720") << false << QSize(1280, 720);
  }
  void aToastNeverCoversAnOpenDialogsText() {
    QFETCH(bool, toastFirst);
    QFETCH(QSize, window);
    loadFonts();
    Screen s;
    s.window.resize(window);
    s.navigator->setGeometry(s.window.rect());
    const QString error = QStringLiteral("profile 2003 ms Error During Communication: timeout");
    ModalOverlay* dialog = nullptr;
    // Opens the dialog with an action that does nothing, since only the layout matters here, and
    // keeps the pointer for the checks after either order.
    auto openDialog = [&] {
      dialog = s.utils.showSessionExpiredDialog(
          s.page(), "Session Expired", "Someone else has logged in with your username.", [] {});
    };
    if (toastFirst) {
      s.utils.show(error, s.page(), kErrorToastColor);
      openDialog();
    } else {
      openDialog();
      s.utils.show(error, s.page(), kErrorToastColor);
    }
    QCoreApplication::processEvents();
    ToastView* toast = s.toast();
    QVERIFY(toast && toast->isVisible());
    // The card sits inside the overlay, so its corner is mapped to the navigator before it can be
    // compared with the toast.
    const QRect card(dialog->card()->mapTo(s.navigator, QPoint(0, 0)), dialog->card()->size());
    QVERIFY2(!toast->geometry().intersects(card),
             qPrintable(QString("toast %1,%2 %3x%4 over the card %5,%6 %7x%8")
                            .arg(toast->x())
                            .arg(toast->y())
                            .arg(toast->width())
                            .arg(toast->height())
                            .arg(card.x())
                            .arg(card.y())
                            .arg(card.width())
                            .arg(card.height())));
    QVERIFY(s.navigator->rect().contains(toast->geometry()));
    QCOMPARE(toast->font().family(), Fonts::poppins(500));

    const QImage shot = s.navigator->grab().toImage();
    // Saves the picture only when the variable is set; the checks read the picture in memory
    // either way.
    if (const QString dir = qEnvironmentVariable("TAMVI_SCREENSHOT_DIR"); !dir.isEmpty()) {
      shot.save(QStringLiteral("%1/toast_over_dialog_%2x%3_%4.png")
                    .arg(dir)
                    .arg(window.width())
                    .arg(window.height())
                    .arg(toastFirst ? "toast_first" : "dialog_first"));
    }
    const test::LabelContrast pill = test::labelContrast(shot, toast->geometry(), Qt::white);
    QVERIFY2(pill.ratio >= 3.0, qPrintable("the toast: " + pill.describe()));
    for (const char* name : {"title", "message"}) {
      auto* label = dialog->findChild<QLabel*>(name);
      const QRect box(label->mapTo(s.navigator, QPoint(0, 0)), label->size());
      // The message is white at 80 % over the dark card.
      const QColor ink = QLatin1String(name) == "title" ? QColor(Qt::white) : QColor(208, 205, 206);
      const test::LabelContrast text = test::labelContrast(shot, box, ink, 3, 40);
      QVERIFY2(text.ratio >= 3.0, qPrintable(QString("%1 at %2,%3 %4x%5: ")
                                                 .arg(name)
                                                 .arg(box.x())
                                                 .arg(box.y())
                                                 .arg(box.width())
                                                 .arg(box.height()) +
                                             text.describe()));
    }
    // The dialog closed, the toast returns to the middle.
    dialog->dismiss();
    // Checked without running events, so closing the dialog has to move the toast back at once.
    QCOMPARE(toast->geometry().center(), s.navigator->rect().center());
  }

  void theSessionDialogStaysUntilOkAndRunsItsActionAfterClosing() {
    Screen s;
    QWidget* page = s.page();
    bool closedBeforeAction = false;
    int actions = 0;
    // Declared before the call because the action captures it by reference: the pointer is set
    // when the call returns and read only when OK is clicked.
    ModalOverlay* dialog = nullptr;
    dialog = s.utils.showSessionExpiredDialog(page, "Session Expired", "Please log in again", [&] {
      ++actions;
      closedBeforeAction = !dialog->isVisible();
    });
    QSignalSpy closed(dialog, &ModalOverlay::closed);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->findChild<QLabel*>("title")->text(), QString("Session Expired"));
    QCOMPARE(dialog->findChild<QLabel*>("message")->text(), QString("Please log in again"));
    // The card widget includes the glow on its left and right, so both are taken off to get the
    // 500 pixels of the card itself.
    QCOMPARE(dialog->card()->width() - 2 * kSessionExpiredStyle.glow, 500);
    QCOMPARE(dialog->card()->geometry().center(), dialog->rect().center());

    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));  // outside the card
    auto* beneath = page->findChild<QPushButton*>("beneath");
    // The button's centre must now belong to the overlay or something in it, so the page cannot be
    // clicked while the dialog is open.
    QWidget* hit = s.navigator->childAt(beneath->geometry().center());
    QVERIFY(hit == dialog || dialog->isAncestorOf(hit));
    QVERIFY(dialog->isVisible());
    QCOMPARE(actions, 0);

    QTest::mouseClick(dialog->findChild<QPushButton*>("ok"), Qt::LeftButton);
    QCOMPARE(actions, 1);
    // The action looks at the dialog after it has closed, so the overlay must be hidden by then
    // but not yet deleted.
    QVERIFY(closedBeforeAction);
    QCOMPARE(closed.count(), 1);
    // Without a widget to open over there is no dialog, and callers get null.
    QVERIFY(s.utils.showSessionExpiredDialog(nullptr, "t", "m", {}) == nullptr);
  }
};

// QTEST_MAIN creates the application object that widgets need before the tests run.
QTEST_MAIN(UtilsTest)
#include "tst_utils.moc"
