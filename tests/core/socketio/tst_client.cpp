/*
 * Runs the Socket.IO client against a server process on loopback and checks what its listeners
 * hear and in which order. Most tests start a DevServerProcess, connect a client, steer the server
 * with post() and compare what a Heard recorded with the server's own list of clients. Tests of
 * timeouts and backoff hand the client a ManualClock, on which time passes by advance() alone
 * while the network still runs in real time. The QTRY_ macros run the event loop until a condition
 * holds; the fixed waits are there to show that nothing happens.
 */
#include "core/socketio/client.h"
#include "core/utils/manual_clock.h"
#include "support/dev_server_process.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace tamvi;
using tamvi::test::DevServerProcess;

namespace {

// What a client told its listeners, in order.
struct Heard {
  // Both lists grow together, so the index of a name is also the index of its arguments. last()
  // depends on that.
  QStringList names;
  QList<QJsonArray> args;

  // The listeners keep a pointer to this object, so it must stay in place for as long as the
  // client can call them.
  void watch(sio::Client& client, const QStringList& events) {
    for (const QString& event : events) {
      client.on(event, [this, event](const QJsonArray& a) {
        names << event;
        args << a;
      });
    }
  }
  int count(const QString& event) const { return static_cast<int>(names.count(event)); }
  // Gives the arguments of the latest occurrence. An event that was not heard gives an empty
  // array, just like one without arguments, so tests check count() first where the difference
  // matters.
  QJsonArray last(const QString& event) const {
    const auto i = names.lastIndexOf(event);
    return i < 0 ? QJsonArray{} : args.at(i);
  }
};

// Tests watch all four, so that comparing the whole list of names also catches a report too many,
// such as an unexpected reconnection.
const QStringList kLifecycle{"connect", "disconnect", "connect_error", "connect_timeout"};

// Quick, predictable reconnection, so tests wait for events and not for backoff.
sio::ClientOptions quickOptions(const QString& url, const QString& path = "/socket.io") {
  sio::ClientOptions options;
  options.url = url;
  options.path = path;
  options.reconnectionDelayMs = 50;
  options.reconnectionDelayMaxMs = 200;
  // Without a spread the delays are exactly 50, 100, 200, 200 ms and so on, which the tests on a
  // ManualClock rely on to the millisecond.
  options.randomizationFactor = 0;
  options.timeoutMs = 5000;
  return options;
}

// The stand-in server and a client of its game socket on the system clock, with what the client
// told the listeners of `events`.
struct GameLink {
  // The order matters twice: members are destroyed in reverse, so the client goes before the clock
  // it was given and before the server, and the structured bindings in the tests name the members
  // in this order.
  DevServerProcess server;
  SystemClock clock;
  std::unique_ptr<sio::Client> client;
  Heard heard;

  // Starts the server with `args`, then the client of its game socket's namespace `nsp`.
  bool start(const QStringList& args, const QStringList& events, const QString& nsp = {}) {
    if (!server.start(args)) return false;
    client = std::make_unique<sio::Client>(quickOptions(server.gameSocketUrl() + nsp), clock);
    // The client starts connecting by itself when it is made, but reports nothing until the event
    // loop runs, so listeners attached here miss no event.
    heard.watch(*client, events);
    return true;
  }
};

// The frame limit the tests give their clients, which is also the setting's default.
constexpr int kFrameLimit = 64 * 1024;

// The time of a wait in which nothing may happen: long against loopback latency, short in a test.
constexpr int kQuietMs = 300;

}  // namespace

// These are macros because a failing QVERIFY2 returns from the function around it: inside a helper
// it would end just the helper, and the test would go on without a server. The variable arguments
// put braced lists back together, whose commas the preprocessor takes for separators.
#define START_SERVER(server, ...) \
  QVERIFY2((server).start(__VA_ARGS__), qPrintable((server).error()))
#define START_LINK(link, ...) QVERIFY2((link).start(__VA_ARGS__), qPrintable((link).server.error()))

// The class holds no state between tests. What a test changes for the whole process, an
// environment variable or the default TLS configuration, it puts back through a scope guard.
class ClientTest : public QObject {
  Q_OBJECT

 private slots:
  void buildsTheHandshakeAddress_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QString>("nsp");

    const QString q = "?EIO=4&transport=websocket";
    QTest::newRow("http") << "http://127.0.0.1:4101"
                          << "/socket.io"
                          << "ws://127.0.0.1:4101/socket.io/" + q << "/";
    QTest::newRow("https with slash") << "https://example.test/"
                                      << "/logout-socket.io"
                                      << "wss://example.test/logout-socket.io/" + q << "/";
    // The path ends up with one slash on each side however it is given: "socket.io/" becomes
    // "/socket.io/", and "/p" in the next row becomes "/p/".
    QTest::newRow("ws") << "ws://h:1"
                        << "socket.io/"
                        << "ws://h:1/socket.io/" + q << "/";
    QTest::newRow("wss in capitals") << "WSS://h:2"
                                     << "/p"
                                     << "wss://h:2/p/" + q << "/";
    // The path of the address is the namespace, so "/admin/" loses its last slash and does not
    // show in the endpoint. The address's own query is kept, ahead of the two protocol parameters.
    QTest::newRow("namespace and query") << "http://h:3/admin/?token=t"
                                         << "/socket.io"
                                         << "ws://h:3/socket.io/?token=t&EIO=4&transport=websocket"
                                         << "/admin";
  }
  void buildsTheHandshakeAddress() {
    QFETCH(QString, url);
    QFETCH(QString, path);
    QFETCH(QString, endpoint);
    QFETCH(QString, nsp);
    SystemClock clock;
    sio::ClientOptions options;
    options.url = url;
    options.path = path;
    // Just the parsed address is of interest; with the default the client would start connecting
    // to these hosts.
    options.autoConnect = false;
    sio::Client client(options, clock);
    QCOMPARE(client.endpoint().toString(), endpoint);
    QCOMPARE(client.nsp(), nsp);
  }

  void anInvalidAddressIsAConnectErrorReportedLater() {
    SystemClock clock;
    auto options = quickOptions("ftp://127.0.0.1:1");
    // The attempt has to start from the explicit connect() below, so that the test can look at the
    // list before the event loop has run.
    options.autoConnect = false;
    options.reconnection = false;
    sio::Client client(options, clock);
    Heard heard;
    heard.watch(client, kLifecycle);
    client.connect();
    QCOMPARE(heard.names.size(), 0);  // never from inside connect()
    QTRY_COMPARE(heard.names, QStringList{"connect_error"});
    QVERIFY(!client.isConnected());
  }

  void connectsAndHearsTheTicks() {
    GameLink link;
    START_LINK(link, {"--tick-ms", "20", "--bet-seconds", "3", "--draw-seconds", "2"},
               kLifecycle + QStringList{"broviktc"});
    auto& [server, clock, client, heard] = link;
    QTRY_COMPARE(heard.count("connect"), 1);
    QVERIFY(client->isConnected());
    // The ticks keep coming while the test looks, so the count may already be past 3 at the check.
    QTRY_VERIFY(heard.count("broviktc") >= 3);

    // Every tick is one JSON text with the round's second, phase and number.
    const QJsonArray args = heard.last("broviktc");
    QCOMPARE(args.size(), 1);
    QVERIFY(args.at(0).isString());
    const QJsonObject tick = QJsonDocument::fromJson(args.at(0).toString().toUtf8()).object();
    QVERIFY(tick.value("timerBetTime").isDouble());
    // Which phase the round is in when the last tick arrives depends on timing, so both values
    // pass.
    QVERIFY(tick.value("timerStatus").toInt() == 1 || tick.value("timerStatus").toInt() == 2);
    QVERIFY(tick.value("games_no").isDouble());
    QCOMPARE(heard.count("disconnect") + heard.count("connect_error"), 0);
  }

  void deliversTextAndObjectPayloadsAsSent_data() {
    QTest::addColumn<QJsonArray>("args");
    // Text that happens to be JSON has to arrive as a string and not as the object it describes.
    QTest::newRow("JSON text") << QJsonArray{"{\"timerBetTime\":12,\"timerStatus\":2}"};
    QTest::newRow("object") << QJsonArray{
        QJsonObject{{"timerBetTime", 12}, {"games_no", "77"}, {"nested", QJsonArray{1, "x"}}}};
    QTest::newRow("several of all kinds")
        << QJsonArray{"text", 3.25, true, QJsonValue(), QJsonArray{}, QJsonObject{}};
    QTest::newRow("no argument") << QJsonArray{};
    QTest::newRow("unicode and escapes") << QJsonArray{QString::fromUtf8("₹ \"quoted\" \\ \n")};
  }
  void deliversTextAndObjectPayloadsAsSent() {
    QFETCH(QJsonArray, args);
    GameLink link;
    START_LINK(link, {"--paused"}, {"connect", "payload"});
    auto& [server, clock, client, heard] = link;
    QTRY_VERIFY(client->isConnected());
    // A reply that is no object fails here at once, and not as a wait below that runs out.
    QVERIFY(server.post("game/emit", {{"event", "payload"}, {"args", args}}).isObject());
    // The count comes first: for the row without arguments, last() would give the expected empty
    // array even if nothing had been heard.
    QTRY_COMPARE(heard.count("payload"), 1);
    QCOMPARE(heard.last("payload"), args);
  }

  void emitReachesTheServer() {
    DevServerProcess server;
    START_SERVER(server, {"--paused"});
    SystemClock clock;
    sio::Client client(quickOptions(server.presenceSocketUrl(), "/logout-socket.io"), clock);
    QVERIFY(!client.emitEvent("early", {1}));  // not connected: nothing is kept for later
    QTRY_VERIFY(client.isConnected());
    QVERIFY(!client.emitEvent("connect"));  // reserved
    QVERIFY(client.emitEvent("brovik_register_user", {"42"}));
    QVERIFY(client.emitEvent("other", {QJsonObject{{"a", 1}}, "b", 2}));

    QJsonArray received;
    // The macro evaluates its expression on each try, so the assignment inside it leaves the
    // server's latest answer for the checks below. Were the early event kept and sent on
    // connecting, it would stand first in that list.
    QTRY_COMPARE((received = server.received("presence")).size(), 2);
    QCOMPARE(received.at(0)["event"].toString(), QString("brovik_register_user"));
    QCOMPARE(received.at(0)["args"].toArray(), QJsonArray{"42"});
    QCOMPARE(received.at(1)["event"].toString(), QString("other"));
    // The extra parentheses keep the commas of the braced list from being read as separators of
    // macro arguments.
    QCOMPARE(received.at(1)["args"].toArray(), (QJsonArray{QJsonObject{{"a", 1}}, "b", 2}));
    QCOMPARE(server.clients("presence"), QStringList{received.at(0)["sid"].toString()});
  }

  void serverPingsKeepTheLinkAlivePastItsTimeout() {
    GameLink link;
    START_LINK(link, {"--paused", "--ping-interval", "100", "--ping-timeout", "100"}, kLifecycle);
    auto& [server, clock, client, heard] = link;
    QTRY_VERIFY(client->isConnected());
    const QStringList before = server.clients("game");
    QCOMPARE(before.size(), 1);
    // Three times the 200 ms the server and the client each allow without a ping or pong.
    QTest::qWait(600);
    QCOMPARE(heard.names, QStringList{"connect"});
    QVERIFY(client->isConnected());
    // The id must be the same as before: a loss followed by a quick return would have given the
    // client a new one.
    QCOMPARE(server.clients("game"), before);
  }

  void aSilentServerIsLeftAfterItsPingTimeoutAndRejoinedLater() {
    DevServerProcess server;
    START_SERVER(server, {"--paused", "--ping-interval", "1000", "--ping-timeout", "500"});
    ManualClock clock;
    sio::Client client(quickOptions(server.gameSocketUrl()), clock);
    Heard heard;
    heard.watch(client, kLifecycle);
    QTRY_VERIFY(client.isConnected());

    server.freeze();
    // The client allows the ping interval plus the ping timeout without a ping, 1000 + 500 = 1500
    // ms. The manual clock has stood still since the start, so at 1499 ms the link must still
    // count as alive.
    clock.advance(1499);
    QCOMPARE(heard.names, QStringList{"connect"});
    clock.advance(1);
    // advance() runs the timers that fall due before it returns, so this is a plain comparison
    // without waiting.
    QCOMPARE(heard.names, (QStringList{"connect", "disconnect"}));
    QCOMPARE(heard.last("disconnect"), QJsonArray{"ping timeout"});

    // The server has to run again before the clock sets off the retry, so that the new handshake
    // gets an answer.
    server.thaw();
    clock.advance(50);  // the first reconnection delay
    QTRY_COMPARE(heard.count("connect"), 2);
  }

  void reconnectsAfterTheServerDropsTheConnection() {
    GameLink link;
    START_LINK(link, {"--paused"}, kLifecycle + QStringList{"after"});
    auto& [server, clock, client, heard] = link;
    QTRY_VERIFY(client->isConnected());
    const QStringList first = server.clients("game");

    server.post("game/drop");
    QTRY_COMPARE(heard.count("disconnect"), 1);
    // The reason goes with what happens next: after a lost transport the client reconnects by
    // itself, while after "io server disconnect" it waits for a call of connect().
    QCOMPARE(heard.last("disconnect"), QJsonArray{"transport close"});
    QTRY_COMPARE(heard.count("connect"), 2);
    QStringList second;
    QTRY_COMPARE((second = server.clients("game")).size(), 1);
    QVERIFY(second != first);

    // The listener was attached once, before the loss, and has to serve the new connection as
    // well.
    server.post("game/emit", {{"event", "after"}, {"args", QJsonArray{1}}});
    QTRY_COMPARE(heard.count("after"), 1);
  }

  void staysAwayWhenTheServerDisconnectsIt() {
    GameLink link;
    START_LINK(link, {"--paused"}, kLifecycle);
    auto& [server, clock, client, heard] = link;
    QTRY_VERIFY(client->isConnected());
    server.post("game/kick");
    QTRY_COMPARE(heard.count("disconnect"), 1);
    QCOMPARE(heard.last("disconnect"), QJsonArray{"io server disconnect"});
    // A retry would be due after 50 ms, so a quiet 300 ms is enough to show that none is planned.
    QTest::qWait(kQuietMs);
    QCOMPARE(heard.count("connect"), 1);
    QVERIFY(server.clients("game").isEmpty());

    client->connect();  // only by request
    QTRY_COMPARE(heard.count("connect"), 2);
  }

  void connectsOnceTheServerIsUpWithBackoffOnTheClock() {
    // The port is picked before anything listens on it, so the first attempts fail and a server
    // can be started there later.
    const int port = DevServerProcess::freePort();
    ManualClock clock;
    auto options = quickOptions(QString("http://127.0.0.1:%1").arg(port));
    options.reconnectionDelayMs = 1000;
    options.reconnectionDelayMaxMs = 5000;
    sio::Client client(options, clock);
    Heard heard;
    heard.watch(client, kLifecycle);
    QTRY_COMPARE(heard.count("connect_error"), 1);
    QVERIFY(heard.last("connect_error").at(0)["message"].isString());

    clock.advance(999);
    // The manual clock does not move the network. An attempt made too early would show its failure
    // only after the event loop has run, so the test gives it 100 ms of real time.
    QTest::qWait(kQuietMs / 3);
    QCOMPARE(heard.count("connect_error"), 1);  // no attempt before the delay is over
    clock.advance(1);
    QTRY_COMPARE(heard.count("connect_error"), 2);

    DevServerProcess server;
    // However long the server takes to start, the manual clock stands still, so the full second
    // delay of 2000 ms is still ahead.
    START_SERVER(server, {"--paused", "--game-port", QString::number(port)});
    clock.advance(1999);
    QTest::qWait(kQuietMs / 3);
    QCOMPARE(heard.count("connect"), 0);  // the second delay is twice the first
    clock.advance(1);
    QTRY_COMPARE(heard.count("connect"), 1);
    QCOMPARE(heard.count("connect_error"), 2);
  }

  void anUnansweredAttemptTimesOutAndIsRetried() {
    // Accepts connections and never answers the handshake.
    QTcpServer silent;
    // Port 0 lets the system choose a free port, which serverPort() then tells.
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    ManualClock clock;
    auto options = quickOptions(QString("http://127.0.0.1:%1").arg(silent.serverPort()));
    options.timeoutMs = 3000;
    options.reconnectionDelayMs = 500;
    sio::Client client(options, clock);
    Heard heard;
    heard.watch(client, kLifecycle);
    QTRY_VERIFY(silent.hasPendingConnections());
    // Holding the accepted socket keeps the connection open, so that the attempt ends by its
    // timeout and not by a close. The pointer is declared after the server and so deletes the
    // socket before the server deletes its children.
    std::unique_ptr<QTcpSocket> first(silent.nextPendingConnection());

    clock.advance(2999);
    QCOMPARE(heard.names.size(), 0);
    clock.advance(1);
    // A timeout is told as "connect_timeout" alone, with no "connect_error" beside it.
    QCOMPARE(heard.names, QStringList{"connect_timeout"});
    QCOMPARE(heard.last("connect_timeout"), QJsonArray{3000});
    // A timed-out attempt goes through the same backoff as a failed one; its first delay here is
    // 500 ms.
    clock.advance(500);
    QTRY_VERIFY(silent.hasPendingConnections());  // the next attempt
    std::unique_ptr<QTcpSocket> second(silent.nextPendingConnection());
  }

  void nothingRunsAfterDisconnectOffAllOrDestruction_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("disconnect") << "disconnect";
    QTest::newRow("close") << "close";
    QTest::newRow("offAll") << "offAll";
    QTest::newRow("destroy") << "destroy";
  }
  void nothingRunsAfterDisconnectOffAllOrDestruction() {
    QFETCH(QString, action);
    DevServerProcess server;
    START_SERVER(server, {"--paused"});
    SystemClock clock;
    // The QPointer turns null when the client is deleted, so the test can tell that from the
    // outside and does not reach for a dead object.
    QPointer<sio::Client> client = new sio::Client(quickOptions(server.gameSocketUrl()), clock);
    int ticks = 0;
    QStringList lifecycle;
    for (const QString& event : kLifecycle) {
      client->on(event, [&lifecycle, event](const QJsonArray&) { lifecycle << event; });
    }
    client->on("burst", [&](const QJsonArray&) {
      ++ticks;
      // Only the first call acts. Later ones are just counted, since a second call is what the
      // test is looking for.
      if (ticks > 1) return;
      if (action == "disconnect") client->disconnect();
      if (action == "close") client->close();
      if (action == "offAll") client->offAll();
      // This deletes the client while it is still calling this listener, so it stands last:
      // nothing of the client is touched here afterwards.
      if (action == "destroy") delete client.data();
    });
    QTRY_VERIFY(client && client->isConnected());

    // Twenty frames sent at once: the rest are already on their way when the first is handled.
    server.post("game/emit", {{"event", "burst"}, {"times", 20}});
    QTRY_COMPARE(ticks, 1);
    QTest::qWait(kQuietMs);
    // After offAll() the client is still connected, so this second burst reaches it and has to
    // pass without a listener.
    server.post("game/emit", {{"event", "burst"}, {"times", 5}});
    QTest::qWait(kQuietMs / 3);
    QCOMPARE(ticks, 1);
    if (action == "disconnect" || action == "close") {
      QCOMPARE(lifecycle, (QStringList{"connect", "disconnect"}));
      QVERIFY(!client->isConnected());
      QTRY_VERIFY(server.clients("game").isEmpty());  // and no reconnection
      QCOMPARE(lifecycle.size(), 2);
    } else if (action == "offAll") {
      QCOMPARE(lifecycle, QStringList{"connect"});
      QVERIFY(client->isConnected());
      server.post("game/drop");  // a loss is not heard either
      QTest::qWait(kQuietMs);
      QCOMPARE(lifecycle, QStringList{"connect"});
    } else {
      QVERIFY(client.isNull());
      // Destruction is silent: unlike disconnect() and close(), it gives the listeners no
      // "disconnect".
      QCOMPARE(lifecycle, QStringList{"connect"});
      QTRY_VERIFY(server.clients("game").isEmpty());
    }
    // In the "destroy" case the pointer is null by now, and deleting null does nothing. In the
    // other cases this ends the client before the locals its listeners refer to.
    delete client.data();
  }

  // A frame or a message over the limit is refused as its header (or the fragment that passes
  // the limit) arrives, before its payload is held: Qt ends the connection there, so the client
  // says why, connects again and hears the next message. One at the limit is heard.
  void aMessageOverTheLimitIsDroppedAndTheNextIsHeard_data() {
    QTest::addColumn<QString>("socket");
    QTest::addColumn<int>("pad");  // the message is 42["big","<pad bytes>"]: 12 bytes more
    QTest::addColumn<int>("fragmentBytes");
    QTest::addColumn<bool>("delivered");
    // 65536 - 12 = 65524 pad bytes make a message of exactly the limit.
    const int atLimit = kFrameLimit - 12;
    QTest::newRow("game: a frame at the limit") << "game" << atLimit << 0 << true;
    QTest::newRow("game: a frame one byte over") << "game" << atLimit + 1 << 0 << false;
    QTest::newRow("game: a 16 MB frame") << "game" << (16 << 20) << 0 << false;
    QTest::newRow("game: frames of 4 KB to the limit") << "game" << atLimit << 4096 << true;
    // The limit counts the whole message and not a single frame: 65536 bytes fill 16 frames of
    // 4096, and one byte more needs a 17th, which is tiny but takes the sum past the limit.
    QTest::newRow("game: frames of 4 KB past it") << "game" << atLimit + 1 << 4096 << false;
    QTest::newRow("presence: a frame one byte over") << "presence" << atLimit + 1 << 0 << false;
  }
  void aMessageOverTheLimitIsDroppedAndTheNextIsHeard() {
    QFETCH(QString, socket);
    QFETCH(int, pad);
    QFETCH(int, fragmentBytes);
    QFETCH(bool, delivered);
    DevServerProcess server;
    START_SERVER(server, {"--paused"});
    SystemClock clock;
    auto options = socket == "game" ? quickOptions(server.gameSocketUrl())
                                    : quickOptions(server.presenceSocketUrl(), "/logout-socket.io");
    // Set explicitly, because the default follows an environment variable that may be set on the
    // machine running the tests.
    options.maxFrameBytes = kFrameLimit;
    sio::Client client(options, clock);
    Heard heard;
    heard.watch(client, kLifecycle + QStringList{"big", "next"});
    QTRY_VERIFY(client.isConnected());
    const QStringList first = server.clients(socket);

    if (!delivered) {
      // This is a check as well as a filter: Qt Test fails the test if the announced warning does
      // not appear. It has to be in place before the server sends.
      QTest::ignoreMessage(QtWarningMsg,
                           QRegularExpression("^dropped a frame over 65536 bytes from ws://"));
    }
    QJsonObject big{{"event", "big"}, {"pad", pad}};
    if (fragmentBytes > 0) big.insert("fragmentBytes", fragmentBytes);
    QVERIFY(server.post(socket + "/emit", big, 30000).isObject());
    if (delivered) {
      QTRY_COMPARE(heard.count("big"), 1);
      QCOMPARE(heard.last("big").at(0).toString().size(), pad);
    } else {
      QTRY_COMPARE(heard.count("connect"), 2);
      QCOMPARE(heard.names, (QStringList{"connect", "disconnect", "connect"}));
      QCOMPARE(heard.last("disconnect"), QJsonArray{"transport error"});
      QTRY_COMPARE(server.clients(socket).size(), 1);
      QVERIFY(server.clients(socket) != first);
    }
    server.post(socket + "/emit", {{"event", "next"}, {"args", QJsonArray{1}}});
    QTRY_COMPARE(heard.count("next"), 1);
    // Looked at only once "next" has been heard, so that a "big" sent before it has had its time
    // to arrive.
    QCOMPARE(heard.count("big"), delivered ? 1 : 0);
    QVERIFY(client.isConnected());
  }

  // The limit of both sockets: whole KiB from 1 to 1 GiB, else 64 KiB.
  void theFrameLimitFollowsItsSetting_data() {
    QTest::addColumn<QByteArray>("setting");  // null: not set
    QTest::addColumn<qint64>("bytes");
    QTest::newRow("not set") << QByteArray() << qint64(kFrameLimit);
    QTest::newRow("1") << QByteArray("1") << qint64(1024);
    // 1048576 KiB times 1024 is 2^30 bytes, the last value accepted. One more falls back to the
    // default of 64 KiB and is not cut down to the maximum.
    QTest::newRow("the largest") << QByteArray("1048576") << (qint64(1) << 30);
    QTest::newRow("0") << QByteArray("0") << qint64(kFrameLimit);
    QTest::newRow("past the largest") << QByteArray("1048577") << qint64(kFrameLimit);
    QTest::newRow("negative") << QByteArray("-8") << qint64(kFrameLimit);
    QTest::newRow("with a unit") << QByteArray("64k") << qint64(kFrameLimit);
  }
  void theFrameLimitFollowsItsSetting() {
    QFETCH(QByteArray, setting);
    QFETCH(qint64, bytes);
    const char* name = "TAMVI_MAX_FRAME_KB";
    // Whether the variable was set is kept apart from its value, so that an absent one is removed
    // again and not left behind empty.
    const bool wasSet = qEnvironmentVariableIsSet(name);
    const QByteArray was = qgetenv(name);
    // A failing QCOMPARE returns early; the guard restores the variable on that way out too, so
    // later rows and tests do not inherit it.
    auto restore = qScopeGuard([&] { wasSet ? qputenv(name, was) : qunsetenv(name); });
    setting.isNull() ? qunsetenv(name) : qputenv(name, setting);
    // The options must be made after the variable is changed, and must read it anew each time,
    // since the rows run one after another in the same process.
    QCOMPARE(sio::ClientOptions{}.maxFrameBytes, bytes);
  }

  void usesTheGivenPath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("joins");
    QTest::newRow("the presence path") << "/logout-socket.io" << true;
    QTest::newRow("the default path") << "/socket.io" << false;
  }
  void usesTheGivenPath() {
    QFETCH(QString, path);
    QFETCH(bool, joins);
    DevServerProcess server;
    START_SERVER(server, {"--paused"});
    SystemClock clock;
    auto options = quickOptions(server.presenceSocketUrl(), path);
    options.reconnection = false;
    sio::Client client(options, clock);
    Heard heard;
    heard.watch(client, kLifecycle);
    // This waits for an outcome of either kind, so a wrong one fails at the next check and not by
    // running out of time. With reconnection off, no second outcome follows.
    QTRY_COMPARE(heard.names.size(), 1);
    QCOMPARE(heard.names.first(), joins ? QString("connect") : QString("connect_error"));
    QCOMPARE(server.clients("presence").size(), joins ? 1 : 0);
  }

  void aRefusedNamespaceIsAConnectErrorWithoutRetry() {
    GameLink link;
    START_LINK(link, {"--paused"}, kLifecycle, "/nowhere");
    auto& [server, clock, client, heard] = link;
    QTRY_COMPARE(heard.count("connect_error"), 1);
    QCOMPARE(heard.last("connect_error").at(0)["message"].toString(), QString("Invalid namespace"));
    // Reconnection is on here with a first delay of 50 ms, so the quiet time shows that a refusal
    // by the server is final, while a failed connection is tried again.
    QTest::qWait(kQuietMs);
    QCOMPARE(heard.names, QStringList{"connect_error"});
  }

  void secureLinksNeedATrustedCertificate_data() {
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<bool>("trusted");
    QTest::newRow("https, untrusted") << "https" << false;
    QTest::newRow("wss, untrusted") << "wss" << false;
    QTest::newRow("https, trusted") << "https" << true;
    QTest::newRow("wss, trusted") << "wss" << true;
  }
  void secureLinksNeedATrustedCertificate() {
    QFETCH(QString, scheme);
    QFETCH(bool, trusted);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString cert = dir.filePath("cert.pem");
    const QString key = dir.filePath("key.pem");
    QProcess openssl;
    // A new self-signed certificate is unknown to the system's CA list, which makes the untrusted
    // rows fail. It carries the loopback address as an alternative name, because TLS checks the
    // host of the URL against the certificate, and its key has no passphrase, so the server can
    // load it unattended.
    openssl.start("openssl",
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                   "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                   "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert});
    QVERIFY2(openssl.waitForFinished(10000) && openssl.exitCode() == 0,
             openssl.readAllStandardError().constData());

    DevServerProcess server;
    START_SERVER(server, {"--paused", "--tls-cert", cert, "--tls-key", key});
    const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
    // The default configuration belongs to the whole process, so it is put back on every way out,
    // including the early return and failing checks.
    auto restore = qScopeGuard([&] { QSslConfiguration::setDefaultConfiguration(original); });
    if (trusted) {
      QSslConfiguration withCa = original;
      withCa.addCaCertificates(cert);
      // Sockets take the default configuration when they are made, so this has to come before the
      // client is created.
      QSslConfiguration::setDefaultConfiguration(withCa);
    }

    SystemClock clock;
    auto options = quickOptions(QString("%1://127.0.0.1:%2").arg(scheme).arg(server.gamePort()));
    options.reconnection = false;
    sio::Client client(options, clock);
    Heard heard;
    heard.watch(client, kLifecycle + QStringList{"hello"});
    QTRY_COMPARE(heard.names.size(), 1);
    if (!trusted) {
      QCOMPARE(heard.names, QStringList{"connect_error"});
      // The TLS handshake fails before a Socket.IO message is exchanged, so the server has no
      // client to list.
      QVERIFY(server.clients("game").isEmpty());
      return;
    }
    QCOMPARE(heard.names, QStringList{"connect"});
    server.post("game/emit", {{"event", "hello"}, {"args", QJsonArray{"over TLS"}}});
    // A list without "hello" gives an empty array, which differs from the expected one, so the
    // wait goes on until the message is there.
    QTRY_COMPARE(heard.last("hello"), QJsonArray{"over TLS"});
  }
};

QTEST_GUILESS_MAIN(ClientTest)
#include "tst_client.moc"
