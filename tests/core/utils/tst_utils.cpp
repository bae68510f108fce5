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
  Screen() {
    window.resize(800, 450);
    navigator = new Navigator(
        [](const std::optional<QString>& name) -> std::optional<RouteBuilder> {
          if (!name) return std::nullopt;
          return RouteBuilder([](QWidget* parent) {
            auto* page = new QWidget(parent);
            auto* button = new QPushButton("beneath", page);
            button->setObjectName("beneath");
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

  ManualClock clock;
  Utils utils{clock};
  QWidget window;
  Navigator* navigator;
};

}  // namespace

class UtilsTest final : public QObject {
  Q_OBJECT

 private slots:
  void aSecondToastReplacesTheFirstAndLastsItsOwnFiveSeconds() {
    Screen s;
    s.utils.show("first", s.page());
    QPointer<QWidget> first = s.utils.currentToast();
    s.clock.advance(3000);
    s.utils.show("second", s.page(), QColor(Qt::darkRed));
    QVERIFY(first.isNull() || first->isHidden());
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
    QCOMPARE(s.navigator->childAt(s.navigator->rect().center()), beneath);
    const QImage shot = s.navigator->grab().toImage();
    const QPoint left = toast->geometry().topLeft() + QPoint(8, toast->height() / 2);
    QVERIFY(shot.pixelColor(left).red() < 60);  // black at 80 % over the light button
  }

  // The toast a page shows as it goes (a visit given up returns to the lobby) is not hidden by
  // the route that comes up then, nor by one pushed over it.
  void aToastStaysOverTheRoutesThatComeUpAfterIt() {
    Screen s;
    s.navigator->pushNamed("/game");
    s.utils.show("Connection slow. Returning to dashboard...", s.page());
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
    QVERIFY(rootNavigator() == s.navigator);
    ProviderContainer container;
    container.overrideWithValue(clockProvider, static_cast<Clock&>(s.clock));
    Toaster& toaster = container.read(toasterProvider);
    toaster.showColoured("API Error", kErrorToastColor);
    Utils& utils = container.read(utilsProvider);
    QVERIFY(utils.currentToast() == nullptr);  // after the current event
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
    QTest::newRow("first click after start") << QList<int>{0} << QList<bool>{false};
    QTest::newRow("499 ms apart") << QList<int>{1000, 1499} << QList<bool>{false, true};
    QTest::newRow("500 ms apart") << QList<int>{1000, 1500} << QList<bool>{false, false};
    QTest::newRow("ignored click keeps the stamp")
        << QList<int>{1000, 1400, 1600} << QList<bool>{false, true, false};
  }
  void theClickGuard() {
    QFETCH(QList<int>, clicksAtMs);
    QFETCH(QList<bool>, ignored);
    ManualClock clock;
    Utils utils(clock);
    for (int i = 0; i < clicksAtMs.size(); ++i) {
      clock.advance(clicksAtMs[i] - clock.elapsedMs());
      QCOMPARE(utils.isRedundantClick(), ignored[i]);
    }
  }

  void theClickGuardIsOneStampForEveryControlAndIgnoresTheWallClock() {
    ManualClock clock;
    ProviderContainer container;
    container.overrideWithValue(clockProvider, static_cast<Clock&>(clock));
    Utils& logoutButton = container.read(utilsProvider);
    Utils& closeButton = container.read(utilsProvider);
    QVERIFY(!logoutButton.isRedundantClick());
    clock.advance(200);
    QVERIFY(closeButton.isRedundantClick());
    // The system time set back a day, then forward: only real time counts.
    clock.advance(300);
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
    QCOMPARE(toast->geometry().center(), s.navigator->rect().center());
  }

  void theSessionDialogStaysUntilOkAndRunsItsActionAfterClosing() {
    Screen s;
    QWidget* page = s.page();
    bool closedBeforeAction = false;
    int actions = 0;
    ModalOverlay* dialog = nullptr;
    dialog = s.utils.showSessionExpiredDialog(page, "Session Expired", "Please log in again", [&] {
      ++actions;
      closedBeforeAction = !dialog->isVisible();
    });
    QSignalSpy closed(dialog, &ModalOverlay::closed);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->findChild<QLabel*>("title")->text(), QString("Session Expired"));
    QCOMPARE(dialog->findChild<QLabel*>("message")->text(), QString("Please log in again"));
    QCOMPARE(dialog->card()->width() - 2 * kSessionExpiredStyle.glow, 500);
    QCOMPARE(dialog->card()->geometry().center(), dialog->rect().center());

    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));  // outside the card
    auto* beneath = page->findChild<QPushButton*>("beneath");
    QWidget* hit = s.navigator->childAt(beneath->geometry().center());
    QVERIFY(hit == dialog || dialog->isAncestorOf(hit));
    QVERIFY(dialog->isVisible());
    QCOMPARE(actions, 0);

    QTest::mouseClick(dialog->findChild<QPushButton*>("ok"), Qt::LeftButton);
    QCOMPARE(actions, 1);
    QVERIFY(closedBeforeAction);
    QCOMPARE(closed.count(), 1);
    QVERIFY(s.utils.showSessionExpiredDialog(nullptr, "t", "m", {}) == nullptr);
  }
};

QTEST_MAIN(UtilsTest)
#include "tst_utils.moc"
