/*
 * Builds the whole application widget for each test and drives its navigator by route name, then
 * checks the stack, the recorded current name, the page on top and the canvas geometry. Every test
 * makes its own Rig, which clears the recorded name and starts the app on "/splash", so no test
 * depends on the one before. Tests that watch pages or dialogs die hold them in a QPointer and
 * flush the deferred deletes before looking.
 */
#include "app/my_app.h"
#include "core/routing/current_route.h"
#include "core/services/connectivity/connectivity_notifier.h"
#include "core/utils/clock_provider.h"
#include "core/utils/manual_clock.h"
#include "support/fake_window_manager.h"
#include "support/scripted_prober.h"

#include <QLabel>
#include <QPointer>
#include <QtTest>

using namespace tamvi;

class RoutesTest : public QObject {
  Q_OBJECT

  struct Rig {
    // Declaration order matters: the prober is built from the clock, and the app, declared last,
    // is destroyed first, while the container and window it was given still exist.
    ManualClock clock;
    tamvi::test::ScriptedProber prober{clock};
    tamvi::test::FakeWindowManager window;
    ProviderContainer container;
    std::unique_ptr<MyApp> app;
    Rig() {
      // The recorded name lives outside the rig, so the previous test's last route would otherwise
      // still be there when this app starts.
      setCurrentRouteName(std::nullopt);
      container.overrideWithValue<Clock>(clockProvider, clock);
      container.overrideWithValue<ConnectivityProber>(connectivityProberProvider, prober);
      app = std::make_unique<MyApp>(container, &window);
      app->resize(1600, 900);
    }
    Navigator& nav() { return app->navigator(); }
    // A placeholder's text, or the screen's name for a route that has its screen.
    QString pageText() const {
      QWidget* page = app->navigator().topPage();
      auto* label = page->findChild<QLabel*>("routeText");
      return label ? label->text() : page->objectName();
    }
  };

  // Runs pending deleteLater calls now; without it a released page would still look alive through
  // its QPointer.
  static void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

 private slots:
  void startsOnSplashAndRecordsIt() {
    Rig rig;
    QCOMPARE(rig.nav().routeNames(), QStringList{"/splash"});
    QCOMPARE(currentRouteName(), std::optional<QString>("/splash"));
  }

  void everyNamedRouteIsRecordedAndBuilt_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("/splash") << QString("/splash") << QString("splashScreen");
    QTest::newRow("/login") << QString("/login") << QString("loginScreen");
    QTest::newRow("/dashboard") << QString("/dashboard") << QString("gameLobbyScreen");
    QTest::newRow("/reruraZodaru") << QString("/reruraZodaru") << QString("reruraZodaruScreen");
    QTest::newRow("/quorloJoker") << QString("/quorloJoker") << QString("quorloJokerScreen");
    QTest::newRow("/ruror12") << QString("/ruror12") << QString("ruror12Screen");
    QTest::newRow("unknown") << QString("/nowhere") << QString("No Route Found!");
    // Names match by exact case, and an empty name is still a name: it gets the placeholder page,
    // unlike a missing one, which makes no route.
    QTest::newRow("other case") << QString("/Dashboard") << QString("No Route Found!");
    QTest::newRow("empty") << QString("") << QString("No Route Found!");
  }
  void everyNamedRouteIsRecordedAndBuilt() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    Rig rig;
    rig.nav().pushNamed(name);
    QCOMPARE(currentRouteName(), std::optional<QString>(name));
    QCOMPARE(rig.nav().topRouteName(), name);
    QCOMPARE(rig.pageText(), text);
  }

  void aRequestWithoutANameMakesNoRoute() {
    Rig rig;
    QVERIFY(!MyApp::generate(std::nullopt, rig.container).has_value());
    QCOMPARE(currentRouteName(), std::optional<QString>("/splash"));
  }

  // The name is recorded when a route is generated, and pop generates none. So "/dashboard" is on
  // top here while the recorded name stays "/ruror12".
  void popLeavesTheNameOfTheLastGeneratedRoute() {
    Rig rig;
    // A predicate that accepts nothing clears the whole stack, the splash included.
    rig.nav().pushNamedAndRemoveUntil("/dashboard", [](const QString&) { return false; });
    rig.nav().pushNamed("/ruror12");
    rig.nav().pop();
    QCOMPARE(rig.nav().routeNames(), QStringList{"/dashboard"});
    QCOMPARE(currentRouteName(), std::optional<QString>("/ruror12"));
  }

  void replacementAndRemoveUntilShapeTheStack() {
    Rig rig;
    rig.nav().pushReplacementNamed("/login");
    QCOMPARE(rig.nav().routeNames(), QStringList{"/login"});
    rig.nav().pushNamed("/dashboard");
    rig.nav().pushNamed("/ruror12");
    // Removal stops at the first route the predicate accepts and keeps it: "/ruror12" goes,
    // "/dashboard" and "/login" stay.
    rig.nav().pushNamedAndRemoveUntil("/quorloJoker",
                                      [](const QString& n) { return n == "/dashboard"; });
    QCOMPARE(rig.nav().routeNames(), (QStringList{"/login", "/dashboard", "/quorloJoker"}));
    rig.nav().pop();
    rig.nav().pop();
    rig.nav().pop();  // the last route stays
    QCOMPARE(rig.nav().routeNames(), QStringList{"/login"});
  }

  void onlyTheTopRouteIsShownAndTheOnesBeneathStayAlive() {
    Rig rig;
    // A child of a hidden window never counts as visible, so the app must be shown for these
    // checks to mean anything.
    rig.app->show();
    rig.nav().pushNamed("/dashboard");
    QPointer<QWidget> lobby = rig.nav().topPage();
    rig.nav().pushNamed("/reruraZodaru");
    flushDeletes();
    QVERIFY(lobby);
    QVERIFY(!lobby->isVisible());
    QVERIFY(rig.nav().topPage()->isVisible());
    rig.nav().pop();
    QVERIFY(lobby->isVisible());
  }

  void overlaysCloseWithTheirRoute() {
    Rig rig;
    rig.nav().pushNamed("/dashboard");
    // Made without a parent and never deleted here: the route on top when it is shown takes it
    // along when removed.
    QPointer<QWidget> dialog = new QWidget;
    rig.nav().showOverlay(dialog);
    QCOMPARE(dialog->geometry(), rig.nav().rect());
    QVERIFY(!dialog->isWindow());
    rig.nav().pushNamed("/ruror12");
    flushDeletes();
    QVERIFY(dialog);  // the lobby is only covered
    rig.nav().pushNamedAndRemoveUntil("/login", [](const QString&) { return false; });
    flushDeletes();
    QVERIFY(!dialog);
  }

  // The canvas is as wide as the window, keeps 16:9 and is centred vertically. At 1280 x 1024 it
  // is 720 high, leaving (1024 - 720) / 2 = 152 above; at 1920 x 800 it is 1080 high, so its top
  // is at -140.
  void canvasFillsTheWidthWithBandsOrCut_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRect>("canvas");
    QTest::newRow("design size") << QSize(1600, 900) << QRect(0, 0, 1600, 900);
    QTest::newRow("half size") << QSize(800, 450) << QRect(0, 0, 800, 450);
    QTest::newRow("taller: bands") << QSize(1280, 1024) << QRect(0, 152, 1280, 720);
    QTest::newRow("wider: cut") << QSize(1920, 800) << QRect(0, -140, 1920, 1080);
  }
  void canvasFillsTheWidthWithBandsOrCut() {
    QFETCH(QSize, window);
    QFETCH(QRect, canvas);
    Rig rig;
    rig.app->resize(window);
    // Qt holds back the resize event of a hidden widget until it is shown, so the geometry is read
    // only after this.
    rig.app->show();
    QCOMPARE(rig.nav().geometry(), canvas);
    QCOMPARE(rig.nav().topPage()->size(), canvas.size());
    const DesignMetrics m(rig.nav().size());
    QCOMPARE(m.scale, canvas.width() / 1600.0);
    // The arguments are fractions of the canvas: at 1280 x 720 this gives x 640, y 360, width 320,
    // height 72.
    QCOMPARE(m.rect(0.5, 0.5, 0.25, 0.1), QRectF(canvas.width() * 0.5, canvas.height() * 0.5,
                                                 canvas.width() * 0.25, canvas.height() * 0.1));
  }

  void bandsAreBlack() {
    Rig rig;
    // The canvas is 360 high here, leaving bands of 120 rows; rows 5 and 594 lie well inside the
    // top and bottom ones.
    rig.app->resize(640, 600);
    rig.app->show();
    const QImage shot = rig.app->grab().toImage();
    QCOMPARE(shot.pixelColor(320, 5), QColor(Qt::black));
    QCOMPARE(shot.pixelColor(320, 594), QColor(Qt::black));
  }
};

QTEST_MAIN(RoutesTest)
#include "tst_routes.moc"
