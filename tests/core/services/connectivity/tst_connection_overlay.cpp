/*
 * Puts a ConnectionOverlay over a real Navigator and window, and checks which panel covers which
 * route and where the route stack ends afterwards. Each test builds its own Shell, stacks routes
 * with goTo, then changes the connection state: loseNetwork and networkBack script the prober and
 * advance one probe period, while server errors are raised directly on the notifier. Probes and
 * the server error check run on the manual clock, so a test scripts the answers first, advances
 * next, and only then looks at the panel and the routes.
 */
#include "support/scripted_prober.h"

#include "core/routing/current_route.h"
#include "core/routing/navigator.h"
#include "core/services/connectivity/connection_overlay.h"
#include "core/services/connectivity/connectivity_notifier.h"
#include "core/utils/manual_clock.h"
#include "core/widgets/dotted_circular_progress_indicator.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace tamvi;
using namespace tamvi::test;
using Answer = ScriptedProber::Answer;
using Panel = ConnectionOverlay::Panel;

namespace {

// A window with a root navigator whose routes are plain pages (each holding one button, to see
// whether the screen beneath can be clicked), and the overlay over it, in virtual time.
struct Shell : ProbedContainer {
  Shell() {
    // The current route name lives outside the Shell, so it is cleared here and in the destructor;
    // otherwise one test would start with the last route of another.
    setCurrentRouteName(std::nullopt);
    window.resize(1280, 720);
    navigator = new Navigator(
        [](const std::optional<QString>& name) -> std::optional<RouteBuilder> {
          if (!name) return std::nullopt;
          // Recorded while the builder is being looked up, before the page exists. A lookup
          // without a name returns earlier and leaves the recorded name as it was.
          setCurrentRouteName(name);
          return RouteBuilder([name = *name](QWidget* parent) {
            auto* page = new QWidget(parent);
            page->setObjectName(name);
            auto* button = new QPushButton("beneath", page);
            button->setObjectName("beneath");
            // Centred in the 1280 by 720 window (590 + 50 = 640, 330 + 30 = 360), so that a cover
            // over the middle of the window lies over the button.
            button->setGeometry(590, 330, 100, 60);
            return page;
          });
        },
        &window);
    navigator->setGeometry(window.rect());
    // Created after the navigator: Qt stacks a later child above its earlier siblings, which puts
    // the overlay on top of the pages.
    overlay = new ConnectionOverlay(&window, container);
    window.show();
    clock.advance(0);  // the first probe
  }
  ~Shell() { setCurrentRouteName(std::nullopt); }

  // The first route replaces the whole stack, because the predicate refuses to keep any route; the
  // others are pushed on top. {"/dashboard", "/ruror12"} thus leaves a game with the lobby beneath
  // it, whatever was there before.
  void goTo(const QStringList& routes) {
    for (int i = 0; i < routes.size(); ++i) {
      if (i == 0) {
        navigator->pushNamedAndRemoveUntil(routes[i], [](const QString&) { return false; });
      } else {
        navigator->pushNamed(routes[i]);
      }
    }
  }
  // Both answers have to fail, since a lookup that succeeds still counts as connected. One period
  // is enough to reach the next probe, whose answers are scripted without a delay.
  void loseNetwork() {
    prober.setConnect(Answer::Fail);
    prober.setLookup(Answer::Fail);
    clock.advance(ConnectivityNotifier::kProbePeriodMs);
    QVERIFY(!connectivity().state().isConnected);
  }
  // With byLookupOnly the connect keeps failing and the fallback lookup finds the network. The
  // state is then connected again but carries no reconnection pulse, so the overlay hides without
  // touching the routes.
  void networkBack(bool byLookupOnly = false) {
    prober.setConnect(byLookupOnly ? Answer::Fail : Answer::Ok);
    prober.setLookup(Answer::Ok);
    clock.advance(ConnectivityNotifier::kProbePeriodMs);
    QVERIFY(connectivity().state().isConnected);
  }
  ConnectivityNotifier& connectivity() { return container.read(connectivityProvider); }
  QString labelText(const char* name) { return overlay->findChild<QLabel*>(name)->text(); }
  QWidget* topPage() { return navigator->topPage(); }

  // Owns the navigator and the overlay as child widgets, so neither is deleted by hand. Being a
  // member of the derived struct, it is destroyed before the ProbedContainer base, and the overlay
  // goes while its container still exists.
  QWidget window;
  Navigator* navigator;
  ConnectionOverlay* overlay;
};

}  // namespace

class ConnectionOverlayTest : public QObject {
  Q_OBJECT

 private slots:
  void coversItsParentWhateverItsSize() {
    Shell s;
    s.goTo({"/reruraZodaru"});
    s.loseNetwork();
    QCOMPARE(s.overlay->geometry(), s.window.rect());
    // Resized while the cover is up, so the overlay has to follow its parent and not just take its
    // size once when shown.
    s.window.resize(1600, 900);
    QCOMPARE(s.overlay->geometry(), QRect(0, 0, 1600, 900));
  }

  void whatCoversWhichScreen_data() {
    QTest::addColumn<QString>("route");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("serverError");
    QTest::addColumn<Panel>("panel");
    QTest::addColumn<bool>("ok");
    QTest::newRow("game, all well") << "/ruror12" << false << false << Panel::None << false;
    // The only row with an OK button: it takes a game route, a lost connection and no server
    // error.
    QTest::newRow("game, down") << "/ruror12" << true << false << Panel::NoConnection << true;
    QTest::newRow("lobby, down") << "/dashboard" << true << false << Panel::NoConnection << false;
    QTest::newRow("splash, down") << "/splash" << true << false << Panel::NoConnection << false;
    QTest::newRow("login, down") << "/login" << true << false << Panel::None << false;
    QTest::newRow("game, server") << "/quorloJoker" << false << true << Panel::Server << false;
    QTest::newRow("lobby, server") << "/dashboard" << false << true << Panel::Server << false;
    // When both conditions hold the server panel wins, and the OK button goes with the other
    // panel.
    QTest::newRow("game, down and server") << "/ruror12" << true << true << Panel::Server << false;
    QTest::newRow("login, server") << "/login" << false << true << Panel::None << false;
  }
  void whatCoversWhichScreen() {
    QFETCH(QString, route);
    QFETCH(bool, down);
    QFETCH(bool, serverError);
    QFETCH(Panel, panel);
    QFETCH(bool, ok);
    Shell s;
    s.goTo({route});
    if (down) s.loseNetwork();
    // Raised last and with no clock advance after it, so the delayed return to the login cannot
    // run before the checks below.
    if (serverError) s.connectivity().setServerError();
    QCOMPARE(s.overlay->panel(), panel);
    QCOMPARE(s.overlay->isVisible(), panel != Panel::None);
    QCOMPARE(s.overlay->okShown(), ok);
    if (panel == Panel::Server) {
      QCOMPARE(s.labelText("title"), QString("Server Reconnecting..."));
      QCOMPARE(s.labelText("message"),
               QString("We are experiencing technical issues. Reconnecting to server, please "
                       "wait."));
    } else if (panel == Panel::NoConnection) {
      QCOMPARE(s.labelText("title"), QString("No Internet Connection"));
      QCOMPARE(s.labelText("message"),
               QString("Please check your internet connection. The game will resume once you are "
                       "back online."));
    }
    if (panel != Panel::None) {
      auto* loader = s.overlay->findChild<DottedCircularProgressIndicator*>("loader");
      QVERIFY(loader != nullptr && loader->isVisible());
      QCOMPARE(loader->radius(), 12.0);
      QCOMPARE(loader->dotCount(), 8);
      QCOMPARE(loader->color(), QColor(Qt::white));
    }
  }

  void theCoverTakesTheClicksOfTheScreenBeneath() {
    Shell s;
    s.goTo({"/reruraZodaru"});
    // The geometry is relative to the page but is used below in window coordinates. That works
    // because the navigator starts at the window's origin, and the next check proves that the
    // point hits the button before the cover appears.
    const QPoint onButton = s.topPage()->findChild<QPushButton*>("beneath")->geometry().center();
    QCOMPARE(s.window.childAt(onButton)->objectName(), QString("beneath"));
    s.loseNetwork();
    QWidget* hit = s.window.childAt(onButton);
    // childAt answers the deepest widget at the point, which may be the overlay itself or
    // something on its card; either way the button is out of reach.
    QVERIFY(hit == s.overlay || s.overlay->isAncestorOf(hit));
  }

  void okReturnsToAFreshLobbyAndTheNetworksReturnChangesNothingMore() {
    Shell s;
    s.goTo({"/dashboard", "/reruraZodaru"});
    // Found by object name, which the builder sets to the route name. The pointer is only compared
    // later, never dereferenced, since the page may be gone once OK has reset the stack.
    QWidget* oldLobby = s.navigator->findChild<QWidget*>("/dashboard");
    s.loseNetwork();
    QVERIFY(s.overlay->okShown());
    QTest::mouseClick(s.overlay->findChild<QPushButton*>("ok"), Qt::LeftButton);
    QCOMPARE(s.navigator->routeNames(), QStringList{"/dashboard"});
    QVERIFY(s.topPage() != oldLobby);
    QCOMPARE(s.overlay->panel(), Panel::NoConnection);  // still down, now over the lobby
    QVERIFY(!s.overlay->okShown());
    QWidget* lobby = s.topPage();
    // The connect succeeds, so the reconnection pulse does come, but the lobby is on top by now
    // and must remain the very same page.
    s.networkBack();
    QCOMPARE(s.overlay->panel(), Panel::None);
    QCOMPARE(s.topPage(), lobby);
  }

  void theNetworksReturnOnAGameEndsOnAFreshLobby() {
    Shell s;
    s.goTo({"/dashboard", "/ruror12"});
    s.loseNetwork();
    // A recovery seen by the connect itself raises the pulse, and on a game route that pulse cuts
    // the stack from two routes to the lobby alone.
    s.networkBack();
    QCOMPARE(s.navigator->routeNames(), QStringList{"/dashboard"});
    QCOMPARE(s.overlay->panel(), Panel::None);
  }

  void theNetworksReturnLeavesTheLobbyTheLoginAndTheSplashAlone_data() {
    QTest::addColumn<QString>("route");
    QTest::newRow("lobby") << "/dashboard";
    QTest::newRow("login") << "/login";
    QTest::newRow("splash") << "/splash";
  }
  void theNetworksReturnLeavesTheLobbyTheLoginAndTheSplashAlone() {
    QFETCH(QString, route);
    Shell s;
    s.goTo({route});
    // Kept because the route names alone would not show a page that was rebuilt under the same
    // name.
    QWidget* page = s.topPage();
    s.loseNetwork();
    s.networkBack();
    QCOMPARE(s.navigator->routeNames(), QStringList{route});
    QCOMPARE(s.topPage(), page);
  }

  void aRecoveryFoundOnlyByTheLookupRemovesTheCoverWithoutNavigating() {
    Shell s;
    s.goTo({"/dashboard", "/ruror12"});
    s.loseNetwork();
    s.networkBack(true);
    QCOMPARE(s.overlay->panel(), Panel::None);
    QCOMPARE(s.navigator->routeNames(), (QStringList{"/dashboard", "/ruror12"}));
  }

  void theKeyboardGoesBackWhereItWasWhenTheCoverHides() {
    Shell s;
    s.goTo({"/dashboard", "/ruror12"});
    // QApplication::focusWidget() answers a widget only while its window is active, so the focus
    // checks need the activation to have gone through.
    s.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    // Not the first of the page's focus chain, where hiding the cover alone would put it.
    auto* field = new QLineEdit(s.topPage());
    field->show();
    field->setFocus();
    QCOMPARE(QApplication::focusWidget(), field);
    s.loseNetwork();
    QVERIFY(s.overlay->hasFocus());
    s.networkBack(true);  // no navigation: the same page is beneath
    QCOMPARE(s.overlay->panel(), Panel::None);
    QCOMPARE(QApplication::focusWidget(), field);
  }

  // The boundary is exact: 1 ms before kServerErrorReturnMs the game is still there under the
  // server panel, and the last millisecond swaps the whole stack for the login and lowers the flag
  // as well.
  void aServerErrorThatStaysFiveSecondsEndsOnAFreshLogin() {
    Shell s;
    s.goTo({"/dashboard", "/reruraZodaru"});
    s.connectivity().setServerError();
    s.clock.advance(ConnectionOverlay::kServerErrorReturnMs - 1);
    QCOMPARE(s.navigator->topRouteName(), QString("/reruraZodaru"));
    QCOMPARE(s.overlay->panel(), Panel::Server);
    s.clock.advance(1);
    QCOMPARE(s.navigator->routeNames(), QStringList{"/login"});
    QVERIFY(!s.connectivity().state().isServerError);
    QCOMPARE(s.overlay->panel(), Panel::None);
  }

  void aServerErrorClearedWithinFiveSecondsChangesNothing() {
    Shell s;
    s.goTo({"/dashboard", "/reruraZodaru"});
    s.connectivity().setServerError();
    s.clock.advance(2000);
    s.connectivity().clearServerError();  // as a loading screen does
    QCOMPARE(s.overlay->panel(), Panel::None);
    // This is 12000 ms after the rise, far beyond the five seconds, so a check that ignored the
    // cleared flag would have moved the user by now.
    s.clock.advance(10000);
    QCOMPARE(s.navigator->routeNames(), (QStringList{"/dashboard", "/reruraZodaru"}));
  }

  void raisingTheFlagAgainStartsNoSecondCheck() {
    Shell s;
    s.goTo({"/dashboard", "/ruror12"});
    s.connectivity().setServerError();
    s.clock.advance(3000);
    s.connectivity().setServerError();  // already set: a second check would end at 8000
    // 3000 + 2000 = 5000, counted from the first rise: the second call has not postponed the
    // check.
    s.clock.advance(2000);
    QCOMPARE(s.navigator->routeNames(), QStringList{"/login"});
    s.goTo({"/dashboard", "/ruror12"});
    s.clock.advance(500);
    s.connectivity().setServerError();  // a new rise at 5500, so its check ends at 10500
    // Now at 5500 + 2500 = 8000, the moment at which a check started by the repeated call at 3000
    // would have ended. The game is still on top, so there was none.
    s.clock.advance(2500);
    QCOMPARE(s.navigator->topRouteName(), QString("/ruror12"));
    s.clock.advance(2500);
    QCOMPARE(s.navigator->routeNames(), QStringList{"/login"});
  }

  // What decides is the screen at the moment the flag rises, not the one showing when the five
  // seconds end: the lobby is on top by then, yet the check only lowers the flag.
  void aFlagRaisedOnTheLoginScreenIsClearedWithoutNavigating() {
    Shell s;
    s.goTo({"/login"});
    s.connectivity().setServerError();
    QCOMPARE(s.overlay->panel(), Panel::None);
    s.goTo({"/dashboard"});  // a login that succeeds meanwhile
    s.clock.advance(ConnectionOverlay::kServerErrorReturnMs);
    QCOMPARE(s.navigator->routeNames(), QStringList{"/dashboard"});
    QVERIFY(!s.connectivity().state().isServerError);
  }

  // A game that drops to the login screen while the connection stays down (no state is
  // published meanwhile) leaves it uncovered at once; leaving it again covers the next screen.
  void thePanelFollowsANavigationAtOnce() {
    Shell s;
    s.goTo({"/ruror12"});
    s.loseNetwork();
    QVERIFY(s.overlay->okShown());
    s.goTo({"/login"});
    QCOMPARE(s.overlay->panel(), Panel::None);
    QVERIFY(s.overlay->isHidden());
    // Another failing probe publishes no state, so nothing may bring the panel back over the
    // login.
    s.clock.advance(ConnectivityNotifier::kProbePeriodMs);  // still down
    QVERIFY(s.overlay->isHidden());
    s.goTo({"/dashboard"});
    QCOMPARE(s.overlay->panel(), Panel::NoConnection);
    QVERIFY(!s.overlay->okShown());
  }

  void theCoverLooksLikeACardOverALightBackdrop() {
    Shell s;
    s.goTo({"/ruror12"});
    // Taken before the cover appears, as the reference for the veil. The point lies near the
    // corner, outside the card.
    const QColor bare = s.window.grab().toImage().pixelColor(5, 5);
    s.loseNetwork();
    const QImage shot = s.window.grab().toImage();
    const QColor corner = shot.pixelColor(5, 5);
    // 200 left of and 150 above the centre, which is (440, 210) in this window: inside the card
    // but away from its middle. Lightness runs from 0 to 255, so a difference above 40 cannot come
    // from the veil alone.
    const QColor card = shot.pixelColor(s.window.width() / 2 - 200, s.window.height() / 2 - 150);
    QVERIFY2(corner != bare && corner.lightness() >= bare.lightness(),
             qPrintable(bare.name() + " " + corner.name()));  // a light veil
    QVERIFY2(qAbs(card.lightness() - corner.lightness()) > 40,
             qPrintable(card.name()));  // the card is drawn
  }
};

QTEST_MAIN(ConnectionOverlayTest)
#include "tst_connection_overlay.moc"
