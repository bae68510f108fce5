/*
 * Drives the round engine with timer ticks and checks what it speaks, fetches, posts and keeps in
 * its state. A tick carries the seconds left and a status, 1 for betting and 2 for the draw. A
 * round starts above 20 seconds of betting, locks at 10, fetches the result near the end of
 * betting, starts the wheel at 20 seconds of the draw and may correct its target in a late check.
 * Server answers need the event loop, so tests settle between ticks before they rely on one.
 */
#include "support/ruror12_harness.h"

#include <QtTest>

using namespace tamvi;
using namespace tamvi::ruror12;
using namespace tamvi::test;

namespace {

const QString kBet = "/api/ruror12/bet";
const QString kResult = "/api/ruror12/result";

// A body that is not an object, or that has no bets array, gives an empty array, so the comparison
// fails instead of the helper.
QJsonArray linesOf(const RecordedRequest& request) {
  return request.json().toObject().value("bets").toArray();
}

}  // namespace

class Ruror12RoundTest final : public QObject {
  Q_OBJECT

 private slots:
  // Eight seconds is past both announcements, so a terminal that joins here speaks them together.
  // It is not above 20, so no round start runs.
  void firstTickAtEightLocksWithoutRoundStart() {
    Ruror12Harness h;
    h.connect();
    h.tick(8, 1);
    QCOMPARE(h.spoken(), (QStringList{"Last Chance", "No more bets"}));
    QVERIFY(!h.state().isRoundReset);
    QVERIFY(h.state().noMoreBet);
    QCOMPARE(h.state().currentPeriod, QString("42"));
    QVERIFY(h.server.requests(kBet).isEmpty());
  }

  void roundStartsOnlyAboveTwentySeconds_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<bool>("starts");
    QTest::newRow("21 starts") << 21 << true;
    QTest::newRow("20 does not") << 20 << false;
  }
  void roundStartsOnlyAboveTwentySeconds() {
    QFETCH(int, first);
    QFETCH(bool, starts);
    Ruror12Harness h;
    h.scriptResults({Ruror12Harness::row(1, 5)});
    h.connect();
    h.tick(first, 1);
    // The pairs are 21 then 20, which starts on its first tick, and 20 then 19, which starts on
    // neither.
    h.tick(first - 1, 1);
    QCOMPARE(h.state().isRoundReset, starts);
    QCOMPARE(h.spoken().count("Place your bets"), starts ? 1 : 0);
    // The round start fetches the result (and refreshes the profile).
    QCOMPARE(h.results().state().isLoading, starts);
    if (starts) QVERIFY(h.settle([&] { return h.server.requests(kResult).size() == 1; }));
  }

  void roundStartKeepsTheBoardForRepeatAndClearsTheRound() {
    Ruror12Harness h;
    QVERIFY(h.loadProfile());
    h.connect();
    h.tick(30, 1);
    // No chip has been selected, so the bet goes on with the starting chip of 5.
    h.engine().addBet("JH");
    h.tick(3, 2);  // the draw releases the round
    h.tick(30, 1);
    QVERIFY(h.state().activeBets.isEmpty());
    QCOMPARE(h.state().previousBets, (SpotMap{{"JH", 5}}));
    QVERIFY(h.state().canRepeatBet);
    QCOMPARE(h.spoken().count("Place your bets"), 2);
  }

  void lockSubmitsInNonPrintingMode() {
    Ruror12Harness h({.printing = false});
    h.server.on("POST", kBet).reply(200, R"({"success":true,"message":"ok"})");
    QVERIFY(h.loadProfile());
    h.connect();
    h.tick(30, 1);
    h.engine().selectChip(1, 10);
    h.engine().addBet("ROW_J");
    // 11 is the last second before the lock; the tick at 10 locks and submits.
    h.tick(11, 1);
    QVERIFY(h.server.requests(kBet).isEmpty());
    h.tick(10, 1);
    QVERIFY(h.settle([&] { return h.server.requests(kBet).size() == 1; }));
    const QJsonObject body = h.server.requests(kBet).first().json().toObject();
    QCOMPARE(body.value("isprinter"), QJsonValue(false));
    // The row is expanded for the server: ROW_J at 10 becomes four lines, game ids 1 to 4, with 10
    // on each. The board itself keeps the single ROW_J entry.
    QCOMPARE(linesOf(h.server.requests(kBet).first()),
             (QJsonArray{QJsonObject{{"game_id", 1}, {"amount", 10}},
                         QJsonObject{{"game_id", 2}, {"amount", 10}},
                         QJsonObject{{"game_id", 3}, {"amount", 10}},
                         QJsonObject{{"game_id", 4}, {"amount", 10}}}));
    QCOMPARE(h.state().activeBets.value("ROW_J"), 10);
    QVERIFY(h.state().isBetTriggered);
    // Lets the answer arrive first, so the later ticks meet a finished submission and not one
    // still in flight.
    QVERIFY(h.settle([&] { return !h.bets().state().loading; }));
    // Held for the rest of the round: no second submission.
    h.tick(9, 1);
    h.tick(2, 1);
    // Waits in real time so that an unwanted second request could reach the server before the
    // count is checked.
    QTest::qWait(50);
    QCOMPARE(h.server.requests(kBet).size(), 1);
    QCOMPARE(h.state().activeBets.value("ROW_J"), 10);
  }

  // In printing mode the lock posts nothing: the board is emptied, its bets stay in previousBets,
  // and the clearing is spoken. The tick at 9 is locked as well and must not run this again.
  void lockDropsTheBoardInPrintingModeOnce() {
    Ruror12Harness h({.printing = true});
    QVERIFY(h.loadProfile());
    h.connect();
    h.tick(30, 1);
    h.engine().addBet("QD");
    h.tick(10, 1);
    h.tick(9, 1);
    QVERIFY(h.state().activeBets.isEmpty());
    QCOMPARE(h.state().previousBets, (SpotMap{{"QD", 5}}));
    QCOMPARE(h.spoken().count("No more bets"), 1);
    QCOMPARE(h.spoken().count("Bets Cleared"), 1);
    QTest::qWait(50);
    QVERIFY(h.server.requests(kBet).isEmpty());
  }

  // Follows one whole draw. The first fetch comes with the round start, the second at 2 seconds of
  // betting, and the held answer starts the wheel at 20 draw seconds, not at 21. Game id 7 is QD
  // with rank 0, suit 2 and sector 6, and jackpot 5 gives multiplier index 5 - 2 = 3.
  void drawStartsTheWheelFromTheHeldResultAndCorrectsLate() {
    Ruror12Harness h;
    h.scriptResults({Ruror12Harness::row(7, 7, 5)});
    h.connect();
    h.tick(30, 1);
    QVERIFY(h.resultsSettled());
    h.tick(2, 1);  // end-of-betting fetch
    QVERIFY(h.settle([&] { return h.server.requests(kResult).size() == 2; }));
    QVERIFY(h.resultsSettled());
    h.tick(21, 2);
    QVERIFY(!h.state().wheelRoundStarted);
    h.tick(20, 2);
    QVERIFY(h.state().wheelRoundStarted);
    QCOMPARE(h.state().winCard, QString("QD"));
    QVERIFY(h.state().spinEvent);
    QCOMPARE(h.state().spinEvent->wheelIndex, 6);
    QCOMPARE(h.state().spinEvent->rankIndex, 0);
    QCOMPARE(h.state().spinEvent->suitIndex, 2);
    QCOMPARE(h.state().spinEvent->multiplierIndex, std::optional<int>(3));
    QVERIFY(h.audio.calls().contains("music play assets/sound/ruror_12_wheel_sound.mpeg") ||
            !h.audio.calls().filter("ruror_12_wheel_sound").isEmpty());
    QCOMPARE(h.server.requests(kResult).size(), 2);  // no fetch in the draw

    // A later answer names another card: the late check re-targets once.
    h.scriptResults({Ruror12Harness::row(8, 10)});
    h.results().fetchResult("101", "2026-01-01");
    QVERIFY(h.resultsSettled());
    const auto first = h.state().spinEvent;
    // At 5 seconds the wheel keeps its old target although the new answer is already held; at 4 it
    // is aimed at game id 10, which is KS in sector 5. The round is released by then, and the tick
    // at 3 leaves the corrected event as it is.
    h.tick(5, 2);
    QCOMPARE(h.state().spinEvent, first);
    h.tick(4, 2);
    QCOMPARE(h.state().winCard, QString("KS"));
    QVERIFY(h.state().spinEvent != first);
    QCOMPARE(h.state().spinEvent->wheelIndex, 5);
    QVERIFY(!h.state().isRoundReset);
    const auto corrected = h.state().spinEvent;
    h.tick(3, 2);
    QCOMPARE(h.state().spinEvent, corrected);
  }

  void drawWithoutEndOfBettingFetchStartsLate() {
    Ruror12Harness h;
    h.scriptResults({Ruror12Harness::row(3, 2)}, 0, 300);
    h.connect();
    // 5 seconds is before the end-of-betting fetch, so the draw begins with no result held. It
    // then fetches for itself, and the wheel waits for a later tick that finds the answer loaded,
    // here the one at 14.
    h.tick(5, 1);
    h.tick(20, 2);  // first draw tick: fetch starts, holder loading
    QVERIFY(h.state().isResultFetched);
    QVERIFY(h.results().state().isLoading);
    QVERIFY(!h.state().wheelRoundStarted);
    QVERIFY(h.resultsSettled());
    h.tick(14, 2);
    QVERIFY(h.state().wheelRoundStarted);
    QCOMPARE(h.state().winCard, QString("JS"));
  }

  void unknownWinNumberSpinsToTheFirstSector() {
    Ruror12Harness h;
    h.scriptResults({Ruror12Harness::row(3, 13)});
    h.connect();
    h.tick(2, 1);
    QVERIFY(h.resultsSettled());
    h.tick(20, 2);
    // An id outside 1 to 12 is shown as JH but turns to sector 0; JH as a real win lies in sector
    // 4.
    QCOMPARE(h.state().winCard, QString("JH"));
    QCOMPARE(h.state().spinEvent->rankIndex, 1);
    QCOMPARE(h.state().spinEvent->suitIndex, 0);
    QCOMPARE(h.state().spinEvent->wheelIndex, 0);
    QCOMPARE(h.state().spinEvent->multiplierIndex, std::nullopt);
    const auto event = h.state().spinEvent;
    h.tick(4, 2);
    QCOMPARE(h.state().spinEvent, event);  // the late check ignores an unknown card
  }

  // A draw last seen at 6 seconds does not release the round, so the next tick at 30 is no new
  // start and nothing is spoken again. In roundStartKeepsTheBoardForRepeatAndClearsTheRound a draw
  // tick at 3 does release it.
  void noLateDrawTickKeepsTheRound() {
    Ruror12Harness h;
    h.connect();
    h.tick(30, 1);
    h.tick(6, 2);
    h.tick(30, 1);
    QCOMPARE(h.spoken().count("Place your bets"), 1);
    QVERIFY(h.state().isRoundReset);
  }

  void lobbyRouteDropsTheSocketAndTheBoard() {
    Ruror12Harness h;
    QVERIFY(h.loadProfile());
    h.connect();
    h.tick(30, 1);
    h.engine().addBet("KC");
    ScriptedCardSocket* socket = h.socket;
    QCOMPARE(socket->connects, 1);
    setCurrentRouteName(QStringLiteral("/dashboard"));
    // This tick arrives while the route is not the game's; after it the engine holds neither a
    // socket nor bets.
    h.tick(29, 1);
    QVERIFY(!h.engine().hasSocket());
    QVERIFY(h.state().activeBets.isEmpty());
    // Coming back opens a new socket; the copy for REPEAT and the chip survive the visit.
    h.engine().selectChip(2, 20);
    h.connect();
    QCOMPARE(h.socketsMade, 2);
    QCOMPARE(h.state().selectedValue, 20);
  }

  void connectingOffGameRouteOpensNothing() {
    Ruror12Harness h;
    // The route name lives outside the harness, so it must be set before connectToServer() looks
    // at it.
    setCurrentRouteName(QStringLiteral("/login"));
    h.engine().connectToServer();
    QCOMPARE(h.socketsMade, 0);
  }

  // A retailer who left mid-round and comes back after the next round's start still bets, and
  // the wheel still turns that round.
  void returningAfterTheRoundStartCanBetAndSeesTheWheel() {
    Ruror12Harness h({.printing = false});
    h.server.on("POST", kBet).reply(200, R"({"success":true})");
    h.scriptResults({Ruror12Harness::row(3, 9)});
    QVERIFY(h.loadProfile());
    h.connect();
    h.tick(30, 1);
    h.tick(2, 1);
    QVERIFY(h.resultsSettled());
    h.tick(20, 2);
    QVERIFY(h.state().wheelRoundStarted);
    h.engine().disConnectToServer();  // left during the draw
    h.connect();                      // back in the next round, after its start
    // 15 is not above 20, so no round start runs after the return. The bet must be accepted
    // without one, and the lock at 10 must still post it.
    h.tick(15, 1, 42);
    h.engine().addBet("KH");
    QCOMPARE(h.state().activeBets.value("KH"), 5);
    h.tick(10, 1, 42);
    QVERIFY(h.settle([&] { return h.server.requests(kBet).size() == 1; }));
    h.tick(2, 1, 42);
    QVERIFY(h.resultsSettled());
    h.tick(20, 2, 42);
    QVERIFY(h.state().wheelRoundStarted);
  }

  void malformedTicksChangeNothing_data() {
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("not json") << QByteArray("timer 5");
    QTest::newRow("array") << QByteArray("[1,2]");
    QTest::newRow("games_no not a number")
        << QByteArray(R"({"timerBetTime":5,"timerStatus":1,"games_no":"x"})");
    // Text is refused for the time even when it is numeric, unlike games_no, where "77" is
    // accepted.
    QTest::newRow("time as text") << QByteArray(R"({"timerBetTime":"5","timerStatus":1})");
    QTest::newRow("status fractional") << QByteArray(R"({"timerBetTime":5,"timerStatus":1.5})");
    QTest::newRow("time missing") << QByteArray(R"({"timerStatus":1})");
  }
  void malformedTicksChangeNothing() {
    QFETCH(QByteArray, payload);
    Ruror12Harness h;
    h.connect();
    h.tick(30, 1);
    // The whole state is kept for comparison, so a refused payload may not leave even part of
    // itself behind, such as a new time without its status.
    const Ruror12State before = h.state();
    const QStringList spoken = h.spoken();
    h.rawTick(payload);
    QCOMPARE(h.state(), before);
    QCOMPARE(h.spoken(), spoken);
  }

  void gamesNoAsTextNamesTheRound() {
    Ruror12Harness h;
    h.connect();
    h.rawTick(R"({"timerBetTime":40,"timerStatus":1,"games_no":"77"})");
    // The period is one above games_no, so 77 gives 78. The next tick carries no games_no and
    // keeps that period.
    QCOMPARE(h.state().currentPeriod, QString("78"));
    h.rawTick(R"({"timerBetTime":39,"timerStatus":1})");
    QCOMPARE(h.state().currentPeriod, QString("78"));
  }

  // Status 1 locks from 10 seconds down, status 2 locks even with 40 left, and statuses 0 and 3 do
  // not lock at 5 seconds.
  void lockFollowsTimerAndStatus_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("locked");
    QTest::newRow("betting 11") << 11 << 1 << false;
    QTest::newRow("betting 10") << 10 << 1 << true;
    QTest::newRow("draw 40") << 40 << 2 << true;
    QTest::newRow("status 0") << 5 << 0 << false;
    QTest::newRow("status 3") << 5 << 3 << false;
  }
  void lockFollowsTimerAndStatus() {
    QFETCH(int, seconds);
    QFETCH(int, status);
    QFETCH(bool, locked);
    Ruror12Harness h;
    h.engine().setTimer(seconds, status);
    QCOMPARE(h.state().noMoreBet, locked);
  }

  // Status 2 and at most 20 seconds must both hold: 21 in the draw fails on time, 15 in betting
  // fails on status, and 20 in the draw passes.
  void rotationOutsideTheLastTwentyDrawSecondsIsRefused() {
    Ruror12Harness h;
    h.engine().setTimer(21, 2);
    h.engine().rotateWheel(5, 0);
    QVERIFY(!h.state().spinEvent);
    h.engine().setTimer(15, 1);
    h.engine().rotateWheel(5, 0);
    QVERIFY(!h.state().spinEvent);
    h.engine().setTimer(20, 2);
    h.engine().rotateWheel(5, 0);
    QVERIFY(h.state().spinEvent);
    // A copy without a spin event keeps the last one.
    QCOMPARE(h.state().copyWith({.spinEvent = nullptr}).spinEvent, h.state().spinEvent);
  }

  void wheelTables_data() {
    QTest::addColumn<int>("gameId");
    QTest::addColumn<int>("rank");
    QTest::addColumn<int>("suit");
    QTest::addColumn<int>("sector");
    QTest::newRow("JH") << 1 << 1 << 0 << 4;
    QTest::newRow("QH") << 5 << 0 << 0 << 0;
    QTest::newRow("QD") << 7 << 0 << 2 << 6;
    QTest::newRow("KS") << 10 << 2 << 1 << 5;
    QTest::newRow("KC") << 12 << 2 << 3 << 11;
    QTest::newRow("13") << 13 << 1 << 0 << 0;
    QTest::newRow("0") << 0 << 1 << 0 << 0;
  }
  void wheelTables() {
    QFETCH(int, gameId);
    QFETCH(int, rank);
    QFETCH(int, suit);
    QFETCH(int, sector);
    QCOMPARE(Ruror12Notifier::getWheelIndices(gameId), (WheelIndices{rank, suit, sector}));
    // The way back from a sector holds for real cards only. Id 13 falls back to rank 1, suit 0 and
    // sector 0, but sector 0 belongs to QH, whose rank is 0, so the reverse lookup would not
    // match.
    if (gameId >= 1 && gameId <= 12) {
      QCOMPARE(Ruror12Notifier::getIndicesFromWheelIndex(sector),
               Ruror12Notifier::getWheelIndices(gameId));
    }
  }

  // The index is the jackpot less 2, held at 8: 2 gives 0, 5 gives 3, and both 10 and 12 give 8,
  // the last of the nine pictures. Below 2 there is no multiplier and so no index.
  void multiplierIndexOfJackpot() {
    QCOMPARE(Ruror12Notifier::multiplierIndexOf(0), std::nullopt);
    QCOMPARE(Ruror12Notifier::multiplierIndexOf(1), std::nullopt);
    QCOMPARE(Ruror12Notifier::multiplierIndexOf(2), std::optional<int>(0));
    QCOMPARE(Ruror12Notifier::multiplierIndexOf(5), std::optional<int>(3));
    QCOMPARE(Ruror12Notifier::multiplierIndexOf(10), std::optional<int>(8));
    QCOMPARE(Ruror12Notifier::multiplierIndexOf(12), std::optional<int>(8));
    QCOMPARE(Ruror12Notifier::multiplierList().size(), 9);
    QCOMPARE(Ruror12Notifier::multiplierList().last(),
             QString("assets/ruror_12/lucky_multipl/10x.png"));
  }
};

QTEST_MAIN(Ruror12RoundTest)
#include "tst_round.moc"
