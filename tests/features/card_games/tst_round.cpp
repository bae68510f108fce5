#include "support/card_game_harness.h"

#include <QtTest>

using namespace tamvi;
using namespace tamvi::test;
using cards::SpotMap;

namespace {

QJsonArray linesOf(const RecordedRequest& request) {
  return request.json().toObject().value("bets").toArray();
}

QJsonObject line(int id, int amount) { return {{"game_id", id}, {"amount", amount}}; }

// The manual clock's date: the date of the live rounds.
const QString kToday = QStringLiteral("2026-01-01");

// The round calls so far: what was spoken, the voice clips played, the popups shown.
template <typename H>
QStringList calls(H& h, int popups = 0) {
  QStringList out;
  for (const QString& said : h.spoken()) out << "say " + said;
  for (const QString clip : {"place_your_bets.mp3", "no_more_bet_please.mp3"}) {
    for (qsizetype i = 0; i < h.played(clip).filter("play").size(); ++i) {
      out << QStringLiteral("clip ") + clip;
    }
  }
  for (int i = 0; i < popups; ++i) out << "popup";
  return out;
}

// One difference between the games, measured on a fresh harness.
template <typename H>
QVariant measure(H& h, const QString& what) {
  int popups = 0;
  h.engine().showNoMoreBets = [&popups] { ++popups; };
  // Connected, with the last result (card 7) fetched at the end of a round's betting.
  const auto resultFetched = [&h] {
    h.scriptResults({H::row(7, 7)});
    h.connect();
    h.tick(2, 1);
    return h.resultsSettled();
  };
  if (what == "round start at 20 s") {
    h.connect();
    h.tick(20, 1);
    return h.state().isRoundReset;
  }
  if (what == "round start calls") {
    h.connect();
    h.tick(30, 1);
    return calls(h).join(", ");
  }
  if (what == "lock calls") {
    h.connect();
    h.tick(30, 1);
    h.tick(20, 1);
    const QStringList before = calls(h, popups);
    h.tick(10, 1);
    QStringList after = calls(h, popups);
    for (const QString& call : before) after.removeOne(call);
    return after.join(", ");
  }
  if (what == "draw waits for a fetch in flight") {
    if (!resultFetched()) return "fetch never ended";
    h.scriptResults({H::row(7, 7)}, 0, 300);
    h.results().fetchResult("101", kToday);
    h.tick(20, 2);
    return h.state().wheelRoundStarted;
  }
  if (what == "wheel start at 2 s") {
    if (!resultFetched()) return "fetch never ended";
    h.tick(2, 2);
    return h.state().wheelRoundStarted;
  }
  if (what == "late check at 4 s") {
    if (!resultFetched()) return "fetch never ended";
    h.tick(20, 2);
    h.scriptResults({H::row(8, 10)});
    h.results().fetchResult("101", kToday);
    if (!h.resultsSettled()) return "fetch never ended";
    h.tick(4, 2);
    return h.state().winCard;
  }
  if (what == "draw fetch with a result held") {
    h.scriptResults({H::row(7, 7)});
    h.results().fetchResult("101", kToday);  // the loading screen's
    if (!h.resultsSettled()) return "fetch never ended";
    h.connect();
    h.tick(5, 1);
    if (!h.resultsSettled()) return "fetch never ended";
    const qsizetype before = h.server.requests(h.path("result")).size();
    h.tick(20, 2);
    h.resultsSettled();
    return int(h.server.requests(h.path("result")).size() - before);
  }
  if (what == "rotation while betting") {
    h.engine().setTimer(40, 1);
    h.engine().rotateWheel(5, 0);
    return bool(h.state().spinEvent);
  }
  if (what == "spin event") {
    h.engine().setTimer(20, 2);
    h.engine().rotateWheel(7, 3);
    if constexpr (H::isRuror12()) {
      return QStringLiteral("sector %1").arg(h.state().spinEvent->wheelIndex);
    } else {
      return h.state().spinEvent->timestamp == h.clock.now() ? "timestamp" : "no timestamp";
    }
  }
  if (what == "unknown card") {
    const auto w = H::Engine::getWheelIndices(13);
    if constexpr (H::isRuror12()) {
      return QStringLiteral("%1 %2 %3").arg(w.rank).arg(w.suit).arg(w.wheelIndex);
    } else {
      return QStringLiteral("%1 %2").arg(w.rank).arg(w.suit);
    }
  }
  if (what.startsWith("multiplier of jackpot ")) {
    const auto m = H::Engine::multiplierIndexOf(what.section(' ', -1).toInt());
    if constexpr (H::isRuror12()) {
      return m ? *m : -1;
    } else {
      return m;
    }
  }
  if (what == "multiplier pictures") return int(H::Engine::multiplierList().size());
  if (what == "chips: remove after two chips") {
    h.walletText = "1000";
    h.loadProfile();
    h.connect();
    h.tick(40, 1);
    h.engine().addBet("JH");
    h.engine().addBet("JH");
    h.engine().selectChip(0, 50);
    h.engine().removeBet("JH");
    return h.state().activeBets.value("JH");
  }
  if (what == "chips: double up") {
    h.loadProfile();
    h.connect();
    h.tick(40, 1);
    h.engine().addBet("JH");
    h.engine().doubleUpBets();
    return QStringLiteral("stake %1 last %2 stack %3")
        .arg(h.state().activeBets.value("JH"))
        .arg(h.state().cardLastChip.value("JH"))
        .arg(h.state().cardChipStack.value("JH").size());
  }
  if (what == "wheel sound from the engine") {
    h.scriptResults({H::row(7, 7)});
    h.connect();
    h.tick(2, 1);
    h.resultsSettled();
    h.tick(20, 2);
    return int(h.audio.calls().filter("play").filter("wheel").size());
  }
  if (what == "REST prefix") {
    h.results().fetchResult("101", kToday);
    h.resultsSettled();
    return h.server.requests().isEmpty() ? QString() : h.server.requests().last().path;
  }
  if (what == "asset folders")
    return H::Engine::rankList().first() + " " + H::Engine::suitList().first();
  if (what == "ticket title") return h.bets().rules().ticketTitle;
  // The key is in the stores of earlier runs: a new one would leave their bets unsettled.
  if (what == "unsettled bets' store key") return h.bets().rules().storeKey;
  if (what == "refusal naming the session") {
    h.server.on("POST", h.path("bet")).reply(200, R"({"success":false,"message":"Session gone"})");
    h.loadProfile();
    h.connect();
    h.tick(40, 1);
    h.placeOn("JH");
    h.settle([&] { return !h.bets().state().loading; });
    h.settle([&] { return !h.profile().state().isProfileLoading; });
    return h.profile().state().sessionError.value_or(QString());
  }
  return "unknown difference";
}

}  // namespace

class CardRoundTest final : public QObject {
  Q_OBJECT

 private slots:
  // ---------------------------------------------------------------- what differs

  // Every difference between the two games, one row a game: a shared change that erased one
  // fails here.
  void gameDifferences_data() {
    addGameColumn();
    QTest::addColumn<QString>("what");
    QTest::addColumn<QVariant>("expected");
    const CardGame r = CardGame::Ruror12;
    const CardGame q = CardGame::QuorloJoker;
    auto row = [](CardGame game, const QString& what, const QVariant& expected) {
      gameRow(game, what) << what << expected;
    };
    row(r, "round start at 20 s", false);
    row(q, "round start at 20 s", true);
    row(r, "round start calls", "say Place your bets");
    row(q, "round start calls", "clip place_your_bets.mp3");
    row(r, "lock calls", "say No more bets");
    row(q, "lock calls", "clip no_more_bet_please.mp3, popup");
    row(r, "draw waits for a fetch in flight", false);
    row(q, "draw waits for a fetch in flight", true);
    row(r, "wheel start at 2 s", false);
    row(q, "wheel start at 2 s", true);
    row(r, "late check at 4 s", "KS");
    row(q, "late check at 4 s", "QD");
    row(r, "draw fetch with a result held", 1);
    row(q, "draw fetch with a result held", 0);
    row(r, "rotation while betting", false);
    row(q, "rotation while betting", true);
    row(r, "spin event", "sector 6");
    row(q, "spin event", "timestamp");
    row(r, "unknown card", "1 0 0");
    row(q, "unknown card", "1 0");
    row(r, "multiplier of jackpot 1", -1);
    row(q, "multiplier of jackpot 1", 0);
    row(r, "multiplier of jackpot 0", -1);
    row(q, "multiplier of jackpot 0", 0);
    row(r, "multiplier of jackpot 12", 8);
    row(q, "multiplier of jackpot 12", 11);
    row(r, "multiplier of jackpot 25", 8);
    row(q, "multiplier of jackpot 25", 19);
    row(r, "multiplier pictures", 9);
    row(q, "multiplier pictures", 20);
    row(r, "chips: remove after two chips", 5);
    row(q, "chips: remove after two chips", 0);
    row(r, "chips: double up", "stake 10 last 10 stack 1");
    row(q, "chips: double up", "stake 10 last 5 stack 0");
    row(r, "wheel sound from the engine", 1);
    row(q, "wheel sound from the engine", 0);
    row(r, "REST prefix", "/api/ruror12/result");
    row(q, "REST prefix", "/api/zodiridiz/result");
    row(r, "asset folders",
        "assets/ruror_12/lucky_multipl/q.png assets/ruror_12/lucky_symbol/heart_icon.png");
    row(q, "asset folders",
        "assets/quorlo_joker/text_symbol/q.png assets/quorlo_joker/symbol/heart_icon.png");
    row(r, "ticket title", "QUORLO JOKER");
    row(q, "ticket title", "ZODIR IDIZ");
    row(r, "unsettled bets' store key", "ruror12");
    row(q, "unsettled bets' store key", "quorloJoker");
    row(r, "refusal naming the session", "");
    row(q, "refusal naming the session", "Session Expired: Session gone");
  }
  void gameDifferences() {
    QFETCH(CardGame, game);
    QFETCH(QString, what);
    QFETCH(QVariant, expected);
    onGame(game, [&](auto g) {
      CardGameHarness<decltype(g)> h;
      QVariant got = measure(h, what);
      if (expected.typeId() != got.typeId()) got.convert(expected.metaType());
      QCOMPARE(got, expected);
    });
  }

  // ---------------------------------------------------------------- rounds

  void roundStartKeepsTheBoardForRepeatAndClearsTheRound_data() { bothGames(); }
  void roundStartKeepsTheBoardForRepeatAndClearsTheRound() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      CardGameHarness<decltype(g)> h;
      QVERIFY(h.loadProfile());
      h.scriptResults({h.row(1, 5)}, 50);
      h.connect();
      h.tick(30, 1);
      QVERIFY(h.resultsSettled());
      QCOMPARE(QJsonValue(h.results().state().winAmount), QJsonValue(50));
      h.engine().addBet("JH");
      h.tick(3, 2);  // the draw releases the round
      h.tick(30, 1);
      QVERIFY(h.state().activeBets.isEmpty());
      QCOMPARE(h.state().previousBets, (SpotMap{{"JH", 5}}));
      QVERIFY(h.state().canRepeatBet);
      // The win is cleared at once; the held round is not.
      QCOMPARE(QJsonValue(h.results().state().winAmount), QJsonValue(0));
      QVERIFY(h.results().state().latestRoundResult);
    });
  }

  void noLateDrawTickKeepsTheRound_data() { bothGames(); }
  void noLateDrawTickKeepsTheRound() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      CardGameHarness<decltype(g)> h;
      h.connect();
      h.tick(30, 1);
      const QStringList first = calls(h);
      h.tick(6, 2);
      h.tick(30, 1);
      QCOMPARE(calls(h), first);  // no second round start
      QVERIFY(h.state().isRoundReset);
    });
  }

  void lockSubmitsInNonPrintingModeOnce_data() { bothGames(); }
  void lockSubmitsInNonPrintingModeOnce() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      CardGameHarness<decltype(g)> h({.printing = false});
      QVERIFY(h.openForBets(R"({"success":true,"message":"ok"})"));
      h.engine().selectChip(1, 10);
      h.engine().addBet("ROW_J");
      h.tick(11, 1);
      QVERIFY(h.server.requests(h.path("bet")).isEmpty());
      h.tick(10, 1);
      QVERIFY(h.settle([&] { return h.server.requests(h.path("bet")).size() == 1; }));
      const RecordedRequest sent = h.server.requests(h.path("bet")).first();
      QCOMPARE(sent.json().toObject().value("isprinter"), QJsonValue(false));
      QCOMPARE(linesOf(sent), (QJsonArray{line(1, 10), line(2, 10), line(3, 10), line(4, 10)}));
      QCOMPARE(h.state().activeBets.value("ROW_J"), 10);
      QVERIFY(h.state().isBetTriggered);
      QVERIFY(h.settle([&] { return !h.bets().state().loading; }));
      h.tick(9, 1);
      h.tick(2, 1);
      QTest::qWait(50);
      QCOMPARE(h.server.requests(h.path("bet")).size(), 1);
      QCOMPARE(h.state().activeBets.value("ROW_J"), 10);
    });
  }

  void lockDropsTheBoardInPrintingModeOnce_data() { bothGames(); }
  void lockDropsTheBoardInPrintingModeOnce() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      CardGameHarness<decltype(g)> h({.printing = true});
      QVERIFY(h.joinBetting());
      h.engine().addBet("QD");
      h.tick(10, 1);
      const QStringList atLock = calls(h);
      h.tick(9, 1);
      h.tick(8, 1);
      QVERIFY(h.state().activeBets.isEmpty());
      QCOMPARE(h.state().previousBets, (SpotMap{{"QD", 5}}));
      QCOMPARE(h.spoken().count("Bets Cleared"), 1);
      QCOMPARE(calls(h), atLock);  // the lock ran once
      QTest::qWait(50);
      QVERIFY(h.server.requests(h.path("bet")).isEmpty());
    });
  }

  void drawStartsTheWheelFromTheHeldResult_data() { bothGames(); }
  void drawStartsTheWheelFromTheHeldResult() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      using H = CardGameHarness<decltype(g)>;
      H h;
      h.scriptResults({h.row(7, 7, 5)});
      h.connect();
      h.tick(30, 1);
      h.tick(2, 1);  // end-of-betting fetch
      QVERIFY(h.settle([&] { return h.server.requests(h.path("result")).size() == 2; }));
      QVERIFY(h.resultsSettled());
      h.tick(21, 2);
      QVERIFY(!h.state().wheelRoundStarted);
      h.tick(20, 2);
      QVERIFY(h.state().wheelRoundStarted);
      QCOMPARE(h.state().winCard, QString("QD"));
      QVERIFY(h.state().spinEvent);
      QCOMPARE(h.state().spinEvent->rankIndex, 0);
      QCOMPARE(h.state().spinEvent->suitIndex, 2);
      QCOMPARE(h.state().spinEvent->round, QString("42"));
      if constexpr (H::isRuror12()) {
        QCOMPARE(h.state().spinEvent->wheelIndex, 6);
        QCOMPARE(h.state().spinEvent->multiplierIndex, std::optional<int>(3));
      } else {
        QCOMPARE(h.state().spinEvent->multiplierIndex, 4);
      }
      QCOMPARE(h.server.requests(h.path("result")).size(), 2);  // no fetch in the draw
      h.tick(3, 2);
      QVERIFY(!h.state().isRoundReset);
    });
  }

  // The draw's fetch brings the round seconds before the wheel turns to it: the strip (and its
  // draw time) takes it when the wheel lands, the round start's fetch at the latest.
  void theDrawnRoundJoinsTheStripWhenTheWheelLands_data() { bothGames(); }
  void theDrawnRoundJoinsTheStripWhenTheWheelLands() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      using H = CardGameHarness<decltype(g)>;
      H h;
      h.scriptResults({H::row(141, 5, 1, 41), H::row(140, 4, 1, 40)});
      h.results().fetchResult("101", kToday);  // the loading screen's
      QVERIFY(h.resultsSettled());
      h.scriptResults({H::row(142, 7, 1, 42), H::row(141, 5, 1, 41), H::row(140, 4, 1, 40)});
      QVERIFY(h.drawAsServed());
      QCOMPARE(h.results().state().latestRoundResult->periodNo, 42ll);
      QCOMPARE(h.results().state().historyList.size(), 2);
      QCOMPARE(h.results().state().historyList.first().periodNo, 41ll);
      h.results().updateHistoryAfterAnimation();  // as the wheel does when it lands
      QCOMPARE(h.results().state().historyList.size(), 3);
      QCOMPARE(h.results().state().historyList.first().periodNo, 42ll);
      // A round whose wheel never landed (the retailer left, or came in too late): the next
      // round's start takes it in.
      h.tick(3, 2);
      h.tick(30, 1, 42);
      h.scriptResults({H::row(143, 9, 1, 43), H::row(142, 7, 1, 42)});
      h.tick(2, 1, 42);
      QVERIFY(h.settle([&] { return h.results().state().latestRoundResult->periodNo == 43; }));
      QVERIFY(h.resultsSettled());
      QCOMPARE(h.results().state().historyList.first().periodNo, 42ll);
      h.tick(1, 2, 42);
      const qsizetype asked = h.server.requests(h.path("result")).size();
      h.tick(30, 1, 43);
      QVERIFY(h.settle([&] { return h.server.requests(h.path("result")).size() > asked; }));
      QVERIFY(h.resultsSettled());
      QCOMPARE(h.results().state().historyList.first().periodNo, 43ll);
    });
  }

  void drawWithoutEndOfBettingFetchStartsLate_data() { bothGames(); }
  void drawWithoutEndOfBettingFetchStartsLate() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      CardGameHarness<decltype(g)> h;
      h.scriptResults({h.row(3, 2)}, 0, 300);
      h.connect();
      h.tick(5, 1);
      QVERIFY(h.resultsSettled());  // the round start's fetch (QuorloJoker only) has ended
      h.tick(20, 2);                // Ruror12: the first draw tick fetches, the holder is loading
      h.resultsSettled();
      h.tick(14, 2);
      QVERIFY(h.state().wheelRoundStarted);
      QCOMPARE(h.state().winCard, QString("JS"));
    });
  }

  void lobbyRouteDropsTheSocketAndTheBoard_data() { bothGames(); }
  void lobbyRouteDropsTheSocketAndTheBoard() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      CardGameHarness<decltype(g)> h;
      QVERIFY(h.joinBetting());
      h.engine().addBet("KC");
      QCOMPARE(h.socket->connects, 1);
      setCurrentRouteName(QStringLiteral("/dashboard"));
      h.tick(29, 1);
      QVERIFY(!h.engine().hasSocket());
      QVERIFY2(!h.socket, "the harness still points at the dropped socket");
      QVERIFY(h.state().activeBets.isEmpty());
      QVERIFY(!h.audio.calls().filter("stop").isEmpty());
      // Coming back opens a new socket; the chip survives while the holder lives.
      h.engine().selectChip(2, 20);
      h.connect();
      QCOMPARE(h.socketsMade, 2);
      QCOMPARE(h.state().selectedValue, 20);
      setCurrentRouteName(QStringLiteral("/login"));
      h.engine().disConnectToServer();
      h.engine().connectToServer();
      QCOMPARE(h.socketsMade, 2);  // nothing is opened off the game's route
    });
  }

  // A retailer who left mid-round and comes back after the next round's start still bets, and
  // the wheel still turns that round.
  void returningAfterTheRoundStartCanBetAndSeesTheWheel_data() { bothGames(); }
  void returningAfterTheRoundStartCanBetAndSeesTheWheel() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      CardGameHarness<decltype(g)> h({.printing = false});
      h.server.on("POST", h.path("bet")).reply(200, R"({"success":true})");
      h.scriptResults({h.row(3, 9, 1, 43)});
      QVERIFY(h.joinBetting());
      h.tick(2, 1);
      QVERIFY(h.resultsSettled());
      h.tick(20, 2);
      h.engine().disConnectToServer();  // left during the draw
      h.connect();                      // back in the next round, after its start
      h.tick(15, 1, 42);
      h.engine().addBet("KH");
      QCOMPARE(h.state().activeBets.value("KH"), 5);
      h.tick(10, 1, 42);
      QVERIFY(h.settle([&] { return h.server.requests(h.path("bet")).size() == 1; }));
      h.tick(2, 1, 42);
      QVERIFY(h.resultsSettled());
      h.tick(20, 2, 42);
      QVERIFY(h.state().wheelRoundStarted);
      QCOMPARE(h.state().winCard, QString("KH"));
    });
  }

  void malformedTicksChangeNothing_data() {
    addGameColumn();
    QTest::addColumn<QByteArray>("payload");
    for (CardGame game : {CardGame::Ruror12, CardGame::QuorloJoker}) {
      gameRow(game, "not json") << QByteArray("timer 5");
      gameRow(game, "array") << QByteArray("[1,2]");
      gameRow(game, "games_no not a number")
          << QByteArray(R"({"timerBetTime":5,"timerStatus":1,"games_no":"x"})");
      gameRow(game, "games_no with no next round")
          << QByteArray(R"({"timerBetTime":5,"timerStatus":1,"games_no":"9223372036854775807"})");
      gameRow(game, "time as text") << QByteArray(R"({"timerBetTime":"5","timerStatus":1})");
      gameRow(game, "status fractional") << QByteArray(R"({"timerBetTime":5,"timerStatus":1.5})");
      gameRow(game, "time missing") << QByteArray(R"({"timerStatus":1})");
      // Neither betting nor draw: the round does not move (the board is not unlocked).
      gameRow(game, "status 0") << QByteArray(R"({"timerBetTime":5,"timerStatus":0})");
      gameRow(game, "status 3") << QByteArray(
          R"({"timerBetTime":50,"timerStatus":3,"games_no":60})");
    }
  }
  void malformedTicksChangeNothing() {
    QFETCH(CardGame, game);
    QFETCH(QByteArray, payload);
    onGame(game, [&](auto g) {
      CardGameHarness<decltype(g)> h;
      h.connect();
      h.tick(30, 1);
      h.tick(9, 1);
      const auto before = h.state();
      const QStringList said = calls(h);
      h.rawTick(payload);
      QCOMPARE(h.state(), before);
      QCOMPARE(calls(h), said);
    });
  }

  void gamesNoAsTextNamesTheRound_data() { bothGames(); }
  void gamesNoAsTextNamesTheRound() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      CardGameHarness<decltype(g)> h;
      h.connect();
      h.rawTick(R"({"timerBetTime":40,"timerStatus":1,"games_no":"77"})");
      QCOMPARE(h.state().currentPeriod, QString("78"));
      h.rawTick(R"({"timerBetTime":39,"timerStatus":1})");
      QCOMPARE(h.state().currentPeriod, QString("78"));
    });
  }

  void lockFollowsTimerAndStatus_data() {
    addGameColumn();
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("locked");
    for (CardGame game : {CardGame::Ruror12, CardGame::QuorloJoker}) {
      gameRow(game, "betting 11") << 11 << 1 << false;
      gameRow(game, "betting 10") << 10 << 1 << true;
      gameRow(game, "draw 40") << 40 << 2 << true;
      gameRow(game, "status 0") << 5 << 0 << false;
    }
  }
  void lockFollowsTimerAndStatus() {
    QFETCH(CardGame, game);
    QFETCH(int, seconds);
    QFETCH(int, status);
    QFETCH(bool, locked);
    onGame(game, [&](auto g) {
      CardGameHarness<decltype(g)> h;
      h.engine().setTimer(seconds, status);
      QCOMPARE(h.state().noMoreBet, locked);
    });
  }

  void rotationGuardAndSpinEvents_data() { bothGames(); }
  void rotationGuardAndSpinEvents() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      CardGameHarness<decltype(g)> h;
      h.engine().setTimer(21, 2);
      h.engine().rotateWheel(5, 0);
      QCOMPARE(bool(h.state().spinEvent), !h.isRuror12());  // Ruror12: only in the last 20 s
      h.engine().setTimer(20, 2);
      h.engine().rotateWheel(5, 0);
      const auto first = h.state().spinEvent;
      QVERIFY(first);
      h.clock.advance(1000);
      h.engine().rotateWheel(5, 0);
      QVERIFY(h.state().spinEvent != first);  // a new request every time
      // A copy without a spin event keeps the last one.
      QCOMPARE(h.state().copyWith({.spinEvent = nullptr}).spinEvent, h.state().spinEvent);
    });
  }

  void wheelTables_data() {
    addGameColumn();
    QTest::addColumn<int>("gameId");
    QTest::addColumn<int>("rank");
    QTest::addColumn<int>("suit");
    QTest::addColumn<int>("sector");
    for (CardGame game : {CardGame::Ruror12, CardGame::QuorloJoker}) {
      gameRow(game, "JH") << 1 << 1 << 0 << 4;
      gameRow(game, "QH") << 5 << 0 << 0 << 0;
      gameRow(game, "QD") << 7 << 0 << 2 << 6;
      gameRow(game, "KS") << 10 << 2 << 1 << 5;
      gameRow(game, "KC") << 12 << 2 << 3 << 11;
      gameRow(game, "0") << 0 << 1 << 0 << 0;
    }
  }
  void wheelTables() {
    QFETCH(CardGame, game);
    QFETCH(int, gameId);
    QFETCH(int, rank);
    QFETCH(int, suit);
    QFETCH(int, sector);
    onGame(game, [&](auto g) {
      using Engine = typename CardGameHarness<decltype(g)>::Engine;
      const auto w = Engine::getWheelIndices(gameId);
      QCOMPARE(w.rank, rank);
      QCOMPARE(w.suit, suit);
      if constexpr (std::is_same_v<Engine, ruror12::Ruror12Notifier>) {
        QCOMPARE(w.wheelIndex, sector);
        if (gameId >= 1) QCOMPARE(Engine::getIndicesFromWheelIndex(sector), w);
      }
    });
  }

  void pictureLists() {
    const QStringList r = ruror12::Ruror12Notifier::multiplierList();
    QCOMPARE(r.first(), QString("assets/ruror_12/lucky_multipl/2x.png"));
    QCOMPARE(r.last(), QString("assets/ruror_12/lucky_multipl/10x.png"));
    const QStringList q = quorlo::QuorloJokerNotifier::multiplierList();
    QCOMPARE(q.at(0), QString("assets/quorlo_joker/text_symbol/n_text.png"));
    QCOMPARE(q.at(1), QString("assets/quorlo_joker/text_symbol/2X.png"));
    QCOMPARE(q.at(2), QString("assets/quorlo_joker/text_symbol/3x.png"));
    QCOMPARE(q.at(9), QString("assets/quorlo_joker/text_symbol/10X.png"));
    QCOMPARE(q.at(10), QString("assets/quorlo_joker/text_symbol/11x.png"));
    QCOMPARE(q.at(19), QString("assets/quorlo_joker/text_symbol/20x.png"));
    QCOMPARE(quorlo::QuorloJokerNotifier::suitList().at(3),
             QString("assets/quorlo_joker/symbol/club_icon.png"));
    QCOMPARE(ruror12::Ruror12Notifier::suitList().at(3),
             QString("assets/ruror_12/lucky_symbol/club_icon.png"));
  }

  // ---------------------------------------------------------------- mended faults

  // A tick that is neither betting nor draw used to unlock the board after an accepted lock
  // bet, and the next lock sent the accepted stakes again.
  void otherStatusesNeitherUnlockNorResend_data() { bothGames(); }
  void otherStatusesNeitherUnlockNorResend() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      CardGameHarness<decltype(g)> h({.printing = false});
      QVERIFY(h.openForBets());
      h.engine().addBet("JH");
      h.tick(10, 1);
      QVERIFY(h.settle([&] { return !h.bets().state().loading; }));
      h.tick(9, 0);
      QVERIFY(h.state().noMoreBet);
      h.engine().addBet("KC");
      h.tick(8, 1);
      QTest::qWait(50);
      QCOMPARE(h.server.requests(h.path("bet")).size(), 1);
      QCOMPARE(h.state().activeBets, (SpotMap{{"JH", 5}}));
    });
  }

  // A BET at 11 s used to skip the lock, whose copy for REPEAT then took the empty board.
  // The lock's flag is the round's: the next round locks (and sends) again.
  void eachRoundLocksAgain_data() { bothGames(); }
  void eachRoundLocksAgain() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      CardGameHarness<decltype(g)> h({.printing = false});
      h.server.on("POST", h.path("bet")).reply(200, R"({"success":true})");
      QVERIFY(h.loadProfile());
      h.connect();
      for (int round = 41; round <= 42; ++round) {
        h.tick(30, 1, round);
        h.engine().addBet("JD");
        h.tick(10, 1, round);
        QVERIFY(h.state().isBetLocked);
        QVERIFY(h.settle([&] { return h.server.requests(h.path("bet")).size() == round - 40; }));
        QVERIFY(h.settle([&] { return !h.bets().state().loading; }));
        h.tick(3, 2, round);
      }
    });
  }

  // Ruror12 used to start the round again on every visit, though its engine outlives a visit:
  // coming back mid-round spoke "Place your bets" twice and allowed a second REPEAT. QuorloJoker
  // starts each visit afresh.
  void aVisitWithinTheRoundKeepsItsFlagsWhereTheGameKeepsThem_data() { bothGames(); }
  void aVisitWithinTheRoundKeepsItsFlagsWhereTheGameKeepsThem() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      CardGameHarness<decltype(g)> h;
      QVERIFY(h.joinBetting());
      h.engine().addBet("JH");
      h.tick(3, 2);
      h.tick(30, 1);
      h.engine().repeatBets();
      QVERIFY(!h.state().canRepeatBet);
      const QStringList before = calls(h);
      h.engine().disConnectToServer();
      h.connect();
      h.tick(28, 1);
      if (h.isRuror12()) {
        QCOMPARE(calls(h), before);  // no second round start
        QVERIFY(!h.state().canRepeatBet);
      } else {
        QCOMPARE(calls(h).size(), before.size() + 1);  // the visit's own round start
        QVERIFY(h.state().canRepeatBet);
      }
    });
  }

  // With the flags kept across visits, a visit must never find betting locked by an earlier
  // round: the lock runs and sends the board in the round the retailer joins.
  void aVisitAfterAnEarlierRoundsLockStillLocksAndSends_data() {
    addGameColumn();
    QTest::addColumn<bool>("named");  // the joined round's ticks carry its number
    for (CardGame game : {CardGame::Ruror12, CardGame::QuorloJoker}) {
      gameRow(game, "the next round") << true;
      gameRow(game, "ticks without a round number") << false;
    }
  }
  void aVisitAfterAnEarlierRoundsLockStillLocksAndSends() {
    QFETCH(CardGame, game);
    QFETCH(bool, named);
    onGame(game, [&](auto g) {
      CardGameHarness<decltype(g)> h({.printing = false});
      QVERIFY(h.openForBets());
      h.tick(10, 1);  // the lock of round 42, with nothing to send
      h.tick(9, 1);
      QVERIFY(h.state().isBetLocked);
      h.engine().disConnectToServer();
      h.connect();
      const std::optional<int> next = named ? std::optional<int>(42) : std::nullopt;
      h.tick(15, 1, next);
      QVERIFY(!h.state().noMoreBet);
      QVERIFY(!h.state().isBetLocked);
      h.engine().addBet("KH");
      QCOMPARE(h.state().activeBets.value("KH"), 5);
      h.tick(10, 1, next);
      QVERIFY(h.state().isBetLocked);
      QVERIFY(h.settle([&] { return h.server.requests(h.path("bet")).size() == 1; }));
      QVERIFY(h.settle([&] { return !h.bets().state().loading; }));
    });
  }

  void lockRunsOnceAndRepeatKeepsTheLastBoard_data() { bothGames(); }
  void lockRunsOnceAndRepeatKeepsTheLastBoard() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      CardGameHarness<decltype(g)> h({.printing = true});
      QVERIFY(h.openForBets());
      h.engine().addBet("QS");
      h.tick(11, 1);
      h.engine().placeBetsManual();
      QVERIFY(h.settle([&] { return !h.bets().state().loading; }));
      QVERIFY(h.state().activeBets.isEmpty());  // the ticket went: the board is clear
      const qsizetype before = calls(h).size();
      h.tick(10, 1);
      QCOMPARE(calls(h).size() - before, 1);  // the lock's own call
      h.tick(9, 1);
      QCOMPARE(calls(h).size() - before, 1);
      QCOMPARE(h.state().previousBets, (SpotMap{{"QS", 5}}));
      h.tick(3, 2);
      h.tick(30, 1);
      h.engine().repeatBets();
      QCOMPARE(h.state().activeBets, (SpotMap{{"QS", 5}}));
      QCOMPARE(h.server.requests(h.path("bet")).size(), 1);
    });
  }

  // A completion that arrives after the next round's reset used to set the result shown for
  // that whole round, which then showed its outcome before its wheel stopped.
  void spinCompletionBelongsToItsRound_data() { bothGames(); }
  void spinCompletionBelongsToItsRound() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      CardGameHarness<decltype(g)> h;
      h.scriptResults({h.row(3, 9)});
      h.connect();
      h.tick(30, 1);
      h.tick(2, 1);
      QVERIFY(h.resultsSettled());
      h.tick(20, 2);
      QVERIFY(h.state().wheelRoundStarted);
      const QString round = h.state().spinEvent->round;
      QCOMPARE(round, QString("42"));
      h.tick(3, 2);
      h.tick(30, 1, 42);  // the next round
      h.engine().setResultShowTime(round);
      QVERIFY(!h.state().resultShowTime);
      h.engine().setResultShowTime();
      QVERIFY(!h.state().resultShowTime);
      h.scriptResults({h.row(4, 10, 1, 43)});
      h.tick(2, 1, 42);
      QVERIFY(h.resultsSettled());
      h.tick(20, 2, 42);
      QVERIFY(h.state().wheelRoundStarted);
      // The earlier spin ends while this round's wheel turns: still nothing to show.
      h.engine().setResultShowTime(round);
      QVERIFY(!h.state().resultShowTime);
      h.engine().setResultShowTime(h.state().spinEvent->round);
      QVERIFY(h.state().resultShowTime);
    });
  }

  // A win number outside the cards used to spin the wheel (to JH, or to no card).
  void winNumberOutsideTheCardsIsNoResult_data() { bothGames(); }
  void winNumberOutsideTheCardsIsNoResult() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      CardGameHarness<decltype(g)> h;
      h.scriptResults({h.row(3, 13)});
      h.connect();
      h.tick(2, 1);
      QVERIFY(h.resultsSettled());
      h.tick(20, 2);
      h.tick(19, 2);
      h.tick(4, 2);
      QVERIFY(!h.state().wheelRoundStarted);
      QVERIFY(!h.state().spinEvent);
      QCOMPARE(h.state().winCard, QString());
    });
  }

  // A tick of an earlier round (games_no 1014 during 1018) used to move the round's clock and
  // number back: at 10 s or less it locked the board (in printing mode dropping it), in the draw
  // it turned the wheel or ended the round, whose next tick then started it again and cleared
  // the board.
  void aTickOfAnEarlierRoundChangesNothing_data() {
    addGameColumn();
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonValue>("gamesNo");
    for (CardGame game : {CardGame::Ruror12, CardGame::QuorloJoker}) {
      gameRow(game, "betting, its start") << 100 << 1 << QJsonValue(1014);
      gameRow(game, "betting, its lock") << 8 << 1 << QJsonValue(1014);
      gameRow(game, "betting, its lock, as text") << 8 << 1 << QJsonValue("1014");
      gameRow(game, "betting, the round before") << 8 << 1 << QJsonValue(1017);
      gameRow(game, "draw, its wheel") << 20 << 2 << QJsonValue(1014);
      gameRow(game, "draw, its end") << 3 << 2 << QJsonValue(1014);
    }
  }
  void aTickOfAnEarlierRoundChangesNothing() {
    QFETCH(CardGame, game);
    QFETCH(int, seconds);
    QFETCH(int, status);
    QFETCH(QJsonValue, gamesNo);
    onGame(game, [&](auto g) {
      CardGameHarness<decltype(g)> h({.printing = true});
      h.scriptResults({h.row(3, 9, 1, 1019)});
      QVERIFY(h.loadProfile());
      h.connect();
      h.tick(30, 1, 1018);
      QVERIFY(h.resultsSettled());
      h.engine().addBet("JH");
      const auto before = h.state();
      const QStringList said = calls(h);
      const QJsonObject late{
          {"timerBetTime", seconds}, {"timerStatus", status}, {"games_no", gamesNo}};
      h.rawTick(QJsonDocument(late).toJson(QJsonDocument::Compact));
      QCOMPARE(h.state(), before);
      QCOMPARE(calls(h), said);
      // The round under way goes on from its own next tick: no second start, nothing cleared.
      h.tick(29, 1, 1018);
      QCOMPARE(h.state().timerBetTime, 29);
      QCOMPARE(h.state().currentPeriod, QString("1019"));
      QCOMPARE(h.state().activeBets, (SpotMap{{"JH", 5}}));
      QVERIFY(h.state().isRoundReset);
      QCOMPARE(calls(h), said);
    });
  }

  // A restarted server counts its rounds from the start again: on a new connection, or a new
  // visit, the ticks are taken whatever round they name.
  void aNewConnectionTakesTheRoundsAsTheyCome_data() {
    addGameColumn();
    QTest::addColumn<bool>("visit");
    for (CardGame game : {CardGame::Ruror12, CardGame::QuorloJoker}) {
      gameRow(game, "the socket connects again") << false;
      gameRow(game, "a new visit") << true;
    }
  }
  void aNewConnectionTakesTheRoundsAsTheyCome() {
    QFETCH(CardGame, game);
    QFETCH(bool, visit);
    onGame(game, [&](auto g) {
      CardGameHarness<decltype(g)> h;
      h.connect();
      h.tick(30, 1, 1018);
      if (visit) {
        h.engine().disConnectToServer();
        h.connect();
      }
      h.socket->fire("connect");
      h.tick(40, 1, 1);
      QCOMPARE(h.state().currentPeriod, QString("2"));
      QCOMPARE(h.state().timerBetTime, 40);
      h.tick(39, 1, 1018);  // from here on the round before is the older one
      h.tick(38, 1, 1);
      QCOMPARE(h.state().currentPeriod, QString("1019"));
      QCOMPARE(h.state().timerBetTime, 39);
    });
  }

  // A slow end-of-betting fetch used to let the wheel stop on the previous round's card.
  void olderResultIsFetchedAgainBeforeTheWheel_data() {
    addGameColumn();
    QTest::addColumn<bool>("arrives");
    for (CardGame game : {CardGame::Ruror12, CardGame::QuorloJoker}) {
      gameRow(game, "the round's draw arrives") << true;
      gameRow(game, "it never does") << false;
    }
  }
  void olderResultIsFetchedAgainBeforeTheWheel() {
    QFETCH(CardGame, game);
    QFETCH(bool, arrives);
    onGame(game, [&](auto g) {
      CardGameHarness<decltype(g)> h;
      h.scriptResults({h.row(2, 7, 1, 41)});  // the previous round's draw
      h.connect();
      h.tick(2, 1);
      QVERIFY(h.resultsSettled());
      const qsizetype fetched = h.server.requests(h.path("result")).size();
      h.tick(20, 2);
      QVERIFY(!h.state().wheelRoundStarted);
      QVERIFY(h.resultsSettled());
      QCOMPARE(h.server.requests(h.path("result")).size(), fetched + 1);
      if (arrives) h.scriptResults({h.row(3, 10, 1, 42)});
      h.clock.advance(1000);
      h.tick(19, 2);  // 1 s after the first refetch: too soon for the second
      // A fetch marks the holder as loading when it starts; the request is given time to land.
      QVERIFY(!h.results().state().isLoading);
      QTest::qWait(50);
      QCOMPARE(h.server.requests(h.path("result")).size(), fetched + 1);
      h.clock.advance(1000);
      h.tick(18, 2);
      QVERIFY(h.resultsSettled());
      QCOMPARE(h.server.requests(h.path("result")).size(), fetched + 2);
      h.clock.advance(1000);
      h.tick(17, 2);
      // The round's own draw, or after two refetches the older one.
      QVERIFY(h.state().wheelRoundStarted);
      QCOMPARE(h.state().winCard, QString(arrives ? "KS" : "QD"));
      QCOMPARE(h.server.requests(h.path("result")).size(), fetched + 2);
    });
  }
};

QTEST_MAIN(CardRoundTest)
#include "tst_round.moc"
