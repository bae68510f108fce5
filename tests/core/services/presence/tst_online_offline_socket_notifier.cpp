/*
 * Runs OnlineOfflineSocketNotifier against a real server process on loopback and checks when it
 * opens a socket, registers the user id, publishes its connection flag and closes. Two kinds of
 * time are at work: traffic takes real time and is awaited with the QTRY macros, while
 * reconnection delays run on the ManualClock and pass only when a test advances it. What the
 * server received is read back through registrations(). Where something must not happen, a test
 * waits kQuietMs and then checks that nothing changed.
 */
#include "core/app_config.h"
#include "core/services/presence/online_offline_socket_notifier.h"
#include "core/utils/clock_provider.h"
#include "core/utils/manual_clock.h"
#include "support/dev_server_process.h"

#include <QtTest>

#include <memory>
#include <optional>

using namespace tamvi;
using tamvi::test::DevServerProcess;

namespace {

// Longer than the socket's largest first reconnection delay (1 s with its spread).
constexpr int kReconnectMs = 5000;
// A wait in which nothing may happen: long against loopback latency, short in a test.
constexpr int kQuietMs = 300;

// The paused stand-in server and a presence notifier of its socket, in virtual time.
struct Presence {
  DevServerProcess server;
  ManualClock clock;
  // Declared last and so destroyed first, while the clock it refers to and the server it talks to
  // still exist. It stays null until start() has succeeded.
  std::unique_ptr<OnlineOfflineSocketNotifier> notifier;

  bool start() {
    if (!server.start({"--paused"})) return false;
    // Made only now because the address is asked of the running server.
    notifier = std::make_unique<OnlineOfflineSocketNotifier>(server.presenceSocketUrl(), clock);
    return true;
  }
};

}  // namespace

// A macro and not a function, because QVERIFY2 returns from the function it stands in: this way a
// server that fails to start ends the test itself. The variadic part lets a braced list with
// commas through the preprocessor.
#define START_SERVER(server, ...) \
  QVERIFY2((server).start(__VA_ARGS__), qPrintable((server).error()))
#define START_PRESENCE(presence) QVERIFY2((presence).start(), qPrintable((presence).server.error()))

class OnlineOfflineSocketNotifierTest : public QObject {
  Q_OBJECT

 private:
  // The user ids registered on the presence server, in order.
  QStringList registrations(DevServerProcess& server) {
    QStringList ids;
    for (const auto& entry : server.received("presence", "brovik_register_user")) {
      const QJsonArray args = entry.toObject().value("args").toArray();
      ids << (args.size() == 1 ? args.at(0).toString() : QStringLiteral("<bad arguments>"));
    }
    return ids;
  }

 private slots:
  void missingEmptyAndZeroUserIdsOpenNothing_data() {
    QTest::addColumn<std::optional<QString>>("userId");
    QTest::newRow("none") << std::optional<QString>();
    QTest::newRow("empty") << std::optional<QString>(QString());
    QTest::newRow("zero") << std::optional<QString>("0");
  }
  void missingEmptyAndZeroUserIdsOpenNothing() {
    QFETCH(std::optional<QString>, userId);
    Presence presence;
    START_PRESENCE(presence);
    auto& [server, clock, notifier] = presence;
    int publishes = 0;
    notifier->listen(nullptr, [&](bool) { ++publishes; });
    notifier->connectSocket(userId);
    QVERIFY(!notifier->hasSocket());
    QTest::qWait(kQuietMs);
    QVERIFY(server.clients("presence").isEmpty());
    // Not even a false is published: a refused id leaves the notifier exactly as it was.
    QCOMPARE(publishes, 0);
    QCOMPARE(notifier->state(), false);
  }

  void registersOnConnectAndAgainOnARequestWhileConnected() {
    Presence presence;
    START_PRESENCE(presence);
    auto& [server, clock, notifier] = presence;
    notifier->connectSocket(QString("42"));
    // Still false, since the connection needs the event loop to complete.
    QCOMPARE(notifier->state(), false);
    QTRY_COMPARE(notifier->state(), true);
    QTRY_COMPARE(registrations(server), QStringList{"42"});
    const QStringList clients = server.clients("presence");
    QCOMPARE(clients.size(), 1);

    // The same id while connected: the registration is sent again over the open socket, which the
    // equal client list and equal sid below confirm.
    notifier->connectSocket(QString("42"));
    QTRY_COMPARE(registrations(server), (QStringList{"42", "42"}));
    QCOMPARE(server.clients("presence"), clients);  // the same connection
    const QJsonArray received = server.received("presence", "brovik_register_user");
    QCOMPARE(received.at(1)["sid"], received.at(0)["sid"]);
    QVERIFY(server.waitForLog("brovik_register_user [\"42\"]"));
  }

  void aSecondRequestBeforeTheConnectLeavesOneSocketTheSecond() {
    Presence presence;
    START_PRESENCE(presence);
    auto& [server, clock, notifier] = presence;
    notifier->connectSocket(QString("7"));
    notifier->connectSocket(QString("8"));
    QTRY_COMPARE(notifier->state(), true);
    QTRY_COMPARE(server.clients("presence").size(), 1);
    // Gives a late connection or registration of the first socket time to show up before the final
    // checks.
    QTest::qWait(kQuietMs);
    QCOMPARE(registrations(server), QStringList{"8"});
    QCOMPARE(server.clients("presence").size(), 1);
  }

  // A frame over the socket's limit (64 KB unless set) ends the connection as a drop does.
  void aServerForcedReconnectRegistersAgainOnce_data() {
    QTest::addColumn<QString>("cause");
    QTest::newRow("a dropped connection") << "drop";
    QTest::newRow("a 1 MB frame") << "frame";
  }
  void aServerForcedReconnectRegistersAgainOnce() {
    QFETCH(QString, cause);
    Presence presence;
    START_PRESENCE(presence);
    auto& [server, clock, notifier] = presence;
    QList<bool> published;
    notifier->listen(nullptr, [&](bool connected) { published << connected; });
    notifier->connectSocket(QString("42"));
    QTRY_COMPARE(registrations(server), QStringList{"42"});

    if (cause == "drop") {
      server.post("presence/drop");
    } else {
      // Has to be announced before the frame is requested. QTest also fails the test if the
      // warning never comes, which proves that the size limit ended the connection.
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^dropped a frame over 65536 bytes"));
      // 1 << 20 is 1048576 bytes of padding, sixteen times the 65536 limit.
      server.post("presence/emit", {{"event", "notice"}, {"pad", 1 << 20}});
    }
    // Awaited before the clock moves: the drop arrives in real time, and the reconnection delay
    // only starts after it. Advancing earlier would spend the 5000 ms before there was anything to
    // wait for.
    QTRY_COMPARE(notifier->state(), false);
    clock.advance(kReconnectMs);
    QTRY_COMPARE(notifier->state(), true);
    QTRY_COMPARE(registrations(server), (QStringList{"42", "42"}));
    QTest::qWait(kQuietMs);
    QCOMPARE(registrations(server).size(), 2);
    QCOMPARE(server.clients("presence").size(), 1);
    QCOMPARE(published, (QList<bool>{true, false, true}));
  }

  void opensOnceTheServerIsUp() {
    // The port is chosen ahead because the notifier needs its address while nothing is listening
    // there yet.
    const int port = DevServerProcess::freePort();
    ManualClock clock;
    OnlineOfflineSocketNotifier notifier(QString("http://127.0.0.1:%1").arg(port), clock);
    QList<bool> published;
    notifier.listen(nullptr, [&](bool connected) { published << connected; });
    notifier.connectSocket(QString("5"));
    // A failed first attempt publishes false even though the state was false already. Waiting for
    // it ensures that the attempt is over before the server comes up.
    QTRY_COMPARE(published, QList<bool>{false});  // the connection error

    DevServerProcess server;
    START_SERVER(server, {"--paused", "--presence-port", QString::number(port)});
    clock.advance(kReconnectMs);
    QTRY_COMPARE(notifier.state(), true);
    QTRY_COMPARE(registrations(server), QStringList{"5"});
  }

  void nothingOfTheOldSocketReachesTheHolderAfterDisconnect() {
    Presence presence;
    START_PRESENCE(presence);
    auto& [server, clock, notifier] = presence;
    notifier->connectSocket(QString("42"));
    QTRY_COMPARE(notifier->state(), true);
    // Listens only after the connect, so the list begins with the disconnection.
    QList<bool> published;
    notifier->listen(nullptr, [&](bool connected) { published << connected; });

    notifier->disconnectSocket();
    QCOMPARE(published, QList<bool>{false});
    QVERIFY(!notifier->hasSocket());
    QTRY_VERIFY(server.clients("presence").isEmpty());
    // 50000 ms of virtual time, enough for any reconnection still scheduled to fire.
    clock.advance(10 * kReconnectMs);
    QTest::qWait(kQuietMs);
    QCOMPARE(published, QList<bool>{false});  // no late disconnect, no reconnection
    QCOMPARE(registrations(server).size(), 1);

    notifier->disconnectSocket();  // without a socket: nothing
    QCOMPARE(published.size(), 1);
  }

  void aWatcherClosingTheSocketOnConnectStopsTheRegistration() {
    Presence presence;
    START_PRESENCE(presence);
    auto& [server, clock, notifier] = presence;
    notifier->listen(nullptr, [&](bool connected) {
      // Goes through presence because lambdas may capture a structured binding only since C++20.
      // The call runs inside the notifier's own publish, so the socket is gone by the time the
      // registration would be sent.
      if (connected) presence.notifier->disconnectSocket();
    });
    notifier->connectSocket(QString("42"));
    QTRY_VERIFY(!notifier->hasSocket());
    QCOMPARE(notifier->state(), false);
    QTest::qWait(kQuietMs);
    QVERIFY(registrations(server).isEmpty());
  }

  void theProviderUsesThePresenceSettingAndClosesOnDisposal() {
    DevServerProcess server;
    START_SERVER(server, {"--paused"});
    ManualClock clock;
    ProviderContainer container;
    const QString url = server.presenceSocketUrl();
    // Both overrides come before the first read, because the provider takes its address and clock
    // when it creates the notifier.
    container.overrideWith(appConfigProvider, [url](ProviderRef&) {
      auto config = std::make_unique<AppConfig>();
      config->presenceSocketUrl = url;
      return config;
    });
    container.overrideWithValue(clockProvider, static_cast<Clock&>(clock));

    auto& notifier = container.read(onlineOfflineSocketProvider);
    QCOMPARE(notifier.state(), false);
    notifier.connectSocket(QString("101"));
    QTRY_COMPARE(registrations(server), QStringList{"101"});
    // Ends the life of the notifier, so the reference above is not used again; the server's client
    // list shows that the socket closed.
    container.disposeAll();
    QTRY_VERIFY(server.clients("presence").isEmpty());
  }
};

// Guiless because no widget is involved: a QCoreApplication already provides the event loop that
// the sockets and the server process need.
QTEST_GUILESS_MAIN(OnlineOfflineSocketNotifierTest)
#include "tst_online_offline_socket_notifier.moc"
