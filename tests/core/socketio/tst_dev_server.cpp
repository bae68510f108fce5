/*
 * Runs the development server as a separate process and checks it from outside: its round clock,
 * its control routes, its error replies and its exit. Apart from the exit test, which launches the
 * script by hand, each test starts a server of its own through START_SERVER, so no clock setting
 * carries over. Tick tests either pause the clock and post the ticks themselves, which makes the
 * sequence exact, or let it run and check the ticks against one another. Ticks reach a
 * TickListener only while the event loop runs, which the QTRY macros see to.
 */
#include "core/socketio/client.h"
#include "support/dev_server_process.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

using namespace tamvi;
using tamvi::test::DevServerProcess;

namespace {

// Equality over all fields lets QCOMPARE match whole tick lists, so a wrong second, phase or round
// number fails alike.
struct Tick {
  int seconds;
  int status;
  int gamesNo;
  bool operator==(const Tick&) const = default;
};

// Listens to the game-round socket the way the games do, and keeps every tick.
struct TickListener {
  SystemClock clock;
  std::unique_ptr<sio::Client> client;
  QList<Tick> ticks;

  // The handler captures this, so a listener has to stay where it was built. The clock is declared
  // before the client that is given it, so it is built first and destroyed last.
  explicit TickListener(const QString& url) {
    sio::ClientOptions options;
    options.url = url;
    client = std::make_unique<sio::Client>(options, clock);
    client->on("broviktc", [this](const QJsonArray& args) {
      // The event's first argument is JSON carried as text, so it needs a parse of its own. A
      // missing or non-numeric field becomes -1, which cannot pass for a real 0.
      const QJsonObject tick = QJsonDocument::fromJson(args.at(0).toString().toUtf8()).object();
      ticks << Tick{tick.value("timerBetTime").toInt(-1), tick.value("timerStatus").toInt(-1),
                    tick.value("games_no").toInt(-1)};
    });
  }
};

}  // namespace

// A macro and not a function, because QVERIFY2 returns from the function it stands in and has to
// end the test itself. The variadic part lets a braced option list with commas through.
#define START_SERVER(server, ...) \
  QVERIFY2((server).start(__VA_ARGS__), qPrintable((server).error()))

class DevServerTest : public QObject {
  Q_OBJECT

 private slots:
  void startsWithTheDefaultRoundClockOnLoopback() {
    DevServerProcess server;
    START_SERVER(server);
    QCOMPARE(server.ready().value("host").toString(), QString("127.0.0.1"));
    QCOMPARE(server.ready().value("presencePath").toString(), QString("/logout-socket.io"));
    QVERIFY(server.restPort() > 0 && server.gamePort() > 0 && server.presencePort() > 0);
    const QJsonObject round = server.get("round").toObject();
    QCOMPARE(round.value("betSeconds").toInt(), 120);
    QCOMPARE(round.value("drawSeconds").toInt(), 20);
    QCOMPARE(round.value("tickMs").toInt(), 1000);
    QCOMPARE(round.value("timerStatus").toInt(), 1);
    QCOMPARE(round.value("timerBetTime").toInt(), 120);
  }

  void countsBettingDownThenTheDrawThenNumbersTheNextRound() {
    DevServerProcess server;
    START_SERVER(server,
                 {"--paused", "--bet-seconds", "3", "--draw-seconds", "2", "--games-no", "7"});
    TickListener listener(server.gameSocketUrl());
    // The clock is paused, so waiting here costs no ticks and the six posted next find a connected
    // client.
    QTRY_VERIFY(listener.client->isConnected());
    server.post("round/tick", {{"count", 6}});
    QTRY_COMPARE(listener.ticks.size(), 6);
    // A tick sends the current value and then moves on, so the first one still says 3. A round is
    // 3 + 2 = 5 ticks here: 3, 2, 1 in status 1, then 2, 1 in status 2. The sixth opens round 7 +
    // 1 = 8.
    QCOMPARE(listener.ticks,
             (QList<Tick>{{3, 1, 7}, {2, 1, 7}, {1, 1, 7}, {2, 2, 7}, {1, 2, 7}, {3, 1, 8}}));
  }

  void runsOnItsOwnAtTheTickInterval() {
    DevServerProcess server;
    START_SERVER(server, {"--tick-ms", "20", "--bet-seconds", "2", "--draw-seconds", "1"});
    TickListener listener(server.gameSocketUrl());
    // A round lasts 2 + 1 = 3 ticks, so eight ticks give seven steps and meet each branch below at
    // least twice.
    QTRY_VERIFY(listener.ticks.size() >= 8);
    // Whatever second the client joined at, each tick follows from the one before.
    for (int i = 1; i < listener.ticks.size(); ++i) {
      const Tick& a = listener.ticks.at(i - 1);
      const Tick& b = listener.ticks.at(i);
      if (a.seconds > 1) {
        QCOMPARE(b, (Tick{a.seconds - 1, a.status, a.gamesNo}));
      } else if (a.status == 1) {
        QCOMPARE(b, (Tick{1, 2, a.gamesNo}));
      } else {
        // The draw's last second leads to a full betting time of 2 and the next number; within a
        // round the number stays.
        QCOMPARE(b, (Tick{2, 1, a.gamesNo + 1}));
      }
    }
  }

  void controlSetsTheClockAndRefusesBadValues() {
    DevServerProcess server;
    START_SERVER(server, {"--paused"});
    TickListener listener(server.gameSocketUrl());
    QTRY_VERIFY(listener.client->isConnected());
    const QJsonObject set =
        server.post("round", {{"timerStatus", 2}, {"timerBetTime", 20}, {"games_no", 50}})
            .toObject();
    QCOMPARE(set.value("timerBetTime").toInt(), 20);
    // The first tick after the change sends 20 and not 19.
    server.post("round/tick");
    QTRY_COMPARE(listener.ticks, (QList<Tick>{{20, 2, 50}}));

    const test::HttpReply refused =
        test::httpRequest("POST", server.controlUrl("round"), "{\"betSeconds\":0}");
    QCOMPARE(refused.status, 400);
    QVERIFY(refused.object().value("message").toString().contains("betSeconds"));
    // The refused 0 must leave the default of 120 in force.
    QCOMPARE(server.get("round").toObject().value("betSeconds").toInt(), 120);
  }

  void restListenerAnswersUnknownRoutesAndBadBodies_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::newRow("unknown route") << "GET"
                                   << "/api/nothing" << QByteArray() << 404;
    QTest::newRow("wrong method") << "DELETE"
                                  << "/__control/round" << QByteArray() << 405;
    QTest::newRow("body not JSON") << "POST"
                                   << "/__control/round" << QByteArray("{x") << 400;
    QTest::newRow("unknown socket") << "POST"
                                    << "/__control/other/drop" << QByteArray() << 404;
  }
  void restListenerAnswersUnknownRoutesAndBadBodies() {
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    DevServerProcess server;
    START_SERVER(server, {"--paused"});
    const test::HttpReply reply = test::httpRequest(method, server.restBase() + path, body);
    QCOMPARE(reply.status, status);
    // The default of true makes a reply without a success field fail too, so the field has to be
    // there and be false.
    QCOMPARE(reply.object().value("success").toBool(true), false);
  }

  void exitsWhenItsParentLetsGoOfItsInput() {
    QProcess node;
    node.setWorkingDirectory(QFileInfo(DevServerProcess::scriptPath()).absolutePath());
    node.start("node", {DevServerProcess::scriptPath(), "--rest-port", "0", "--game-port", "0",
                        "--presence-port", "0", "--exit-with-stdin", "--quiet"});
    QVERIFY(node.waitForStarted(5000));
    QVERIFY(node.waitForReadyRead(10000));
    // Waiting for the ready line makes sure that a server already up is ending, not one still
    // starting.
    QVERIFY(node.readLine().contains("\"ready\":true"));
    // Closing the channel gives the child end of file on its input. It has to leave by itself with
    // code 0; a crash would show in the exit status.
    node.closeWriteChannel();
    QVERIFY(node.waitForFinished(3000));
    QCOMPARE(node.exitStatus(), QProcess::NormalExit);
    QCOMPARE(node.exitCode(), 0);
  }
};

QTEST_GUILESS_MAIN(DevServerTest)
#include "tst_dev_server.moc"
