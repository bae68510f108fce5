/*
 * Drives the exit pop-ups with mouse clicks on buttons found by object name, over a page of a real
 * navigator. Screen builds the window, the navigator and a container whose clock is a manual one,
 * and its counters record which callbacks ran. That clock moves only when a test advances it, so
 * the guard on quick presses is tested without waiting.
 */
#include "core/routing/navigator.h"
#include "core/utils/clock_provider.h"
#include "core/utils/manual_clock.h"
#include "core/widgets/app_exit_pop_up.h"
#include "core/widgets/dotted_circular_progress_indicator.h"
#include "core/widgets/popup_button.h"
#include "core/widgets/rerura_zodaru_exit_pop_up.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using namespace tamvi;

namespace {

// A 1000 x 562 window with a navigator of plain pages, in virtual time.
struct Screen {
  // The clock is overridden before a pop-up can take anything from the container. The window is
  // shown because isVisible() on a pop-up is true only when its ancestors are shown too.
  Screen() {
    container.overrideWithValue(clockProvider, static_cast<Clock&>(clock));
    window.resize(1000, 562);
    navigator = new Navigator(
        [](const std::optional<QString>& name) -> std::optional<RouteBuilder> {
          if (!name) return std::nullopt;
          return RouteBuilder([](QWidget* parent) { return new QWidget(parent); });
        },
        &window);
    navigator->setGeometry(window.rect());
    navigator->pushNamed("/dashboard");
    window.show();
  }

  AppExitPopUp* openExit() {
    auto* popup = new AppExitPopUp(
        container, {.logout = [this] { ++logouts; }, .onCloseApplication = [this] { ++closes; }});
    popup->open(navigator->topPage());
    return popup;
  }
  static void click(QWidget* popup, const char* name) {
    QTest::mouseClick(popup->findChild<QAbstractButton*>(name), Qt::LeftButton);
  }

  // Members are destroyed in reverse order, so the clock, declared first, outlives the container
  // that was given a reference to it.
  ManualClock clock;
  ProviderContainer container;
  QWidget window;
  Navigator* navigator;
  int logouts = 0;
  int closes = 0;
};

}  // namespace

class PopupsTest final : public QObject {
  Q_OBJECT

 private slots:
  void exitPopUpGuardsLogoutAndCloseWithTheSharedStamp() {
    Screen s;
    AppExitPopUp* popup = s.openExit();
    QVERIFY(popup->isVisible());
    QVERIFY(popup->findChild<QLabel*>() != nullptr);
    Screen::click(popup, "logout");
    s.clock.advance(300);
    Screen::click(popup, "closeApplication");  // within 500 ms of the logout
    QCOMPARE(s.logouts, 1);
    QCOMPARE(s.closes, 0);
    QVERIFY(popup->isVisible());  // a logout does not close it
    // This makes 500 ms since the logout, enough for the press to go through. The refused press at
    // 300 ms must not renew the stamp, or only 200 ms would have passed.
    s.clock.advance(200);
    Screen::click(popup, "closeApplication");
    QCOMPARE(s.closes, 1);
  }

  void whileLoggingOutNoButtonAnswersAndTheLogoutSpins() {
    Screen s;
    AppExitPopUp* popup = s.openExit();
    popup->setLoading(true);
    auto* logout = popup->findChild<PopupButton*>("logout");
    QVERIFY(logout->isBusy());
    QVERIFY(logout->findChild<DottedCircularProgressIndicator*>()->isVisible());
    for (const char* name : {"logout", "closeApplication", "cancel"}) {
      // A full second before each press rules out the 500 ms guard, so the loading state has to be
      // what stops it.
      s.clock.advance(1000);
      Screen::click(popup, name);
    }
    QCOMPARE(s.logouts + s.closes, 0);
    QVERIFY(popup->isVisible());

    popup->setLoading(false);
    QVERIFY(!logout->findChild<DottedCircularProgressIndicator*>()->isVisible());
    QSignalSpy closed(popup, &ModalOverlay::closed);
    Screen::click(popup, "cancel");
    QCOMPARE(closed.count(), 1);
    QVERIFY(!popup->isVisible());
  }

  void popupsGoWithTheirRoute() {
    Screen s;
    QPointer<AppExitPopUp> popup = s.openExit();
    // The predicate keeps no route, so the page under the pop-up goes. The deletion may wait for
    // the event loop, which is why the next check retries.
    s.navigator->pushNamedAndRemoveUntil("/login", [](const QString&) { return false; });
    QTRY_VERIFY(popup.isNull());
  }

  void goldPopUpShowsTheTitleInCapitalsAndTheMessageCentred() {
    Screen s;
    auto* popup = new ReruraZodaruExitPopUp([] {}, "logout", "Are you sure?\nYou will leave.");
    popup->open(s.navigator->topPage());
    QCOMPARE(popup->findChild<QLabel*>("title")->text(), QString("LOGOUT"));
    auto* message = popup->findChild<QLabel*>("message");
    QCOMPARE(message->text(), QString("Are you sure?\nYou will leave."));
    QVERIFY(message->alignment() & Qt::AlignHCenter);
    QCOMPARE(popup->card()->width(), 320);  // 0.32 of the screen's width
    QCOMPARE(popup->card()->geometry().center(), popup->rect().center());
    auto* no = popup->findChild<QWidget*>("no");
    auto* yes = popup->findChild<QWidget*>("yes");
    QCOMPARE(no->width(), yes->width());
    QVERIFY(no->x() < yes->x());
  }

  void yesOnlyRunsItsCallbackAndNoCloses() {
    Screen s;
    int yeses = 0;
    auto* popup = new ReruraZodaruExitPopUp([&] { ++yeses; }, "Lobby", "Return to the lobby?");
    popup->open(s.navigator->topPage());
    Screen::click(popup, "yes");
    // The clock has not moved since the first press, so a time guard would have swallowed this
    // one.
    Screen::click(popup, "yes");  // no guard on these buttons
    QCOMPARE(yeses, 2);
    QVERIFY(popup->isVisible());
    Screen::click(popup, "no");
    QVERIFY(!popup->isVisible());
    QCOMPARE(yeses, 2);
  }

  void aTapBesideThePopUpFollowsTheCallersBarrierRule() {
    Screen s;
    for (bool dismissible : {false, true}) {
      auto* popup = new ReruraZodaruExitPopUp([] {}, "Logout", "Sure?");
      popup->setBarrierDismissible(dismissible);
      popup->open(s.navigator->topPage());
      // The card is centred and 320 of 1000 px wide, so it starts at x = 340 and (10, 10) lies
      // well outside it.
      QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(10, 10));
      QCOMPARE(popup->isVisible(), !dismissible);
      // A pop-up that stayed open is closed by hand, so it is not still over the page when the
      // next one opens.
      if (!dismissible) popup->dismiss();
    }
  }
};

QTEST_MAIN(PopupsTest)
#include "tst_popups.moc"
