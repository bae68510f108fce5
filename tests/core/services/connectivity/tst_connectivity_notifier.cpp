/*
 * Checks the connectivity monitor and the socket prober behind it. Tests built on Monitor run
 * ConnectivityNotifier against scripted answers in virtual time and look at the states it
 * publishes; the others derive ProbeSettings from the environment or run SocketProber on loopback
 * in real time. A probe tries a connect and turns to the name lookup when that fails or stays
 * silent for 2 s, and only a connect that succeeds after a disconnection raises the pulse. The
 * first probe starts as soon as the notifier is created, so answers meant for it must be scripted
 * before the first call to notifier().
 */
#include "support/scripted_prober.h"

#include "core/app_config.h"
#include "core/services/connectivity/connectivity_notifier.h"
#include "core/services/connectivity/socket_prober.h"
#include "core/utils/manual_clock.h"

#include <QTcpServer>
#include <QtTest>

using namespace tamvi;
using namespace tamvi::test;
using Answer = ScriptedProber::Answer;

namespace {

// The monitor in virtual time, with every published state kept in order.
struct Monitor : ProbedContainer {
  // Creates the monitor on first use and attaches the recorder exactly then; without the exists()
  // check each call would add a listener and states would be recorded several times. state() comes
  // through here too, so merely looking at the state can start the monitor.
  ConnectivityNotifier& notifier() {
    if (!container.exists(connectivityProvider)) {
      auto& made = container.read(connectivityProvider);
      made.listen(&owner, [this](const ConnectivityState& s) { published.append(s); });
    }
    return container.read(connectivityProvider);
  }
  const ConnectivityState& state() { return notifier().state(); }
  // Drives the monitor into the disconnected state.
  void disconnect() {
    prober.setConnect(Answer::Fail);
    prober.setLookup(Answer::Fail);
    clock.advance(ConnectivityNotifier::kProbePeriodMs);
    QVERIFY(!state().isConnected);
    // Drops the states published so far, so that a test counts only what follows the
    // disconnection.
    published.clear();
  }

  QObject owner;
  QList<ConnectivityState> published;
};

}  // namespace

class ConnectivityNotifierTest : public QObject {
  Q_OBJECT

 private slots:
  void probesAtOnceAndEveryThreeSeconds() {
    Monitor m;
    m.prober.setConnect(Answer::Ok, 40);
    m.notifier();
    // Already 1 without any clock advance: the connect begins while the notifier is being created.
    QCOMPARE(m.prober.connectsStarted(), 1);
    m.clock.advance(40);
    QCOMPARE(m.state().ping, 40);
    // Brings the clock to 9000, with probes started at 0, 3000, 6000 and 9000, hence four.
    m.clock.advance(9000 - 40);
    QCOMPARE(m.prober.connectsStarted(), 4);
  }

  void theFirstProbeRaisesNoReconnectionPulse() {
    Monitor m;
    m.notifier();
    m.clock.advance(0);
    QCOMPARE(m.published.size(), 1);
    // The second value is wasDisconnected and the fourth the ping. A first success does not count
    // as a return, although no earlier probe had found the network.
    QCOMPARE(m.published[0], (ConnectivityState{true, false, false, 0, false}));
  }

  void aFailedConnectFallsBackToTheNameLookup_data() {
    QTest::addColumn<Answer>("connect");
    QTest::addColumn<Answer>("lookup");
    QTest::addColumn<qint64>("decidedAt");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("ping");
    // The connect and the lookup each get 2 s.
    QTest::newRow("refused, lookup answers") << Answer::Fail << Answer::Ok << 0LL << true << 100;
    QTest::newRow("refused, lookup fails") << Answer::Fail << Answer::Fail << 0LL << false << 0;
    QTest::newRow("refused, lookup silent")
        << Answer::Fail << Answer::Never << 2000LL << false << 0;
    QTest::newRow("silent, lookup answers") << Answer::Never << Answer::Ok << 2000LL << true << 100;
    // Both steps use up their limit, 2000 + 2000, so the verdict comes 4000 ms after the probe
    // began.
    QTest::newRow("silent, lookup silent")
        << Answer::Never << Answer::Never << 4000LL << false << 0;
  }
  void aFailedConnectFallsBackToTheNameLookup() {
    QFETCH(Answer, connect);
    QFETCH(Answer, lookup);
    QFETCH(qint64, decidedAt);
    QFETCH(bool, connected);
    QFETCH(int, ping);
    Monitor m;
    m.prober.setConnect(Answer::Ok, 30);
    m.notifier();
    m.clock.advance(100);  // connected with ping 30
    m.published.clear();
    m.prober.setConnect(connect);
    m.prober.setLookup(lookup);
    // The clock stands at 100 and the probe starts at 3000, so this stops 1 ms before the verdict.
    // With decidedAt 2000 it advances 4899 to 4999, and the next millisecond publishes at 5000.
    m.clock.advance(ConnectivityNotifier::kProbePeriodMs - 100 + decidedAt - 1);
    QVERIFY(m.published.isEmpty());
    m.clock.advance(1);
    QCOMPARE(m.published.size(), 1);
    QCOMPARE(m.state(), (ConnectivityState{connected, false, false, ping, false}));
  }

  void aProbeThatFindsTheNetworkBackPulsesFor500Ms() {
    Monitor m;
    m.notifier();
    m.disconnect();
    m.prober.setConnect(Answer::Ok, 20);
    // One period to the next probe, plus the 20 ms its connect takes to answer.
    m.clock.advance(ConnectivityNotifier::kProbePeriodMs + 20);
    QCOMPARE(m.state(), (ConnectivityState{true, true, false, 20, false}));
    m.clock.advance(499);
    QVERIFY(m.state().wasDisconnected);
    m.clock.advance(1);
    QVERIFY(!m.state().wasDisconnected);
    // Two states: the recovery with the pulse raised, and the same connection 500 ms later with
    // the pulse lowered.
    QCOMPARE(m.published.size(), 2);
    // The next probe finds it still up: no pulse.
    m.clock.advance(ConnectivityNotifier::kProbePeriodMs);
    QVERIFY(!m.state().wasDisconnected);
  }

  void aRecoveryFoundOnlyByTheLookupRaisesNoPulse() {
    Monitor m;
    m.notifier();
    m.disconnect();
    m.prober.setLookup(Answer::Ok);
    m.clock.advance(ConnectivityNotifier::kProbePeriodMs);
    // A single state, since with no pulse raised there is none to lower later.
    QCOMPARE(m.published.size(), 1);
    QCOMPARE(m.state(), (ConnectivityState{true, false, false, 100, false}));
  }

  void aFailingProbeWhileDisconnectedPublishesNothing() {
    Monitor m;
    m.notifier();
    m.disconnect();
    // Five more probes fail, each leaving the state as it already was. Successful probes differ:
    // they publish even when nothing has changed, as the count in the next test shows.
    m.clock.advance(5 * ConnectivityNotifier::kProbePeriodMs);
    QVERIFY(m.published.isEmpty());
  }

  void theServerErrorFlagChangesOnlyWhenItFlips() {
    Monitor m;
    m.notifier();
    m.notifier().clearServerError();
    // The clock has not moved yet, so the first probe's answer is still pending and cannot add a
    // state here.
    QVERIFY(m.published.isEmpty());
    m.notifier().setServerError();
    m.notifier().setServerError();
    QCOMPARE(m.published.size(), 1);
    QVERIFY(m.state().isServerError);
    // Probes keep it.
    m.clock.advance(ConnectivityNotifier::kProbePeriodMs);
    QVERIFY(m.state().isServerError);
    m.notifier().clearServerError();
    m.notifier().clearServerError();
    QVERIFY(!m.state().isServerError);
    QCOMPARE(m.published.size(), 4);  // set, probe at 0, probe at 3 s, clear
  }

  void overlappingProbesEachPublishTheirOwnResult() {
    Monitor m;
    m.prober.setConnect(Answer::Never);
    m.prober.setLookup(Answer::Ok, 1500);
    m.notifier();           // probe 1 at 0: lookup from 2000, answers at 3500
    m.clock.advance(3400);  // probe 2 started at 3000 and is still connecting
    QCOMPARE(m.prober.running(), 2);
    // Affects only connects started from now on. Probe 2 took its silent answer when it began at
    // 3000, so it still has to wait for its limit.
    m.prober.setConnect(Answer::Ok);
    m.clock.advance(100);
    QCOMPARE(m.published.size(), 1);
    QCOMPARE(m.state().ping, 100);
    // Probe 2 falls back at 5000 and its lookup answers at 6500; probe 3 connects at 6000.
    m.clock.advance(3000);
    QList<int> pings;
    for (const auto& s : m.published) pings << s.ping;
    // States come in the order of the answers, not of the probes: 100 from probe 1 at 3500, 0 from
    // the connect of probe 3 at 6000, then 100 from the lookup of the older probe 2 at 6500.
    QCOMPARE(pings, (QList<int>{100, 0, 100}));
  }

  void disposalAbandonsProbesAndStopsTheTimer() {
    Monitor m;
    m.prober.setConnect(Answer::Never);
    m.notifier();
    QCOMPARE(m.prober.running(), 1);
    // From here on the test reads the prober and the clock directly, because notifier() and
    // state() create a monitor when none exists, and that would start a new probe.
    m.container.invalidate(connectivityProvider);
    QCOMPARE(m.prober.running(), 0);
    m.clock.advance(10 * ConnectivityNotifier::kProbePeriodMs);
    QCOMPARE(m.prober.connectsStarted(), 1);
    QCOMPARE(m.clock.pendingTimers(), 0);
  }

  void probeSettingsDefaultToTheRestServer_data() {
    QTest::addColumn<QString>("apiBase");
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QByteArray>("port");
    QTest::addColumn<QByteArray>("lookup");
    QTest::addColumn<QString>("wantHost");
    QTest::addColumn<int>("wantPort");
    QTest::addColumn<QString>("wantLookup");
    QTest::newRow("defaults") << "http://10.1.2.3:4100" << QByteArray() << QByteArray()
                              << QByteArray() << "10.1.2.3" << 4100 << "10.1.2.3";
    // Without a port in the address the scheme decides: 80 for http and 443 for https.
    QTest::newRow("http without port")
        << "http://api.example.test" << QByteArray() << QByteArray() << QByteArray()
        << "api.example.test" << 80 << "api.example.test";
    QTest::newRow("https without port")
        << "https://api.example.test/base" << QByteArray() << QByteArray() << QByteArray()
        << "api.example.test" << 443 << "api.example.test";
    QTest::newRow("overridden") << "http://10.1.2.3:4100" << QByteArray("192.168.0.9")
                                << QByteArray("53") << QByteArray("gw.local") << "192.168.0.9" << 53
                                << "gw.local";
    // A port must fit in 16 bits, so 99999 is ignored and the port of the REST address stays.
    QTest::newRow("bad port keeps the default")
        << "http://10.1.2.3:4100" << QByteArray() << QByteArray("99999") << QByteArray()
        << "10.1.2.3" << 4100 << "10.1.2.3";
  }
  void probeSettingsDefaultToTheRestServer() {
    QFETCH(QString, apiBase);
    QFETCH(QByteArray, host);
    QFETCH(QByteArray, port);
    QFETCH(QByteArray, lookup);
    QFETCH(QString, wantHost);
    QFETCH(int, wantPort);
    QFETCH(QString, wantLookup);
    qputenv("TAMVI_PROBE_HOST", host);
    qputenv("TAMVI_PROBE_PORT", port);
    qputenv("TAMVI_PROBE_LOOKUP", lookup);
    AppConfig config;
    config.apiBase = apiBase;
    const ProbeSettings settings = ProbeSettings::fromEnvironment(config);
    // Unset before the comparisons: a QCOMPARE that fails returns from the function at once and
    // would leave the variables set for later tests.
    qunsetenv("TAMVI_PROBE_HOST");
    qunsetenv("TAMVI_PROBE_PORT");
    qunsetenv("TAMVI_PROBE_LOOKUP");
    QCOMPARE(settings.host, wantHost);
    QCOMPARE(settings.port, wantPort);
    QCOMPARE(settings.lookupName, wantLookup);
  }

  void theSocketProberConnectsAndLooksUpForReal() {
    QTcpServer listening;
    QVERIFY(listening.listen(QHostAddress::LocalHost, 0));
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    // The system handed out this port a moment ago and its listener is closed next, so a connect
    // to it is refused quickly instead of running into a time limit.
    const quint16 closedPort = closed.serverPort();
    closed.close();

    auto outcome = [](ConnectivityProber& prober, bool lookup) {
      // Shared with the callback, which keeps its own reference. It stays empty when no answer
      // comes within 5 s, so silence is not mistaken for a failed probe.
      auto result = std::make_shared<std::optional<bool>>();
      // The handle has to live through the wait below, because dropping it abandons the probe and
      // the answer would never come.
      auto step = lookup ? prober.lookup([result](bool ok) { *result = ok; })
                         : prober.connect([result](bool ok) { *result = ok; });
      (void)QTest::qWaitFor([&] { return result->has_value(); }, 5000);
      return *result;
    };
    SocketProber up({"127.0.0.1", listening.serverPort(), "localhost"});
    QCOMPARE(outcome(up, false), std::optional<bool>(true));
    QCOMPARE(outcome(up, true), std::optional<bool>(true));
    SocketProber down({"127.0.0.1", closedPort, ""});
    QCOMPARE(outcome(down, false), std::optional<bool>(false));
    QCOMPARE(outcome(down, true), std::optional<bool>(false));
  }

  // Looking up an address always "succeeds": with one as the fallback name a failed probe
  // would never show "No Internet Connection".
  void theFallbackLookupCountsOnlyForAHostName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::newRow("host name") << "localhost" << true;
    QTest::newRow("IPv4 address") << "127.0.0.1" << false;
    QTest::newRow("IPv6 address") << "::1" << false;
    QTest::newRow("IPv6 address in brackets") << "[::1]" << false;
  }

  void theFallbackLookupCountsOnlyForAHostName() {
    QFETCH(QString, name);
    QFETCH(bool, found);
    SocketProber prober({"127.0.0.1", 9, name});
    std::optional<bool> result;
    auto step = prober.lookup([&](bool ok) { result = ok; });
    QVERIFY(!result);  // answered from the event loop, like a real lookup
    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 5000);
    QCOMPARE(*result, found);
  }

  void anAbandonedSocketProbeNeverAnswers() {
    QTcpServer listening;
    QVERIFY(listening.listen(QHostAddress::LocalHost, 0));
    // The two names take different paths: a host name starts a real lookup, while an address is
    // turned down without one but still answers through the event loop. Neither may call back once
    // its handle is reset.
    for (const QString& name : QStringList{"localhost", "127.0.0.1"}) {
      SocketProber prober({"127.0.0.1", listening.serverPort(), name});
      bool called = false;
      prober.connect([&](bool) { called = true; }).reset();
      prober.lookup([&](bool) { called = true; }).reset();
      QTest::qWait(100);
      QVERIFY(!called);
    }
  }
};

QTEST_MAIN(ConnectivityNotifierTest)
#include "tst_connectivity_notifier.moc"
