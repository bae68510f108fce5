/*
 * Drives AuthNotifier's login, logout and password change against a scripted server and checks the
 * bytes sent, the published state, the session and the routes. Each test builds its own Fixture,
 * scripts the replies it needs, makes one call and then looks at the result. Replies come in
 * through the event loop, so they are awaited with QTRY macros, while the local part of a logout
 * is compared straight after the call returns. Stops and disconnects go through replaced teardown
 * hooks that append to one shared list, so their order is checked too.
 */
#include "support/account_fixture.h"

#include "app/game_teardown_wiring.h"
#include "core/services/presence/online_offline_socket_notifier.h"
#include "features/auth/auth_notifier.h"

#include <QtTest>

#include <stdexcept>

using namespace tamvi;
using namespace tamvi::test;

namespace {

// The hooks capture `this`, so a Fixture must stay where it was built. Tests keep it as a local
// and do not copy it.
struct Fixture : AccountFixture {
  Fixture() {
    // Hooks that record the order of the stops and disconnects the account asks for.
    container.overrideWith(gameTeardownProvider, [this](ProviderRef& ref) {
      // Starts from the hooks gameHooks fills in and replaces three of them, so the others stay in
      // force.
      GameHooks hooks = gameHooks(ref.container());
      hooks.stopAudio = [this] { calls << "stopAudio"; };
      hooks.stopSpinMusic = [this] {
        // Recorded before the throw, so a failing step still shows in `calls`. That is why the
        // failure test expects the same three entries as a clean logout.
        calls << "stopSpinMusic";
        if (failSpinStop) throw std::runtime_error("spin");
      };
      hooks.disconnectReruraZodaru = [this] {
        calls << "disconnectReruraZodaru";
        if (failReruraZodaru) throw std::runtime_error("socket");
      };
      return std::make_unique<GameTeardown>(ref.container(), hooks);
    });
    // A default one-row game list, so a test that logs in completes without scripting it. A test
    // that needs other timing scripts the route again.
    server.on("GET", "/api/main-games-list").reply(200, R"({"success":true,"data":[{"id":1}]})");
  }
  AuthNotifier& auth() { return container.read(authProvider); }
  ProfileNotifier& profile() { return container.read(profileProvider); }
  UserSessionNotifier& session() { return container.read(userSessionProvider); }
  QString deviceId() { return container.read(localStorageProvider).getDeviceId(); }
  // `extra` is the status, put into the JSON unquoted; left empty it becomes "status":1. The
  // device id is this terminal's own, because a foreign one makes the profile report another
  // device.
  void profileBound(const QString& extra = {}) {
    server.on("GET", "/api/profile/42")
        .reply(200, QStringLiteral(R"({"success":true,"data":{"username":"SHOP","wallet":"9",)"
                                   R"("status":%1,"device_id":"%2"}})")
                        .arg(extra.isEmpty() ? "1" : extra, deviceId())
                        .toUtf8());
  }
  // Lets the queued device read run.
  void settle() { QCoreApplication::processEvents(); }

  QStringList calls;
  // Both flags are read when the hook runs, not when it is built, so a test may set them at any
  // point before the logout.
  bool failSpinStop = false;
  bool failReruraZodaru = false;
};

}  // namespace

class AuthNotifierTest : public QObject {
  Q_OBJECT

 private slots:
  void aLoginBeforeTheDeviceIsReadSendsNullAndUnknown() {
    // There is no settle() here on purpose: the device read is still queued when the first login
    // builds its body.
    Fixture f;
    f.server.on("POST", "/api/login").reply(200, R"({"success":false,"message":"no"})");
    f.auth().loginApi("SHOP", "pw");
    // Waiting also runs the event loop, which lets the queued device read finish before the second
    // login.
    QTRY_COMPARE(f.auth().state().loading, false);
    // The keys go out in the order the server documents, not sorted.
    QCOMPARE(f.server.requests("/api/login").first().body,
             QByteArray(R"({"username":"SHOP","password":"pw","device_id":null,)"
                        R"("device_name":"Unknown"})"));

    QCOMPARE(f.auth().state().deviceId, f.deviceId());  // read meanwhile
    QCOMPARE(f.auth().state().deviceName, QString("Windows PC"));
    f.auth().loginApi("SHOP", "pw");
    QTRY_COMPARE(f.server.requests("/api/login").size(), 2);
    QCOMPARE(f.server.requests("/api/login").last().body,
             R"({"username":"SHOP","password":"pw","device_id":")" + f.deviceId().toUtf8() +
                 R"(","device_name":"Windows PC"})");
  }

  void aSuccessfulLoginStoresTheSessionLoadsBothAndOpensTheLobby() {
    Fixture f;
    Navigator& nav = f.makeNavigator();
    nav.pushNamed("/login");
    f.settle();
    f.profileBound();
    f.server.on("POST", "/api/login").reply(200, R"({"success":true,"id":42})");
    // The 150 ms delay holds the login between saving the session and opening the lobby. Without
    // it the checks on `loading` and the route could come too late to see that stage.
    f.server.on("GET", "/api/main-games-list")
        .reply(200, R"({"success":true,"data":[{"id":1}]})")
        .delay(150);
    f.auth().loginApi("SHOP", "pw");
    f.auth().loginApi("SHOP", "pw");  // ignored: one is running
    // Once the game list is asked for, the login reply has been handled, so the session must
    // already be stored.
    QTRY_COMPARE(f.server.requests("/api/main-games-list").size(), 1);
    QCOMPARE(f.session().sessionValue(), QString("42"));
    QCOMPARE(f.auth().state().loading, true);  // until the game list is read
    QCOMPARE(nav.routeNames(), QStringList{"/login"});
    QTRY_COMPARE(f.auth().state().loading, false);
    // The whole stack is compared: /login has to be gone, not merely covered by /dashboard.
    QCOMPARE(nav.routeNames(), QStringList{"/dashboard"});
    QCOMPARE(f.server.requests("/api/login").size(), 1);
    QCOMPARE(f.profile().state().userName, QString("SHOP"));
    QCOMPARE(f.profile().state().gameListData.size(), 1);
    QCOMPARE(f.auth().state().errorMessage, std::nullopt);
  }

  // Replies that must leave the terminal logged out, and the text shown.
  void failedLogins_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("shown");
    const QString failed = AuthNotifier::kLoginFailed;
    QTest::newRow("refusal") << 200 << QByteArray(R"({"success":false,"message":"Wrong password"})")
                             << "Wrong password";
    // Only the JSON boolean true counts as success. The text "true" and the number 1 are refusals
    // even with a usable id beside them, and the reply's own message is shown.
    QTest::newRow("success as the text true")
        << 200 << QByteArray(R"({"success":"true","id":42,"message":"odd"})") << "odd";
    QTest::newRow("success 1") << 200 << QByteArray(R"({"success":1,"id":42,"message":"m"})")
                               << "m";
    // From here the server says yes but gives no usable id, so there is nothing to store as a
    // session and the general text is shown. An id of one blank counts as empty.
    QTest::newRow("success true without an id")
        << 200 << QByteArray(R"({"success":true})") << failed;
    QTest::newRow("success true, id null")
        << 200 << QByteArray(R"({"success":true,"id":null})") << failed;
    QTest::newRow("success true, id empty")
        << 200 << QByteArray(R"({"success":true,"id":" "})") << failed;
    QTest::newRow("success true, id an object")
        << 200 << QByteArray(R"({"success":true,"id":{}})") << failed;
    // The body's "bad" is not shown: a message is taken from a 200 reply only.
    QTest::newRow("HTTP 400") << 400 << QByteArray(R"({"message":"bad"})") << failed;
    QTest::newRow("HTTP 500") << 500 << QByteArray("boom") << failed;
    QTest::newRow("not JSON") << 200 << QByteArray("<html>") << failed;
    QTest::newRow("an array") << 200 << QByteArray("[]") << failed;
  }
  void failedLogins() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, shown);
    Fixture f;
    f.server.on("POST", "/api/login").reply(status, body);
    f.auth().loginApi("SHOP", "pw");
    QTRY_COMPARE(f.auth().state().errorMessage, shown);
    QCOMPARE(f.auth().state().loading, false);
    QCOMPARE(f.session().sessionValue(), std::nullopt);
    // Several of these replies carry id 42, so a login that wrongly went on would ask for this
    // profile.
    QCOMPARE(f.server.requests("/api/profile/42").size(), 0);
  }

  void aLoginTimeOutFails() {
    Fixture f;
    f.server.on("POST", "/api/login").hold();
    f.auth().loginApi("SHOP", "pw");
    // The request must have arrived before the clock moves, so that the 25 seconds pass while the
    // reply is awaited. The clock is the fixture's own, so no real time is spent.
    QTRY_COMPARE(f.server.requests("/api/login").size(), 1);
    f.clock.advance(25'000);
    QTRY_COMPARE(f.auth().state().errorMessage, QString(AuthNotifier::kLoginFailed));
    QCOMPARE(f.auth().state().loading, false);
  }

  // A number becomes its digits without a decimal point, and text is kept. A boolean is no id, and
  // neither is the word "null" sent as text.
  void theNumericIdBecomesItsText() {
    QCOMPARE(AuthNotifier::sessionValueOf(QJsonValue(42)), QString("42"));
    QCOMPARE(AuthNotifier::sessionValueOf(QJsonValue("A7")), QString("A7"));
    QCOMPARE(AuthNotifier::sessionValueOf(QJsonValue(true)), std::nullopt);
    QCOMPARE(AuthNotifier::sessionValueOf(QJsonValue("null")), std::nullopt);
  }

  void aSessionErrorOfTheLoginsProfileSurvivesTheGameList_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("otherDevice");
    QTest::addColumn<QString>("error");
    // Blocked is status 0 on this very device. The other row has the valid status 1, so only the
    // foreign device id can raise its error.
    QTest::newRow("blocked") << "0" << false << ProfileNotifier::kBlocked;
    QTest::newRow("another device") << "1" << true << ProfileNotifier::kOtherDevice;
  }
  void aSessionErrorOfTheLoginsProfileSurvivesTheGameList() {
    QFETCH(QString, status);
    QFETCH(bool, otherDevice);
    QFETCH(QString, error);
    Fixture f;
    f.makeNavigator().pushNamed("/login");
    f.server.on("GET", "/api/profile/42")
        .reply(200, QStringLiteral(R"({"success":true,"data":{"status":%1,"device_id":"%2"}})")
                        .arg(status, otherDevice ? "elsewhere" : f.deviceId())
                        .toUtf8());
    f.server.on("POST", "/api/login").reply(200, R"({"success":true,"id":42})");
    f.settle();
    f.auth().loginApi("SHOP", "pw");
    // /dashboard opens only after the game list has been read, so the error checked next has
    // outlived that later state update.
    QTRY_COMPARE(f.navigator->topRouteName(), QString("/dashboard"));
    QCOMPARE(f.profile().state().sessionError, error);
  }

  void logoutTellsTheServerSilencesAndLeavesLoginAlone() {
    Fixture f;
    Navigator& nav = f.makeNavigator();
    nav.pushNamed("/dashboard");
    nav.pushNamed("/reruraZodaru");
    f.session().saveToken("42");
    f.server.on("POST", "/api/logout").hold();  // never waited for
    f.auth().logoutApi();
    // No waiting here: the route, the session and the hooks must be done when logoutApi returns,
    // although the server never answers.
    QCOMPARE(nav.routeNames(), QStringList{"/login"});
    QCOMPARE(f.session().sessionValue(), std::nullopt);
    QCOMPARE(f.calls, (QStringList{"stopAudio", "stopSpinMusic", "disconnectReruraZodaru"}));
    // The session is already empty, yet the body names user 42, so the id has to be read before
    // the session is cleared.
    QTRY_COMPARE(f.server.requests("/api/logout").size(), 1);
    QCOMPARE(f.server.requests("/api/logout").first().body,
             QByteArray(R"({"user_id":"42","status":"0"})"));
  }

  void logoutWithoutASessionStillDoesTheLocalPart() {
    Fixture f;
    Navigator& nav = f.makeNavigator();
    nav.pushNamed("/dashboard");
    f.auth().logoutApi();
    QCOMPARE(nav.routeNames(), QStringList{"/login"});
    QCOMPARE(f.calls, (QStringList{"stopAudio", "stopSpinMusic", "disconnectReruraZodaru"}));
    // Gives a stray request time to arrive. Without a user id there is nobody to log out on the
    // server, so the count covers every route.
    QTest::qWait(100);
    QCOMPARE(f.server.requests().size(), 0);
  }

  void logoutFailuresSkipOnlyTheirOwnStep() {
    Fixture f;
    f.makeNavigator().pushNamed("/dashboard");
    f.failSpinStop = true;      // skips the rest of the sound block only
    f.failReruraZodaru = true;  // the other games and the presence socket still close
    f.session().saveToken("42");
    auto& presence = f.container.read(onlineOfflineSocketProvider);
    // hasSocket() holds as soon as this returns, so the test needs no working connection.
    presence.connectSocket(QString("42"));
    QVERIFY(presence.hasSocket());
    f.auth().logoutApi();
    QCOMPARE(f.calls, (QStringList{"stopAudio", "stopSpinMusic", "disconnectReruraZodaru"}));
    // Closed although two hooks threw, so an exception must be caught at its own step and not end
    // the logout.
    QVERIFY(!presence.hasSocket());
    QCOMPARE(f.session().sessionValue(), std::nullopt);
    QCOMPARE(f.navigator->routeNames(), QStringList{"/login"});
  }

  void logoutLeavesProfileAndAuthStateAsTheyAre() {
    Fixture f;
    f.profile().addBalance(12);
    f.auth().setErrorMessage(QString("kept"));
    f.auth().logoutApi();
    QCOMPARE(f.profile().state().balance, 12.0);
    QCOMPARE(f.auth().state().errorMessage, QString("kept"));
  }

  void changePasswordHandsBackTheReplyOrTheFallback_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QJsonObject>("reply");
    const QJsonObject fallback{{"success", false}, {"message", "An unexpected error occurred"}};
    // The reply is handed on unchanged and not judged: it has "status" and no "success", and the
    // caller gets just that.
    QTest::newRow("reply") << 200 << QByteArray(R"({"status":true,"message":"done"})")
                           << QJsonObject{{"status", true}, {"message", "done"}};
    QTest::newRow("HTTP 500") << 500 << QByteArray("x") << fallback;
    // A readable JSON body does not help when the HTTP status is an error; the caller still gets
    // the fallback.
    QTest::newRow("HTTP 400") << 400 << QByteArray(R"({"message":"x"})") << fallback;
    QTest::newRow("an array") << 200 << QByteArray("[1]") << fallback;
    QTest::newRow("not JSON") << 200 << QByteArray("nope") << fallback;
  }
  void changePasswordHandsBackTheReplyOrTheFallback() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QJsonObject, reply);
    Fixture f;
    f.server.on("POST", "/api/change-password").reply(status, body);
    const JsonBody sent{{"user_id", "42"},
                        {"old_password", "a1"},
                        {"newpassword", "b2b2"},
                        {"confirm_password", "b2b2"}};
    std::optional<QJsonObject> got;
    f.auth().changePasswordApi(sent, [&](const QJsonObject& r) { got = r; });
    // Set before the call returns, so the form can show it is busy at once.
    QCOMPARE(f.auth().state().loading, true);
    QTRY_VERIFY(got.has_value());
    QCOMPARE(*got, reply);
    QCOMPARE(f.auth().state().loading, false);
    // Sent as given, in its order.
    QCOMPARE(f.server.requests("/api/change-password").first().body,
             QByteArray(R"({"user_id":"42","old_password":"a1","newpassword":"b2b2",)"
                        R"("confirm_password":"b2b2"})"));
  }

  // Every copyWith call that leaves out errorMessage drops the old text. Code that changes another
  // field and wants to keep the error has to pass it again.
  void copyWithClearsTheErrorUnlessGiven() {
    AuthState s;
    s = s.copyWith({.errorMessage = QString("e")});
    QCOMPARE(s.copyWith({.loading = true}).errorMessage, std::nullopt);
    QCOMPARE(s.copyWith({.deviceId = QString("d")}).errorMessage, std::nullopt);
    QCOMPARE(s.copyWith({.loading = true}).loading, true);
  }
};

// The test class is declared in this .cpp with Q_OBJECT, so its moc output has to be included
// below or the program does not link.
QTEST_MAIN(AuthNotifierTest)
#include "tst_auth_notifier.moc"
