#include "support/card_game_harness.h"
#include "support/rerura_zodaru_harness.h"

#include <QtTest>

using namespace tamvi;
using namespace tamvi::test;

namespace {

// The card games' debug lines, kept while a test runs.
QStringList g_cardLines;
QtMessageHandler g_previous = nullptr;

void keepCardLines(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (context.category && QLatin1String(context.category) == QLatin1String("tamvi.cards")) {
    g_cardLines << text;
  }
  if (g_previous) g_previous(type, context, text);
}

QStringList linesStartingWith(const QString& prefix) {
  return g_cardLines.filter(QRegularExpression("^" + QRegularExpression::escape(prefix)));
}

QString socketPrefix(CardGame game) {
  return game == CardGame::Ruror12 ? QStringLiteral("Ruror12 Socket -> ")
                                   : QStringLiteral("Quorlo Joker Socket -> ");
}

const char* routeOf(CardGame game) {
  return game == CardGame::Ruror12 ? "/ruror12" : "/quorloJoker";
}

}  // namespace

// The top bar's close leads to the lobby, and the lobby straight into another game: when that
// takes less than a second, no tick reaches the first game's engine while the lobby is up. The
// first engine must still stop when the next game's screen comes up, or it plays its rounds,
// sounds and log lines under the other game.
class GameHopsTest final : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    g_cardLines.clear();
    g_previous = qInstallMessageHandler(keepCardLines);
  }
  void cleanup() { qInstallMessageHandler(g_previous); }

  void aCardGameLeftThroughTheLobbyStopsInTheOtherCardGame_data() {
    QTest::addColumn<CardGame>("from");
    QTest::newRow("Ruror12 to QuorloJoker") << CardGame::Ruror12;
    QTest::newRow("QuorloJoker to Ruror12") << CardGame::QuorloJoker;
  }
  void aCardGameLeftThroughTheLobbyStopsInTheOtherCardGame() {
    QFETCH(CardGame, from);
    if (from == CardGame::Ruror12) {
      hop<Ruror12Game, QuorloJokerGame>();
    } else {
      hop<QuorloJokerGame, Ruror12Game>();
    }
  }

  void reruraZodaruLeftThroughTheLobbyStopsInACardGame() {
    ReruraHarness rerura;
    CardGameHarness<Ruror12Game> cards;
    rerura.connect();
    rerura.second(50, 1, 41);
    FakeGameSocket* left = rerura.socket;
    QVERIFY(left);
    const int socketsBefore = rerura.socketsMade;

    setCurrentRouteName(QStringLiteral("/dashboard"));
    cards.connect();
    left->fire("broviktc", QJsonArray{R"({"timerBetTime":49,"timerStatus":1,"games_no":41})"});
    cards.tick(49, 1);
    rerura.clock().advance(1000);

    QVERIFY2(!rerura.socket, "Rerura Zodaru still plays on the Ruror12 screen");
    QCOMPARE(rerura.droppedDisconnects, 1);
    QCOMPARE(linesStartingWith(socketPrefix(CardGame::Ruror12)).size(), 1);

    // Back on its own screen, the game connects anew and follows the round again.
    setCurrentRouteName(QStringLiteral("/reruraZodaru"));
    rerura.engine().connectToServer();
    QCOMPARE(rerura.socketsMade, socketsBefore + 1);
  }

 private:
  template <typename From, typename To>
  void hop() {
    CardGameHarness<From> first;
    CardGameHarness<To> next;
    first.connect();
    first.tick(50, 1);
    QCOMPARE(first.state().timerBetTime, 50);
    bool dropped = false;
    first.socket->dropped = [&dropped](const ScriptedGameSocket&) { dropped = true; };
    ScriptedGameSocket* left = first.socket;

    setCurrentRouteName(QStringLiteral("/dashboard"));  // no tick while the lobby is up
    next.connect();
    QCOMPARE(currentRouteName(), QString::fromLatin1(routeOf(To::kGame)));
    g_cardLines.clear();
    left->fire(QStringLiteral("broviktc"),
               QJsonArray{QStringLiteral(R"({"timerBetTime":49,"timerStatus":1,"games_no":41})")});
    next.tick(49, 1);

    QVERIFY2(dropped, "the game left keeps its socket");
    QCOMPARE(first.state().timerBetTime, 50);
    QCOMPARE(linesStartingWith(socketPrefix(From::kGame)), QStringList{});
    QCOMPARE(linesStartingWith(socketPrefix(To::kGame)).size(), 1);
    QCOMPARE(next.state().timerBetTime, 49);
  }
};

QTEST_MAIN(GameHopsTest)
#include "tst_game_hops.moc"
