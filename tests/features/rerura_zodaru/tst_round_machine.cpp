/*
 * Drives the round engine with hand-made ticks (seconds left plus a phase, 1 for betting and 2 for
 * the draw) and checks the state, sounds, wheel events and requests that come out. Two kinds of
 * time are in play: the engine's delays run on the harness clock and move only through advance(),
 * while HTTP replies arrive on the real event loop, so the tests wait for those with QTRY_COMPARE
 * or qWait. Round sets up the server replies and the recorder, and a test then connects, feeds
 * ticks in countdown order and reads back the effects.
 */
#include "support/rerura_zodaru_harness.h"

#include <QtTest>

using namespace tamvi;
using namespace tamvi::rerura;
using tamvi::test::ReruraHarness;

namespace {

// The reply holds one draw whose index and result are the same digit for a wheel, so one number
// checks both the stop position and the shown digit. games_no is 1000 + id, which lets a test
// match a draw to the round its ticks name: id 3 belongs to round 1003. The win sits beside the
// list, not inside the draw.
QByteArray resultReply(int id, int d1, int d2, int d3, int win = 0) {
  const QJsonObject result{
      {"id", id},           {"games_no", 1000 + id}, {"wheel1_index", d1}, {"wheel1_result", d1},
      {"wheel2_index", d2}, {"wheel2_result", d2},   {"wheel3_index", d3}, {"wheel3_result", d3},
      {"jackpot", 1},       {"drawtime", "10:02 AM"}};
  return QJsonDocument(QJsonObject{{"success", true},
                                   {"win_amount", win},
                                   {"result_rerura_zodaru", QJsonArray{result}}})
      .toJson(QJsonDocument::Compact);
}

// Starts from a balance of 5000, draw id 1 with digits 1, 2, 3, and a bet endpoint that accepts
// what it gets. A test that needs a newer draw calls serve() again before the tick that fetches
// it.
struct Round : ReruraHarness {
  explicit Round(bool printing = true) : ReruraHarness(printing) {
    recorder.balance = 5000;
    serve(1, 1, 2, 3);
    server().on("POST", "/api/rerura_zodaru/bet").reply(200, R"({"status":200,"data":{}})");
  }
  void serve(int id, int d1, int d2, int d3, int win = 0) {
    server().on("GET", "/api/rerura_zodaru/result").reply(200, resultReply(id, d1, d2, d3, win));
  }
  // The loading screen's first fetch: a latest result is there before the first tick.
  void loadLatest() {
    // The reply comes through the real event loop, which advancing the harness clock does not run,
    // so the helper spins that loop until the callback sets the flag.
    bool done = false;
    results().reruraZodaruResultApi("", 6, 0, 2, {.shouldInitialLoading = true},
                                    [&] { done = true; });
    QVERIFY(QTest::qWaitFor([&] { return done; }, 5000));
  }
  // Draw ticks from `from` down to `to`, a second apart.
  void draw(int from, int to) {
    for (int t = from; t >= to; --t) second(t, 2);
  }
  QStringList events;
  // Appends starts and stops to one list, so a test can check their order across the wheels as
  // well as the stop digit, as in "stop2:0". A test that expects no wheel movement checks that the
  // list stays empty.
  void watchWheels() {
    auto& e = engine();
    e.onFirstWheelStart = [this] { events << "start1"; };
    e.onSecondWheelStart = [this] { events << "start2"; };
    e.onThirdWheelStart = [this] { events << "start3"; };
    e.onFirstWheelStop = [this](int i) { events << QString("stop1:%1").arg(i); };
    e.onSecondWheelStop = [this](int i) { events << QString("stop2:%1").arg(i); };
    e.onThirdWheelStop = [this](int i) { events << QString("stop3:%1").arg(i); };
  }
  // Counts what reached the server, so a bet sent twice shows up even when the state looks right.
  int betPosts() { return server().requests("/api/rerura_zodaru/bet").size(); }
};

}  // namespace

class RoundMachineTest : public QObject {
  Q_OBJECT

 private slots:
  // The tick at 120 opens the round: the line placed earlier moves to the last bets, the click
  // sounds and the profile is refreshed once. The 21 ticks from 119 to 99 are also in the starting
  // range and must add nothing, which is why exactly one click and one refresh are expected.
  void onlyTheFirstTickOfNinetyNineOrMoreStartsTheRound() {
    Round r;
    r.connect();
    r.engine().singleAddBet(4, 20, 1);
    for (int t = 120; t >= 99; --t) r.second(t, 1);
    QCOMPARE(r.recorder.filtered("tap:"), QStringList{"assets/sound/click_sound.wav"});
    QCOMPARE(r.recorder.profileRefreshes, 1);
    QVERIFY(r.state().addReruraZodaruBets.isEmpty());
    QCOMPARE(r.state().lastReruraZodaruBets, (QList<TcBetModel>{{4, 20, 1}}));
    QVERIFY(r.state().canRepeatBet);
    QVERIFY(r.state().isRoundReset);
    QCOMPARE(r.state().displayPlayAmount, 0);
    QVERIFY(!r.state().noMoreBet);
  }

  void bettingLocksAtTenAndTheLockStepActsOnce_data() {
    QTest::addColumn<bool>("printing");
    QTest::newRow("printing mode drops the bets") << true;
    QTest::newRow("non-printing mode submits them") << false;
  }
  // The lock has two parts. The tick at 10 closes the board and clears the hover at once, while
  // the step that drops or submits the bets runs later on the clock and sets isBetSent.
  void bettingLocksAtTenAndTheLockStepActsOnce() {
    QFETCH(bool, printing);
    Round r(printing);
    r.connect();
    r.second(100, 1);
    r.clock().advance(2000);  // the round start's banner is gone
    r.engine().singleAddBet(7, 50, 1);
    r.engine().setHoverGame("12");
    r.tick(10, 1);
    QVERIFY(r.state().noMoreBet);  // at once, before the lock step
    QVERIFY(r.state().hoverGameId.isEmpty());
    QVERIFY(!r.state().isBetSent);
    // The tick at 9 falls inside the lock range as well. The single click and single announcement
    // expected below prove that two ticks do not run the step twice.
    r.clock().advance(300);
    r.tick(9, 1);
    r.clock().advance(1000);
    QVERIFY(r.state().isBetSent);
    // The first click belongs to the round start at 100, so it is skipped.
    QCOMPARE(r.recorder.filtered("tap:").mid(1),
             (QStringList{"assets/sound/click_sound.wav", "assets/sound/no_more_bet_please.mp3"}));
    if (printing) {
      QVERIFY(r.state().addReruraZodaruBets.isEmpty());
      QCOMPARE(r.state().showMessage, QString("BETS CLEARED"));
      // Real time has to pass here, or a request still on its way would not be counted yet.
      QTest::qWait(100);
      QCOMPARE(r.betPosts(), 0);
    } else {
      QTRY_COMPARE(r.betPosts(), 1);
      // The default is true, so a missing isprinter field fails the comparison just as a wrong one
      // does.
      QCOMPARE(
          r.server().requests("/api/rerura_zodaru/bet").first().json()["isprinter"].toBool(true),
          false);
      QCOMPARE(r.state().lastReruraZodaruBets, (QList<TcBetModel>{{7, 50, 1}}));
      QTRY_COMPARE(r.state().totalSentAmount, 50);
      QCOMPARE(r.state().addReruraZodaruBets.size(), 1);  // stays until the round start
      QCOMPARE(r.recorder.filtered("deduct:"), QStringList{"50"});
    }
  }

  // Ticks at 1 and 0 still close the board, but they lie below the 2 to 10 range that schedules
  // the lock step. Two seconds later the bet is therefore still unsent.
  void theLastSecondsOfBettingScheduleNoLock() {
    Round r(false);
    r.connect();
    r.second(100, 1);
    r.engine().singleAddBet(7, 50, 1);
    r.second(1, 1);
    r.second(0, 1);
    r.clock().advance(2000);
    QVERIFY(!r.state().isBetSent);
    QVERIFY(r.state().noMoreBet);
  }

  // Follows one draw through its whole timeline. The wheels start at 20 and stop at 16, 15 and 14.
  // Counted from the last stop, the result shows at 4000 ms, the highlight is on by 5000, the win
  // sound has played by 5100, the coin splash starts at 6300 and it is gone by 11300.
  void theDrawStartsTheWheelsStopsThemInTurnAndShowsTheResult() {
    Round r;
    r.loadLatest();
    r.watchWheels();
    r.connect();
    r.second(100, 1);
    r.serve(2, 4, 0, 5, 1500);
    r.tick(20, 2);  // the wheels start on the turn after the tick
    QCOMPARE(r.events, (QStringList{"start1", "start2", "start3"}));
    QVERIFY(r.state().wheelRoundStarted && r.state().showSliderTime);
    QVERIFY(r.recorder.calls.contains("spin:assets/sound/rerura_zodaru_wheel_sound.mpeg:loop"));
    // The stops need the digits of the new draw, so the reply must be in before the clock moves
    // on. The harness clock stands still while this waits.
    QTRY_COMPARE(r.results().state().lastProcessedId, 2);
    QCOMPARE(r.state().firstStopNo, 4);
    r.clock().advance(1000);
    r.draw(19, 17);
    // Three events are still the three starts: nothing stops between 19 and 17.
    QCOMPARE(r.events.size(), 3);
    r.second(16, 2);
    QCOMPARE(r.events.last(), QString("stop1:4"));
    QCOMPARE(r.state().win1stNumber, QString("4"));
    r.second(15, 2);
    QCOMPARE(r.events.last(), QString("stop2:0"));
    r.tick(14, 2);
    QCOMPARE(r.events.last(), QString("stop3:5"));
    // The grid values join the digits as text: 4 and 0 give "40", and adding 5 gives "405".
    QCOMPARE(r.state().gridWinDouble, QString("40"));
    QCOMPARE(r.state().gridWinTriple, QString("405"));
    // Stepping to 3999 and then by 1 pins the delay to the millisecond; the splash below is
    // checked the same way with 1199 and 1.
    r.clock().advance(3999);
    QVERIFY(!r.state().resultShowTime);
    r.clock().advance(1);
    QVERIFY(r.state().resultShowTime);
    QVERIFY(!r.state().showSliderTime);
    QVERIFY(!r.state().showGridWinHighlight);
    r.clock().advance(1000);
    QVERIFY(r.state().showGridWinHighlight);
    r.clock().advance(100);
    QVERIFY(r.recorder.calls.contains("spin:assets/sound/win_sound.wav:once"));
    r.clock().advance(1199);
    QVERIFY(!r.state().showSplashCoinGif);
    r.clock().advance(1);
    QVERIFY(r.state().showSplashCoinGif);
    QCOMPARE(r.state().gifNonce, 1);
    QVERIFY(r.recorder.calls.contains("celebrate"));
    r.clock().advance(5000);
    QVERIFY(!r.state().showSplashCoinGif);
    QVERIFY(r.recorder.calls.contains("stopCelebrate"));
  }

  // 999 is the largest whole win below the splash limit. The win sound still plays, but there is
  // no celebration and gifNonce stays 0.
  void aWinBelowAThousandPlaysTheWinSoundWithoutTheCoinSplash() {
    Round r;
    r.loadLatest();
    r.connect();
    r.second(100, 1);
    r.serve(2, 1, 1, 1, 999);
    r.tick(20, 2);
    r.clock().advance(0);
    QTRY_COMPARE(r.results().state().nextWinAmount, 999);
    r.tick(14, 2);  // a late tick stops all three wheels at once
    QVERIFY(r.state().w1Stopped && r.state().w2Stopped && r.state().w3Stopped);
    // Goes past the 11300 ms that the full win sequence takes, so a splash that was merely late
    // would be caught.
    r.clock().advance(12000);
    QVERIFY(r.recorder.calls.contains("spin:assets/sound/win_sound.wav:once"));
    QVERIFY(!r.recorder.calls.contains("celebrate"));
    QCOMPARE(r.state().gifNonce, 0);
  }

  // The first tick seen is 14, which is also a stopping tick. As the wheels were never started for
  // this client, the stop must be ignored too, or a wheel would settle without having spun.
  void aClientThatJoinsLateInTheDrawNeitherStartsNorStopsTheWheels() {
    Round r;
    r.loadLatest();
    r.watchWheels();
    r.connect();
    r.draw(14, 3);
    QVERIFY(r.events.isEmpty());
    QVERIFY(!r.state().w1Stopped);
  }

  // The clock jumps from 20 to 2 without passing the stopping ticks, so the music has to end
  // through the end of the draw itself.
  void theEndOfTheDrawStopsTheSpinMusic() {
    Round r;
    r.loadLatest();
    r.connect();
    r.tick(20, 2);
    r.clock().advance(0);
    QVERIFY(r.state().wheelRoundStarted);
    r.second(2, 2);
    QVERIFY(!r.state().wheelRoundStarted);
    QVERIFY(r.recorder.calls.contains("stopSpin"));
  }

  // The first loss lasts 2900 ms and is healed, so even at 3900 ms there is no error and the bet
  // line survives. The second lasts the full 3000 ms, which raises the error, clears the board and
  // stops the audio.
  void aLostSocketRaisesTheErrorOnlyAfterThreeSecondsApart() {
    Round r;
    r.connect();
    r.second(100, 1);
    r.engine().singleAddBet(3, 10, 1);
    r.socket->connected = false;
    r.socket->fire("disconnect", {"transport close"});
    r.clock().advance(2900);
    r.socket->connected = true;
    r.socket->fire("connect");
    r.clock().advance(1000);
    QVERIFY(!r.state().hasSocketError);
    QCOMPARE(r.state().addReruraZodaruBets.size(), 1);

    r.socket->connected = false;
    // A failed connection attempt starts the same three-second wait as a disconnect.
    r.socket->fire("connect_error", {QJsonObject{{"message", "refused"}}});
    r.clock().advance(2999);
    QVERIFY(!r.state().hasSocketError);
    r.clock().advance(1);
    QVERIFY(r.state().hasSocketError);
    QVERIFY(r.state().addReruraZodaruBets.isEmpty());
    QVERIFY(r.recorder.calls.contains("stopAudio"));
  }

  // Two ways for the loss rule to stay silent: it is raised before a socket exists, or the visit
  // ends while its wait is running. The 5000 ms advance is longer than the wait, so a timer left
  // behind would show.
  void withoutASocketTheLossRuleDoesNothing() {
    Round r;
    r.engine().setSocketError(true);
    r.clock().advance(5000);
    QVERIFY(!r.state().hasSocketError);
    r.connect();
    r.socket->connected = false;
    r.engine().setSocketError(true);
    r.engine().disConnectToServer();  // the retailer leaves before the 3 s are up
    r.clock().advance(5000);
    QVERIFY(!r.state().hasSocketError);
  }

  void aTickOnTheLobbyDropsTheSocket() {
    Round r;
    r.connect();
    // The route changes only after connecting, so the socket is open when the tick finds the
    // lobby. The drop is checked without moving the clock: it happens as the tick arrives.
    setCurrentRouteName(QStringLiteral("/dashboard"));
    r.socket->fire("broviktc", {R"({"timerBetTime":50,"timerStatus":1})"});
    QVERIFY(!r.engine().hasSocket());
    QVERIFY(!r.socket);
    QCOMPARE(r.droppedDisconnects, 1);
    r.engine().connectToServer();  // and it does not open there either
    QVERIFY(!r.engine().hasSocket());
  }

  // Leaving after the lock resets the flags of the round, so the next visit does not inherit
  // "already sent". The tick at 60 is neither a round start nor a lock, hence the board is open.
  void aNewVisitMayStillBetInTheRoundItJoins() {
    Round r;
    r.connect();
    r.second(100, 1);
    r.second(10, 1);
    r.clock().advance(1000);
    QVERIFY(r.state().isBetSent);
    r.engine().disConnectToServer();
    r.connect();
    QVERIFY(!r.state().isBetSent && !r.state().isRoundReset && !r.state().isApiHitAt15);
    r.second(60, 1);
    QVERIFY(!r.state().noMoreBet);
  }

  // Without a handled tick of 2 to 10 seconds (a stalled server or loop) nothing was sent: the
  // next round start says so instead of passing the lines off as this round's bets.
  void betsThatNeverLeftAreToldAtTheRoundStart_data() {
    QTest::addColumn<bool>("printing");
    QTest::addColumn<bool>("lockSeen");
    QTest::newRow("non-printing, no lock") << false << false;
    QTest::newRow("printing, no lock") << true << false;
    QTest::newRow("non-printing, sent at the lock") << false << true;
  }
  // Whether or not the bets were sent, the lines end up as the last bets and the board is emptied.
  // What differs is the message and the spoken warning, which appear only if no lock was seen.
  void betsThatNeverLeftAreToldAtTheRoundStart() {
    QFETCH(bool, printing);
    QFETCH(bool, lockSeen);
    Round r(printing);
    r.connect();
    r.second(100, 1);
    r.engine().singleAddBet(7, 50, 1);
    // Betting ends at 12 for the cases without a lock; the ticks that follow belong to the draw,
    // so none falls in the 2 to 10 range of the betting phase.
    r.second(12, 1);
    if (lockSeen) {
      r.second(10, 1);
      QTRY_COMPARE(r.state().totalSentAmount, 50);
    }
    r.draw(20, 1);
    r.clock().advance(2000);
    // Forgets the earlier sounds and speech, so that spoken() below covers the round start alone.
    r.recorder.calls.clear();
    r.second(100, 1);
    const bool told = !lockSeen;
    QCOMPARE(r.state().showMessage, told ? QString("BETS NOT SENT") : QString("PLACE YOUR CHIPS"));
    QCOMPARE(r.recorder.spoken(), told ? QStringList{"Bets not sent"} : QStringList{});
    QCOMPARE(r.betPosts(), lockSeen ? 1 : 0);
    QCOMPARE(r.state().lastReruraZodaruBets, (QList<TcBetModel>{{7, 50, 1}}));
    QVERIFY(r.state().addReruraZodaruBets.isEmpty());
  }

  // After a server restart the clock may go from one betting phase to the next without a draw.
  void aNewBettingPhaseOpensANewRoundWithoutADraw_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("a fresh betting phase") << "fresh";
    QTest::newRow("another games_no") << "gamesNo";
    QTest::newRow("another games_no past 2^31") << "longGamesNo";
    QTest::newRow("a reconnection") << "reconnect";
  }
  // Each case first sends a bet in one round, then opens the next without any draw tick. The new
  // round must unlock the board and send its own bet at its own lock.
  void aNewBettingPhaseOpensANewRoundWithoutADraw() {
    QFETCH(QString, how);
    Round r(false);
    // The long number is far above 2147483647, so it survives only if the round number is kept in
    // 64 bits along the whole path.
    const qint64 round = how == "longGamesNo" ? 20261216000001 : 1000;
    r.connect();
    r.second(100, 1, round);
    r.engine().singleAddBet(7, 50, 1);
    r.second(10, 1, round);
    QTRY_COMPARE(r.state().totalSentAmount, 50);
    QVERIFY(r.state().isBetSent);
    if (how == "fresh") {
      r.second(100, 1, round);
    } else if (how.endsWith("amesNo")) {
      // The ending matches both "gamesNo" and "longGamesNo". At 60 seconds the tick is below the
      // starting range of 99 or more, so only the changed number can open the round.
      r.second(60, 1, round + 1);
    } else {
      r.socket->connected = false;
      r.socket->fire("disconnect");
      r.socket->connected = true;
      r.socket->fire("connect");
      // Same round number and no starting tick: the new connection alone makes this a new round.
      r.second(60, 1, 1000);
    }
    QVERIFY(!r.state().isBetSent);
    QVERIFY(!r.state().noMoreBet);
    r.engine().singleAddBet(3, 20, 1);
    QCOMPARE(r.state().addReruraZodaruBets.last(), (TcBetModel{3, 20, 1}));
    r.second(10, 1, how.endsWith("amesNo") ? round + 1 : round);
    QTRY_COMPARE(r.betPosts(), 2);
    QCOMPARE(r.server().requests("/api/rerura_zodaru/bet").last().json()["bets"].toArray(),
             toJsonList({{3, 20, 1}}));
  }

  // A tick of an earlier round (games_no 1014 during 1018) used to open that round again: the
  // board of the one under way was cleared (its lines taken for REPEAT) and its clock set back.
  void aTickOfAnEarlierRoundChangesNothing_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("gamesNo");
    QTest::newRow("betting, its start") << 100 << 1 << qint64(1014);
    QTest::newRow("betting, mid-round") << 60 << 1 << qint64(1014);
    QTest::newRow("betting, its lock") << 8 << 1 << qint64(1014);
    QTest::newRow("betting, the round before") << 60 << 1 << qint64(1017);
    QTest::newRow("draw") << 20 << 2 << qint64(1014);
  }
  void aTickOfAnEarlierRoundChangesNothing() {
    QFETCH(int, seconds);
    QFETCH(int, status);
    QFETCH(qint64, gamesNo);
    Round r(false);
    r.connect();
    r.second(100, 1, 1018);
    r.engine().singleAddBet(7, 50, 1);
    r.second(61, 1, 1018);
    // Whole-state and call-list snapshots catch any side effect of the late tick, not just the
    // ones a test would think to name.
    const ReruraZodaruState before = r.state();
    const auto calls = r.recorder.calls;
    r.second(seconds, status, gamesNo);
    QCOMPARE(r.state(), before);
    QCOMPARE(r.recorder.calls, calls);
    // The round under way goes on from its own next tick.
    r.second(60, 1, 1018);
    QCOMPARE(r.state().timerBetTime, 60);
    QCOMPARE(r.state().addReruraZodaruBets, (QList<TcBetModel>{{7, 50, 1}}));
    QVERIFY(r.state().isRoundReset);
    QCOMPARE(r.recorder.calls, calls);
    QTest::qWait(50);
    QCOMPARE(r.betPosts(), 0);
  }

  // A restarted server counts its rounds from the start again: on a new connection the ticks
  // are taken whatever round they name.
  void aNewConnectionTakesTheRoundsAsTheyCome() {
    Round r;
    r.connect();
    r.second(100, 1, 1018);
    r.socket->fire("disconnect");
    r.socket->fire("connect");
    r.second(60, 1, 1);
    QCOMPARE(r.state().timerBetTime, 60);
    r.second(59, 1, 1018);  // from here on the round before is the older one
    r.second(58, 1, 1);
    QCOMPARE(r.state().timerBetTime, 59);
  }

  // A reconnection inside the lock runs the lock again; what was sent there stays sent.
  void aLockRunAgainAfterAReconnectionSendsNothingTwice() {
    Round r(false);
    r.connect();
    r.second(100, 1);
    r.engine().singleAddBet(7, 50, 1);
    r.second(10, 1);
    QTRY_COMPARE(r.state().totalSentAmount, 50);
    r.socket->fire("disconnect");
    r.socket->fire("connect");
    r.second(8, 1);
    r.second(7, 1);
    QTest::qWait(100);
    QCOMPARE(r.betPosts(), 1);
    QCOMPARE(r.recorder.filtered("deduct:"), QStringList{"50"});
  }

  // A result older than the round the ticks name is asked for again on the ticks, a few times a
  // round at most while the server has nothing newer, and taken without a credit: the round
  // start's wallet read holds the win.
  void aResultOlderThanTheTicksIsAskedForAFewTimesARound() {
    Round r;
    r.loadLatest();  // round 1001 drawn
    r.connect();
    auto asked = [&] { return r.server().requests("/api/rerura_zodaru/result").size(); };
    r.second(100, 1, 1001);
    QTest::qWait(50);
    r.clock().advance(0);
    const int atStart = asked();  // the loading fetch and the round start's list
    QCOMPARE(atStart, 2);
    r.second(99, 1, 1002);  // a draw went unseen: a new round, and its list is asked for
    for (int t = 98; t >= 30; --t) {
      // Gives replies time to arrive between ticks, so that one request can finish before a later
      // tick asks again.
      QTest::qWait(5);
      r.second(t, 1, 1002);
    }
    // One request is the list of the new round, the rest is the bound on catching up. The total
    // follows from that bound and not from the 69 ticks between 98 and 30.
    QTRY_COMPARE(asked(), atStart + 1 + ReruraZodaruNotifier::kCatchUpTries * 3);
    QCOMPARE(r.results().state().lastProcessedId, 1);
    r.serve(3, 7, 8, 9, 500);
    r.second(100, 1, 1003);
    QTRY_COMPARE(r.results().state().lastProcessedId, 3);
    QCOMPARE(r.results().state().latestResult->gamesNo, QJsonValue(1003));
    QCOMPARE(r.state().firstStopNo, 7);
    r.clock().advance(10000);
    // The served draw carries a win of 500, yet no credit may be recorded, even after ten seconds.
    QVERIFY(r.recorder.filtered("add:").isEmpty());
    const int caughtUp = asked();
    // The latest draw now matches the round of the ticks, so a full countdown asks for nothing
    // more.
    for (int t = 99; t >= 30; --t) r.second(t, 1, 1003);
    QTest::qWait(50);
    QCOMPARE(asked(), caughtUp);
  }

  void malformedTicksChangeNothing_data() {
    QTest::addColumn<QJsonArray>("args");
    QTest::newRow("no argument") << QJsonArray{};
    QTest::newRow("not JSON") << QJsonArray{"{timerBetTime:5"};
    QTest::newRow("JSON array") << QJsonArray{"[1,2]"};
    QTest::newRow("missing status") << QJsonArray{R"({"timerBetTime":5})"};
    QTest::newRow("text seconds") << QJsonArray{R"({"timerBetTime":"5","timerStatus":1})"};
    QTest::newRow("fractional seconds") << QJsonArray{R"({"timerBetTime":5.5,"timerStatus":1})"};
    QTest::newRow("a number") << QJsonArray{42};
  }
  void malformedTicksChangeNothing() {
    QFETCH(QJsonArray, args);
    Round r;
    r.connect();
    r.second(50, 1);
    const ReruraZodaruState before = r.state();
    r.socket->fire("broviktc", args);
    // A valid tick takes effect on the next turn of the loop. Without this step the comparison
    // would hold for any input.
    r.clock().advance(0);
    QCOMPARE(r.state(), before);
  }

  // The other tests send the tick as JSON text; here the same two fields arrive as an object.
  void aTickObjectIsAcceptedAsWellAsItsText() {
    Round r;
    r.connect();
    r.socket->fire("broviktc", {QJsonObject{{"timerBetTime", 42}, {"timerStatus", 1}}});
    QCOMPARE(r.state().timerBetTime, 0);  // handled on the next turn of the loop
    r.clock().advance(0);
    QCOMPARE(r.state().timerBetTime, 42);
    QCOMPARE(r.state().timerStatus, 1);
  }

  // The three stop calls must be the last ones recorded, in this order, so no sound starts after
  // the visit ends. The next visit makes a socket of its own, which brings the count to 2.
  void disconnectingStopsSoundsAndClearsTheVisit() {
    Round r;
    r.connect();
    r.engine().singleAddBet(3, 10, 1);
    r.engine().disConnectToServer();
    QVERIFY(!r.engine().hasSocket());
    QVERIFY(r.state().addReruraZodaruBets.isEmpty());
    QCOMPARE(r.recorder.calls.mid(r.recorder.calls.size() - 3),
             (QStringList{"stopAudio", "stopSpin", "stopSpeech"}));
    r.socket = nullptr;
    r.connect();
    QCOMPARE(r.socketsMade, 2);
  }

  void theLobbyChoosesTheProVariant() {
    Round r;
    QCOMPARE(r.state().type, QString("rerurazodarutimer"));
    r.engine().setType();
    QCOMPARE(r.state().type, QString("rerurazodaru"));
  }
};

QTEST_MAIN(RoundMachineTest)
#include "tst_round_machine.moc"
