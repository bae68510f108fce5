/*
 * Plays rounds against the engine with scripted timer ticks, each a second count with status 1 for
 * betting or 2 for the draw, and then reads back state, audio, spoken texts and recorded requests.
 * A round starts on a betting tick, locks at 10 seconds or less, fetches results near the end of
 * betting, turns the wheel in the draw and is released by a late draw tick. Replies are scripted
 * before connecting, because the first tick can already fetch. Bets are placed after the profile
 * has loaded. The last tests check the static wheel and picture tables without an engine.
 */
#include "support/quorlo_joker_harness.h"

#include <QRegularExpression>
#include <QtTest>

using namespace tamvi;
using namespace tamvi::quorlo;
using namespace tamvi::test;

namespace {

// Requests are counted by path, so an empty list for the bet path shows that no bet was sent.
const QString kBet = "/api/zodiridiz/bet";
const QString kResult = "/api/zodiridiz/result";

// A body that is not an object, or has no "bets", gives an empty array here, so a wrong request
// fails the comparison in the test instead of crashing it.
QJsonArray linesOf(const RecordedRequest& request) {
  return request.json().toObject().value("bets").toArray();
}

}  // namespace

// A slot ending in _data fills a table, and the slot of the same name without the suffix runs once
// for each of its rows.
class QuorloJokerRoundTest final : public QObject {
  Q_OBJECT

 private slots:
  // Entering at 8 seconds on a fresh holder: start, last chance and lock in one tick.
  void firstTickAtEightStartsAndLocksTheRound() {
    QuorloJokerHarness h;
    int popups = 0;
    // Set before the first tick, since that tick already locks the round and would raise the popup
    // unseen.
    h.engine().showNoMoreBets = [&popups] { ++popups; };
    // The second argument of row is the win number and the optional third is the jackpot.
    h.scriptResults({QuorloJokerHarness::row(1, 5)});
    h.connect();
    h.tick(8, 1);
    // The opening and the lock are announced by recordings, so "Last Chance" is the one text that
    // is spoken in this tick.
    QCOMPARE(h.spoken(), (QStringList{"Last Chance"}));
    QVERIFY(h.state().isRoundReset);
    QVERIFY(h.state().isBetTriggered);
    QVERIFY(h.state().noMoreBet);
    QCOMPARE(popups, 1);
    // The period is one above the games_no of the tick, in the same way as 77 gives 78 in
    // gamesNoAsTextNamesTheRound.
    QCOMPARE(h.state().currentPeriod, QString("42"));
    const QStringList calls = h.audio.calls();
    // QStringList matches the pattern against the whole entry, so the file name needs ".*" on both
    // sides. A missing entry gives -1, which the check on place rules out before the order is
    // compared.
    const qsizetype place = calls.indexOf(QRegularExpression(".*place_your_bets.mp3.*"));
    const qsizetype noMore = calls.indexOf(QRegularExpression(".*no_more_bet_please.mp3.*"));
    QVERIFY(place >= 0);
    QVERIFY(noMore > place);
    QVERIFY(h.settle([&] { return h.server.requests(kResult).size() == 1; }));
    // Absence cannot be waited for, so this leaves 50 ms for a stray bet to arrive before the list
    // is checked.
    QTest::qWait(50);
    QVERIFY(h.server.requests(kBet).isEmpty());
    // Second 7 is inside the lock window too, but this round has already shown its popup.
    h.tick(7, 1);
    QCOMPARE(popups, 1);
  }

  void roundStartsAtAnySecondOfBetting_data() {
    QTest::addColumn<int>("first");
    QTest::newRow("40") << 40;
    QTest::newRow("20") << 20;
    // At 3 the round starts inside the lock window, and the start must still be announced.
    QTest::newRow("3") << 3;
  }
  void roundStartsAtAnySecondOfBetting() {
    QFETCH(int, first);
    QuorloJokerHarness h;
    h.scriptResults({QuorloJokerHarness::row(1, 5)});
    h.connect();
    h.tick(first, 1);
    // The second tick belongs to the same round, so it must not start it again. The count of one
    // recording below checks this.
    h.tick(first - 1, 1);
    QVERIFY(h.state().isRoundReset);
    QCOMPARE(h.audio.calls().filter("place_your_bets").size(), 1);
    QVERIFY(!h.spoken().contains("Place your bets"));
    // At least one and not exactly one: in the row that starts at 3, the second tick falls on 2,
    // where the end-of-betting fetch may add a request.
    QVERIFY(h.settle([&] { return h.server.requests(kResult).size() >= 1; }));
  }

  void roundStartKeepsTheBoardForRepeatAndClearsTheRound() {
    QuorloJokerHarness h;
    QVERIFY(h.loadProfile());
    // The 50 is the win amount of the reply. It has to be non-zero so that the later 0 proves that
    // the round start cleared it.
    h.scriptResults({QuorloJokerHarness::row(1, 5)}, 50);
    h.connect();
    h.tick(30, 1);
    QVERIFY(h.resultsSettled());
    QCOMPARE(h.results().state().winAmount, QJsonValue(50));
    // No chip is selected, so the default of 5 is staked, as the JH entry in previousBets shows
    // below.
    h.engine().addBet("JH");
    // Without a late draw tick the next betting tick would continue the old round, as
    // noLateDrawTickKeepsTheRound shows for 6 seconds.
    h.tick(3, 2);  // the draw releases the round
    h.tick(30, 1);
    QVERIFY(h.state().activeBets.isEmpty());
    QCOMPARE(h.state().previousBets, (SpotMap{{"JH", 5}}));
    QVERIFY(h.state().canRepeatBet);
    QCOMPARE(h.audio.calls().filter("place_your_bets").size(), 2);
    // The win is cleared at once; the held round is not.
    QCOMPARE(h.results().state().winAmount, QJsonValue(0));
    QVERIFY(h.results().state().latestRoundResult);
  }

  void lockSubmitsInNonPrintingMode() {
    QuorloJokerHarness h({.printing = false});
    // Scripted before the lock, because the lock itself posts the bet.
    h.server.on("POST", kBet).reply(200, R"({"success":true,"message":"ok"})");
    QVERIFY(h.loadProfile());
    h.connect();
    h.tick(30, 1);
    h.engine().selectChip(1, 10);
    // ROW_J stays one entry of 10 on the board but goes out as game ids 1 to 4 with 10 each, so
    // the bet costs 40 in total.
    h.engine().addBet("ROW_J");
    // 11 is the last open second. The empty request list here and the single request after the
    // tick at 10 pin the boundary from both sides.
    h.tick(11, 1);
    QVERIFY(h.server.requests(kBet).isEmpty());
    h.tick(10, 1);
    QVERIFY(h.settle([&] { return h.server.requests(kBet).size() == 1; }));
    const QJsonObject body = h.server.requests(kBet).first().json().toObject();
    QCOMPARE(body.value("isprinter"), QJsonValue(false));
    QCOMPARE(linesOf(h.server.requests(kBet).first()),
             (QJsonArray{QJsonObject{{"game_id", 1}, {"amount", 10}},
                         QJsonObject{{"game_id", 2}, {"amount", 10}},
                         QJsonObject{{"game_id", 3}, {"amount", 10}},
                         QJsonObject{{"game_id", 4}, {"amount", 10}}}));
    // After the submission the board keeps its bets, while printing mode empties it at the lock.
    QCOMPARE(h.state().activeBets.value("ROW_J"), 10);
    QVERIFY(h.state().isBetTriggered);
    // Waits until the reply is in. Otherwise a bet still loading could be what holds back a second
    // submission, and the checks below would not test the round's own flag.
    QVERIFY(h.settle([&] { return !h.bets().state().loading; }));
    // Held for the rest of the round: no second submission.
    h.tick(9, 1);
    h.tick(2, 1);
    QTest::qWait(50);
    QCOMPARE(h.server.requests(kBet).size(), 1);
    QCOMPARE(h.state().activeBets.value("ROW_J"), 10);
  }

  void lockDropsTheBoardInPrintingModeOnce() {
    QuorloJokerHarness h({.printing = true});
    int popups = 0;
    h.engine().showNoMoreBets = [&popups] { ++popups; };
    QVERIFY(h.loadProfile());
    h.connect();
    h.tick(30, 1);
    h.engine().addBet("QD");
    // Both 10 and 9 are locked seconds. The second one checks that the drop, the recording, the
    // popup and the spoken text are not repeated.
    h.tick(10, 1);
    h.tick(9, 1);
    QVERIFY(h.state().activeBets.isEmpty());
    // The dropped stake moves to previousBets, so the bet can still be repeated.
    QCOMPARE(h.state().previousBets, (SpotMap{{"QD", 5}}));
    QCOMPARE(h.audio.calls().filter("no_more_bet_please").size(), 1);
    QCOMPARE(popups, 1);
    QCOMPARE(h.spoken().count("Bets Cleared"), 1);
    QVERIFY(!h.spoken().contains("No more bets"));
    QTest::qWait(50);
    QVERIFY(h.server.requests(kBet).isEmpty());
  }

  // The wheel starts at the first draw tick at 20 or less with a held result, whatever the
  // holder is doing, and the draw does not fetch while a result is held.
  void drawStartsTheWheelFromTheHeldResult() {
    QuorloJokerHarness h;
    h.scriptResults({QuorloJokerHarness::row(7, 7, 5)});
    h.connect();
    h.tick(30, 1);
    QVERIFY(h.resultsSettled());
    // The 400 ms delay keeps this reply under way when the draw begins. The wheel must then use
    // the held result 7 and not wait for 10.
    h.scriptResults({QuorloJokerHarness::row(8, 10, 20)}, 0, 400);
    h.tick(2, 1);  // end-of-betting fetch, slow
    QVERIFY(h.results().state().isLoading);
    // 21 is one second too early for the wheel, and 20 is the first second that starts it.
    h.tick(21, 2);
    QVERIFY(!h.state().wheelRoundStarted);
    h.tick(20, 2);
    QVERIFY(h.state().wheelRoundStarted);
    QCOMPARE(h.state().winCard, QString("QD"));
    QVERIFY(h.state().spinEvent);
    // Win number 7 is QD: Q is rank 0 and D is suit 2. The jackpot of 5 gives index 4, one below
    // the multiplier.
    QCOMPARE(h.state().spinEvent->rankIndex, 0);
    QCOMPARE(h.state().spinEvent->suitIndex, 2);
    QCOMPARE(h.state().spinEvent->multiplierIndex, 4);
    QCOMPARE(h.state().spinEvent->timestamp, h.clock.now());
    QVERIFY(h.audio.calls().filter("wheel_running").isEmpty());  // the wheel section starts it
    // Kept for comparison. By the tick at 4 the slow reply with win number 10 has arrived, and the
    // running spin must not be replaced by it.
    const auto first = h.state().spinEvent;
    QVERIFY(h.resultsSettled());
    h.tick(4, 2);
    QCOMPARE(h.state().spinEvent, first);  // no late check
    QVERIFY(!h.state().isRoundReset);
    // One fetch at the round start and one at the end of betting. The draw adds none.
    QCOMPARE(h.server.requests(kResult).size(), 2);
  }

  void drawWithoutAnyResultFetchesOnlyWhenBettingDidNot_data() {
    QTest::addColumn<bool>("bettingFetched");
    QTest::addColumn<int>("fetches");
    QTest::newRow("end-of-betting fetch made") << true << 0;
    QTest::newRow("no end-of-betting fetch") << false << 1;
  }
  void drawWithoutAnyResultFetchesOnlyWhenBettingDidNot() {
    QFETCH(bool, bettingFetched);
    QFETCH(int, fetches);
    QuorloJokerHarness h;
    h.scriptResults({});
    h.connect();
    // A first tick at 2 makes two requests, for the round start and the end of betting. A first
    // tick at 5 makes just the first one.
    h.tick(bettingFetched ? 2 : 5, 1);
    QVERIFY(
        h.settle([&] { return h.server.requests(kResult).size() == (bettingFetched ? 2 : 1); }));
    QVERIFY(h.resultsSettled());
    // Counted from here, so that the expected number covers the draw alone.
    const qsizetype before = h.server.requests(kResult).size();
    h.tick(20, 2);
    // A second draw tick with still no result must not fetch again, so the row without a betting
    // fetch stays at 1.
    h.tick(19, 2);
    QVERIFY(h.resultsSettled());
    QCOMPARE(h.server.requests(kResult).size() - before, fetches);
    QVERIFY(!h.state().wheelRoundStarted);
    // A result held later starts the wheel at the next draw tick.
    h.scriptResults({QuorloJokerHarness::row(3, 2)});
    h.results().fetchResult("101", "2026-01-01");
    QVERIFY(h.resultsSettled());
    // Game id 2 is JS. Second 6 still belongs to the draw and comes before the ticks that release
    // the round.
    h.tick(6, 2);
    QVERIFY(h.state().wheelRoundStarted);
    QCOMPARE(h.state().winCard, QString("JS"));
  }

  void unknownWinNumberLeavesNoCard_data() {
    QTest::addColumn<int>("winNumber");
    QTest::addColumn<int>("jackpot");
    QTest::addColumn<QString>("card");
    QTest::addColumn<int>("rank");
    QTest::addColumn<int>("suit");
    QTest::addColumn<int>("mult");
    // Game ids run from 1 to 12, so 13 has no card. The wheels still need a target and fall back
    // to rank 1 and suit 0, which is J hearts.
    QTest::newRow("13") << 13 << 1 << "" << 1 << 0 << 0;
    // The multiplier index is the jackpot minus one: 0 gives -1, for no multiplier, and 20 gives
    // 19, the last picture.
    QTest::newRow("jackpot 0") << 12 << 0 << "KC" << 2 << 3 << -1;
    QTest::newRow("jackpot 20") << 1 << 20 << "JH" << 1 << 0 << 19;
  }
  void unknownWinNumberLeavesNoCard() {
    QFETCH(int, winNumber);
    QFETCH(int, jackpot);
    QFETCH(QString, card);
    QFETCH(int, rank);
    QFETCH(int, suit);
    QFETCH(int, mult);
    QuorloJokerHarness h;
    h.scriptResults({QuorloJokerHarness::row(3, winNumber, jackpot)});
    h.connect();
    h.tick(2, 1);
    QVERIFY(h.resultsSettled());
    h.tick(20, 2);
    QCOMPARE(h.state().winCard, card);
    QCOMPARE(h.state().spinEvent->rankIndex, rank);
    QCOMPARE(h.state().spinEvent->suitIndex, suit);
    QCOMPARE(h.state().spinEvent->multiplierIndex, mult);
  }

  void noLateDrawTickKeepsTheRound() {
    QuorloJokerHarness h;
    h.connect();
    h.tick(30, 1);
    // Second 6 is too early to release the round, while 4 and 3 do so in other tests. The betting
    // tick that follows therefore plays no second opening.
    h.tick(6, 2);
    h.tick(30, 1);
    QCOMPARE(h.audio.calls().filter("place_your_bets").size(), 1);
    QVERIFY(h.state().isRoundReset);
  }

  void lobbyRouteDropsTheSocketAndTheBoard() {
    QuorloJokerHarness h;
    QVERIFY(h.loadProfile());
    h.connect();
    h.tick(30, 1);
    h.engine().addBet("KC");
    ScriptedCardSocket* socket = h.socket;
    QCOMPARE(socket->connects, 1);
    setCurrentRouteName(QStringLiteral("/dashboard"));
    // The route change alone is not tested to close anything. The next tick is what finds the
    // other route and drops the socket and the bets.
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
    QuorloJokerHarness h;
    setCurrentRouteName(QStringLiteral("/login"));
    // Calls the engine directly, so that nothing in the harness can change the route set above.
    h.engine().connectToServer();
    QCOMPARE(h.socketsMade, 0);
  }

  // A retailer who left mid-round and comes back after the next round's start still bets, and
  // the wheel still turns that round.
  void returningAfterTheRoundStartCanBetAndSeesTheWheel() {
    QuorloJokerHarness h({.printing = false});
    h.server.on("POST", kBet).reply(200, R"({"success":true})");
    h.scriptResults({QuorloJokerHarness::row(3, 9)});
    QVERIFY(h.loadProfile());
    h.connect();
    h.tick(30, 1);
    h.tick(2, 1);
    QVERIFY(h.resultsSettled());
    h.tick(20, 2);
    QVERIFY(h.state().wheelRoundStarted);
    // The client leaves at second 20, before any tick that would release the round, so the old
    // round is still held when it returns.
    h.engine().disConnectToServer();  // left during the draw
    h.connect();                      // back in the next round, after its start
    // The third argument moves the round number on. 15 is still an open second, so the stake must
    // be accepted although the opening tick was missed.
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
    // Apart from games_no this tick is valid, and second 5 of betting would lock the round.
    // Accepting it would therefore show up in the state.
    QTest::newRow("games_no not a number")
        << QByteArray(R"({"timerBetTime":5,"timerStatus":1,"games_no":"x"})");
    QTest::newRow("time as text") << QByteArray(R"({"timerBetTime":"5","timerStatus":1})");
    // A status of 1.5 must be refused and not cut down to 1.
    QTest::newRow("status fractional") << QByteArray(R"({"timerBetTime":5,"timerStatus":1.5})");
    QTest::newRow("time missing") << QByteArray(R"({"timerStatus":1})");
  }
  void malformedTicksChangeNothing() {
    QFETCH(QByteArray, payload);
    QuorloJokerHarness h;
    h.connect();
    h.tick(30, 1);
    // A copy of the whole state, so a change in any field that the comparison covers fails the
    // test.
    const QuorloJokerState before = h.state();
    const QStringList spoken = h.spoken();
    h.rawTick(payload);
    QCOMPARE(h.state(), before);
    QCOMPARE(h.spoken(), spoken);
  }

  void gamesNoAsTextNamesTheRound() {
    QuorloJokerHarness h;
    h.connect();
    h.rawTick(R"({"timerBetTime":40,"timerStatus":1,"games_no":"77"})");
    QCOMPARE(h.state().currentPeriod, QString("78"));
    // A tick may leave games_no out, and the period then stays. This differs from an unreadable
    // games_no, which makes the whole tick count for nothing.
    h.rawTick(R"({"timerBetTime":39,"timerStatus":1})");
    QCOMPARE(h.state().currentPeriod, QString("78"));
  }

  void lockFollowsTimerAndStatus_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("locked");
    QTest::newRow("betting 11") << 11 << 1 << false;
    QTest::newRow("betting 10") << 10 << 1 << true;
    QTest::newRow("draw 40") << 40 << 2 << true;
    // Statuses other than 1 and 2 do not lock, even at second 5, which would lock during betting.
    QTest::newRow("status 0") << 5 << 0 << false;
    QTest::newRow("status 3") << 5 << 3 << false;
  }
  void lockFollowsTimerAndStatus() {
    QFETCH(int, seconds);
    QFETCH(int, status);
    QFETCH(bool, locked);
    QuorloJokerHarness h;
    // Sets the timer directly, without a socket or a round, so the lock flag is tested on its own.
    h.engine().setTimer(seconds, status);
    QCOMPARE(h.state().noMoreBet, locked);
  }

  void rotationIsNeverRefused() {
    QuorloJokerHarness h;
    h.engine().setTimer(40, 1);
    h.engine().rotateWheel(5, 0);
    QVERIFY(h.state().spinEvent);
    const auto first = h.state().spinEvent;
    // Both rotations have the same target, so the clock has to move for their timestamps to
    // differ.
    h.clock.advance(1000);
    h.engine().rotateWheel(5, 0);
    QVERIFY(h.state().spinEvent->timestamp != first->timestamp);
    // A copy without a spin event keeps the last one.
    QCOMPARE(h.state().copyWith({.spinEvent = nullptr}).spinEvent, h.state().spinEvent);
  }

  // Ids go J, Q, K in groups of four, each in the order hearts, spades, diamonds, clubs, but the
  // rank wheel is ordered Q, J, K. So 7 is the third of the second group: rank 0, suit 2. Ids
  // outside 1 to 12 give J hearts.
  void wheelTables_data() {
    QTest::addColumn<int>("gameId");
    QTest::addColumn<int>("rank");
    QTest::addColumn<int>("suit");
    QTest::newRow("JH") << 1 << 1 << 0;
    QTest::newRow("QH") << 5 << 0 << 0;
    QTest::newRow("QD") << 7 << 0 << 2;
    QTest::newRow("KS") << 10 << 2 << 1;
    QTest::newRow("KC") << 12 << 2 << 3;
    QTest::newRow("13") << 13 << 1 << 0;
    QTest::newRow("0") << 0 << 1 << 0;
  }
  void wheelTables() {
    QFETCH(int, gameId);
    QFETCH(int, rank);
    QFETCH(int, suit);
    QCOMPARE(QuorloJokerNotifier::getWheelIndices(gameId), (WheelIndices{rank, suit}));
  }

  void pictureLists() {
    QCOMPARE(QuorloJokerNotifier::multiplierIndexOf(1), 0);
    QCOMPARE(QuorloJokerNotifier::multiplierIndexOf(20), 19);
    QCOMPARE(QuorloJokerNotifier::multiplierIndexOf(0), -1);
    // Entry n shows multiplier n + 1, and entry 0 shows the picture for no multiplier. The names
    // mix "X" and "x", and the comparison is case-sensitive, so the spelling matters.
    const QStringList m = QuorloJokerNotifier::multiplierList();
    QCOMPARE(m.size(), 20);
    QCOMPARE(m.at(0), QString("assets/quorlo_joker/text_symbol/n_text.png"));
    QCOMPARE(m.at(1), QString("assets/quorlo_joker/text_symbol/2X.png"));
    QCOMPARE(m.at(2), QString("assets/quorlo_joker/text_symbol/3x.png"));
    QCOMPARE(m.at(9), QString("assets/quorlo_joker/text_symbol/10X.png"));
    QCOMPARE(m.at(10), QString("assets/quorlo_joker/text_symbol/11x.png"));
    QCOMPARE(m.at(19), QString("assets/quorlo_joker/text_symbol/20x.png"));
    QCOMPARE(QuorloJokerNotifier::rankList().at(1),
             QString("assets/quorlo_joker/text_symbol/j.png"));
    QCOMPARE(QuorloJokerNotifier::suitList().at(3),
             QString("assets/quorlo_joker/symbol/club_icon.png"));
  }
};

// The class is declared in this source file, so the moc output has to be included below it for its
// slots to be found.
QTEST_MAIN(QuorloJokerRoundTest)
#include "tst_round.moc"
