#include "support/dev_server_process.h"
#include "support/fake_window_manager.h"
#include "support/memory_credential_store.h"
#include "support/recording_audio.h"
#include "support/scripted_prober.h"

#include "app/my_app.h"
#include "core/app_config.h"
#include "core/routing/current_route.h"
#include "core/services/audio/audio_backend.h"
#include "core/services/connectivity/connection_overlay.h"
#include "core/services/connectivity/connectivity_notifier.h"
#include "core/services/printing/print_identity.h"
#include "core/storage/local_storage.h"
#include "core/utils/clock_provider.h"
#include "core/utils/manual_clock.h"
#include "core/utils/session_expired_dialog.h"
#include "features/auth/login_screen.h"
#include "features/dashboard/game_lobby_screen.h"
#include "features/profile/change_password_dialog.h"
#include "features/profile/profile_notifier.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

using namespace tamvi;
using namespace tamvi::test;

namespace {

// Saves what the window shows when TAMVI_SCREENSHOT_DIR names a folder (for looking at it).
void screenshot(QWidget* window, const QString& name) {
  const QString dir = qEnvironmentVariable("TAMVI_SCREENSHOT_DIR");
  if (dir.isEmpty()) return;
  QDir().mkpath(dir);
  window->grab().save(dir + "/" + name + ".png");
}

// The terminal's parts that run in virtual time or are recorded, for a REST server at
// `config.apiBase`; the test makes the root window over them.
struct Terminal {
  explicit Terminal(const AppConfig& given) : config(given) {
    container.overrideWithValue(appConfigProvider, config);
    container.overrideWithValue(clockProvider, static_cast<Clock&>(clock));
    container.overrideWithValue(connectivityProberProvider,
                                static_cast<ConnectivityProber&>(prober));
    container.overrideWithValue(credentialStoreProvider, static_cast<CredentialStore&>(keychain));
    container.overrideWithValue(audioBackendProvider, static_cast<AudioBackend&>(audio));
    setCurrentRouteName(std::nullopt);
  }
  AppConfig config;
  ManualClock clock;
  ScriptedProber prober{clock};
  MemoryCredentialStore keychain;
  RecordingAudioBackend audio;
  FakeWindowManager window;
  ProviderContainer container;
};

// The terminal made against the stand-in server, window shown at 1600x900.
AppConfig configFor(DevServerProcess& server, const QTemporaryDir& data) {
  AppConfig config = AppConfig::fromEnvironment();
  config.apiBase = server.restBase();
  config.gameSocketUrl = server.gameSocketUrl();
  config.presenceSocketUrl = server.presenceSocketUrl();
  config.dataDir = data.path();
  return config;
}

// Waits out the splash (no newer version, no session) and logs in as the demo retailer from the
// login screen, as typed.
bool typeDemoLogin(Navigator& nav, ManualClock& clock) {
  QTest::qWait(400);  // the version check's reply
  clock.advance(2'000);
  if (!QTest::qWaitFor([&] { return nav.topRouteName() == QLatin1String("/login"); }, 5000)) {
    return false;
  }
  auto* login = qobject_cast<LoginScreen*>(nav.topPage());
  if (login == nullptr) return false;
  QTest::keyClicks(login->userName(), "demo");
  QTest::keyClicks(login->password(), "demo1234");
  QTest::keyClick(login->password(), Qt::Key_Return);
  return true;
}

// The session-expired dialog the retailer sees, or null.
SessionExpiredDialog* shownSessionDialog(QWidget* window) {
  for (auto* dialog : window->findChildren<SessionExpiredDialog*>()) {
    if (dialog->isVisible() && !dialog->isDismissed()) return dialog;
  }
  return nullptr;
}

QString labelText(QWidget* dialog, const char* name) {
  auto* label = dialog->findChild<QLabel*>(name);
  return label ? label->text() : QString();
}

}  // namespace

// The whole terminal against the stand-in server: splash, login with the demo account, the
// lobby with the server's games, a password change and a logout.
class LoginEndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  // No network and no server at start: the splash is covered by the connection panel (without
  // its button), and the login screen that follows is not.
  void aColdStartWithoutAServerEndsOnAnUncoveredLoginScreen() {
    QTcpServer closed;  // a port nobody answers on
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    QTemporaryDir data;
    AppConfig config = AppConfig::fromEnvironment();
    config.apiBase = QStringLiteral("http://127.0.0.1:%1").arg(port);
    config.gameSocketUrl = config.apiBase;
    config.presenceSocketUrl = config.apiBase;
    config.dataDir = data.path();
    Terminal t(config);
    ManualClock& clock = t.clock;
    ProviderContainer& container = t.container;
    t.prober.setConnect(ScriptedProber::Answer::Fail);
    t.prober.setLookup(ScriptedProber::Answer::Fail);
    MyApp app(container, &t.window);
    app.resize(1600, 900);
    app.show();
    auto* overlay = app.findChild<ConnectionOverlay*>();
    QVERIFY(overlay);
    clock.advance(0);  // the first probe fails
    QVERIFY(!container.read(connectivityProvider).state().isConnected);
    Navigator& nav = app.navigator();
    QCOMPARE(nav.topRouteName(), QString("/splash"));
    QCOMPARE(overlay->panel(), ConnectionOverlay::Panel::NoConnection);
    QVERIFY(overlay->isVisible() && !overlay->okShown());
    QTest::qWait(300);  // the version check finds nobody
    for (int i = 0; i < 30 && nav.topRouteName() != QLatin1String("/login"); ++i) {
      clock.advance(500);
      QTest::qWait(20);
    }
    QCOMPARE(nav.topRouteName(), QString("/login"));
    QVERIFY(!container.read(connectivityProvider).state().isConnected);
    QCOMPARE(overlay->panel(), ConnectionOverlay::Panel::None);
    QVERIFY(!overlay->isVisible());
    auto* login = qobject_cast<LoginScreen*>(nav.topPage());
    QVERIFY(login);
    // Nothing lies over the form: the user name field is what the window shows at its place.
    QWidget* field = login->userName();
    const QPoint at = field->mapTo(&app, field->rect().center());
    QCOMPARE(app.childAt(at), field);
    clock.advance(ConnectivityNotifier::kProbePeriodMs * 2);  // still down
    QVERIFY(!overlay->isVisible());
    screenshot(&app, "login_connection_down");
  }

  void logsInReachesTheLobbyAndLogsOut() {
    DevServerProcess server;
    QVERIFY2(server.start({"--quiet"}), qPrintable(server.error()));
    QTemporaryDir data;
    AppConfig config = AppConfig::fromEnvironment();
    config.apiBase = server.restBase();
    config.gameSocketUrl = server.gameSocketUrl();
    config.presenceSocketUrl = server.presenceSocketUrl();
    config.dataDir = data.path();
    Terminal t(config);
    ManualClock& clock = t.clock;
    FakeWindowManager& window = t.window;
    ProviderContainer& container = t.container;
    MyApp app(container, &window);
    app.resize(1600, 900);
    app.show();

    // The splash: no newer version, no session, so the login screen after 2 s.
    Navigator& nav = app.navigator();
    QCOMPARE(nav.topRouteName(), QString("/splash"));
    QTest::qWait(400);  // the version check's reply
    clock.advance(1'500);
    screenshot(&app, "splash");
    clock.advance(500);
    QTRY_COMPARE(nav.topRouteName(), QString("/login"));
    auto* login = qobject_cast<LoginScreen*>(nav.topPage());
    QVERIFY(login);
    QTest::qWait(50);
    screenshot(&app, "login");

    QTest::keyClicks(login->userName(), "demo");
    QTest::keyClicks(login->password(), "demo1234");
    QTest::keyClick(login->password(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(nav.topRouteName(), QString("/dashboard"), 10000);
    QCOMPARE(nav.routeNames(), QStringList{"/dashboard"});
    ProfileNotifier& profile = container.read(profileProvider);
    QCOMPARE(profile.state().userName, QString("DEMO"));
    QCOMPARE(profile.state().balance, 10000.0);
    QCOMPARE(profile.state().sessionError, std::nullopt);  // bound to this terminal
    QCOMPARE(profile.state().gameListData.size(), 2);
    QCOMPARE(container.read(printIdentityProvider).userName(), QString("DEMO"));

    auto* lobby = qobject_cast<GameLobbyScreen*>(nav.topPage());
    QVERIFY(lobby);
    QCOMPARE(lobby->page().size(), 1);  // "Wheel Games": Rerura Zodaru
    lobby->selectTab(1);
    QCOMPARE(lobby->page().size(), 2);
    for (int i = 0; i < 40; ++i) {  // the tiles' entrance, and their images from the server
      clock.advance(25);
      QTest::qWait(10);
    }
    screenshot(&app, "lobby");

    // The password dialog from the top bar's lock.
    QTest::mouseClick(lobby->findChild<QWidget*>("lockIcon"), Qt::LeftButton);
    auto* dialog = lobby->window()->findChild<ChangePasswordDialog*>();
    QVERIFY(dialog);
    QTest::keyClicks(dialog->oldEntry(), "demo1234");
    QTest::keyClicks(dialog->newEntry(), "demo5678");
    QTest::keyClicks(dialog->confirmEntry(), "demo567");
    dialog->handleChangePassword();
    QCOMPARE(dialog->errorText(), QString("Passwords do not match"));
    QTest::qWait(50);
    screenshot(&app, "password_dialog");
    QTest::keyClick(dialog->confirmEntry(), Qt::Key_8);
    QPointer<ChangePasswordDialog> open(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton*>("changeButton"), Qt::LeftButton);
    QTRY_VERIFY(open.isNull() || open->isDismissed());

    // Logout by the top bar's close and its confirmation.
    QTest::mouseClick(lobby->findChild<QWidget*>("closeButton"), Qt::LeftButton);
    clock.advance(600);  // past the shared click guard
    QAbstractButton* yes = nullptr;
    for (auto* b : app.findChildren<QAbstractButton*>()) {
      if (b->text() == "YES" && b->isVisible()) yes = b;
    }
    QVERIFY(yes);
    QTest::mouseClick(yes, Qt::LeftButton);
    QTRY_COMPARE(nav.routeNames(), QStringList{"/login"});
    QCOMPARE(container.read(userSessionProvider).sessionValue(), std::nullopt);

    // Again, with the new password; then 180 s away logs out by itself.
    login = qobject_cast<LoginScreen*>(nav.topPage());
    QVERIFY(login);
    login->userName()->setText("DEMO");
    login->password()->setText("demo5678");
    login->handleLogin();
    QTRY_COMPARE_WITH_TIMEOUT(nav.topRouteName(), QString("/dashboard"), 10000);
    window.raiseMinimize();
    clock.advance(179'999);
    QCOMPARE(nav.topRouteName(), QString("/dashboard"));
    clock.advance(1);
    QTRY_COMPARE(nav.routeNames(), QStringList{"/login"});
    QTRY_COMPARE(server.get("state")
                     .toObject()
                     .value("clients")
                     .toObject()
                     .value("presence")
                     .toArray()
                     .size(),
                 0);
  }

  // The login's own profile read finds the account blocked, or bound to another terminal: the
  // lobby the login opens tells it at once, and its OK logs out.
  void aRetailerTheServerTurnsAwayIsToldOnArrival_data() {
    QTest::addColumn<QJsonObject>("account");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::newRow("blocked") << QJsonObject{{"status", 0}} << "User Blocked"
                             << "The user has been blocked by admin.";
    QTest::newRow("second login") << QJsonObject{{"second_login", "OTHER-PC"}} << "Session Expired"
                                  << "Someone else has logged in with your username.";
  }
  void aRetailerTheServerTurnsAwayIsToldOnArrival() {
    QFETCH(QJsonObject, account);
    QFETCH(QString, title);
    QFETCH(QString, message);
    DevServerProcess server;
    QVERIFY2(server.start({"--quiet"}), qPrintable(server.error()));
    server.post("account", account);
    QTemporaryDir data;
    Terminal t(configFor(server, data));
    MyApp app(t.container, &t.window);
    app.resize(1600, 900);
    app.show();
    Navigator& nav = app.navigator();
    QVERIFY(typeDemoLogin(nav, t.clock));
    QTRY_COMPARE_WITH_TIMEOUT(nav.topRouteName(), QString("/dashboard"), 10000);
    QTest::qWait(50);  // the login screen's route is gone, with whatever it held
    SessionExpiredDialog* dialog = shownSessionDialog(&app);
    QVERIFY(dialog);
    QCOMPARE(labelText(dialog, "title"), title);
    QCOMPARE(labelText(dialog, "message"), message);
    QCOMPARE(app.focusWidget(), dialog);
    screenshot(&app, QStringLiteral("lobby_turned_away_%1").arg(QTest::currentDataTag()));
    QTest::mouseClick(dialog->findChild<QAbstractButton*>("ok"), Qt::LeftButton);
    QTRY_COMPARE(nav.routeNames(), QStringList{"/login"});
    QCOMPARE(t.container.read(userSessionProvider).sessionValue(), std::nullopt);
  }
};

QTEST_MAIN(LoginEndToEndTest)
#include "tst_login_end_to_end.moc"
