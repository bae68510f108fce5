#include "support/card_game_harness.h"
#include "support/large_replies.h"

#include "app/game_teardown_wiring.h"
#include "core/network/network_api_services.h"
#include "core/network/reply_verdict.h"
#include "core/storage/unsettled_bets.h"
#include "core/utils/json_text.h"

#include <QtTest>

using namespace tamvi;
using namespace tamvi::test;
using cards::SpotMap;

namespace {

QStringList* captured = nullptr;
void capture(QtMsgType, const QMessageLogContext&, const QString& text) {
  if (captured) captured->append(text);
}

// A harness in the betting phase with the profile loaded from `wallet`.
template <typename Game>
struct Betting : CardGameHarness<Game> {
  using Base = CardGameHarness<Game>;
  explicit Betting(const QString& wallet = "1000", bool printing = true)
      : Base(typename Base::Options{.printing = printing}) {
    wireGameTeardown(this->container);
    this->walletText = wallet;
    loaded = this->loadProfile();
    this->connect();
    this->tick(40, 1);
    this->settle([this] { return !this->profile().state().isProfileLoading; });
    // The balance each time it changes from here on.
    this->profile().listen(
        nullptr, [this, last = this->profile().state().balance](const ProfileState& s) mutable {
          if (s.balance == last) return;
          last = s.balance;
          balances << s.balance;
        });
  }
  QString bet() const { return Base::path("bet"); }
  // The bet route: the server debits the wallet and answers `body`.
  void acceptBets(const QByteArray& body = R"({"success":true,"message":"ok"})", int delayMs = 0) {
    this->server.on("POST", bet())
        .respond([this, body](const RecordedRequest& r) {
          int stake = 0;
          for (const QJsonValue& line : r.json().toObject().value("bets").toArray()) {
            stake += line.toObject().value("amount").toInt();
          }
          this->walletText = QString::number(this->walletText.toInt() - stake);
          HttpTestServer::Reply reply;
          reply.body = body;
          return reply;
        })
        .delay(delayMs);
  }
  bool betEnded() {
    return this->settle([this] { return !this->bets().state().loading; }) &&
           this->settle([this] { return !this->profile().state().isProfileLoading; });
  }
  QString history() const { return Base::path("bet_history"); }
  // The bet history answers `rows`, newest first, a page of "limit" rows from "offset" as the
  // server does.
  void scriptHistory(const QJsonArray& rows) {
    this->server.on("GET", history()).respond([rows](const RecordedRequest& r) {
      const QVariantList page = rows.toVariantList().mid(r.query.queryItemValue("offset").toInt(),
                                                         r.query.queryItemValue("limit").toInt());
      HttpTestServer::Reply reply;
      reply.body = QJsonDocument(QJsonObject{{"success", true},
                                             {"message", "Bet history"},
                                             {"result_count", rows.size()},
                                             {"data", QJsonArray::fromVariantList(page)}})
                       .toJson();
      return reply;
    });
  }
  static QJsonObject ticketRow(const QString& id, int amount, int period = 42) {
    return {{"period_no", period},    {"amount", amount}, {"win_amount", 0},
            {"ticket_id", id},        {"win_number", 0},  {"drawtime", "10:02"},
            {"ticket_time", "10:00"}, {"status", 0}};
  }
  // Lets the history checks of a bet without an answer run, moving the clock on between them,
  // until the bet is settled.
  bool confirmEnded() {
    for (int i = 0; i < 12 && this->bets().state().loading; ++i) {
      const auto asked = this->server.requests(history()).size();
      (void)QTest::qWaitFor([&] { return this->server.requests(history()).size() > asked; }, 1000);
      QTest::qWait(60);
      if (!this->bets().state().loading) break;
      this->clock.advance(cards::CardBetNotifier::kCheckRetryMs);
    }
    return betEnded();
  }
  QJsonArray sentLines(int i = 0) {
    return this->server.requests(bet()).at(i).json().toObject().value("bets").toArray();
  }
  bool loaded = false;
  QList<double> balances;
};

QJsonObject line(int id, int amount) { return {{"game_id", id}, {"amount", amount}}; }

// The balance as the game shows it: the profile's, less what is staged and not yet sent.
template <typename H>
double shownBalance(H& h) {
  return h.profile().state().balance - h.state().pendingBet();
}

// A bet of 5 on JH without an answer, whose round's history holds only `row`, a row it may not
// take: after the second look it is not booked, its lines stay, and nothing prints.
template <typename H>
void settlesAsNotBooked(H& h, const QJsonObject& row) {
  h.makeNavigator();
  int printed = 0;
  h.bets().printReceipt = [&](const QJsonObject&, const QJsonArray&, QObject*) { ++printed; };
  h.server.on("POST", h.bet()).reply(503, "");
  h.scriptHistory({row});
  h.placeOn("JH");
  QVERIFY(h.settle([&] { return h.bets().state().confirming; }));
  QVERIFY(h.confirmEnded());
  QCOMPARE(h.server.requests(h.history()).size(), 2);
  QVERIFY(h.toaster.messages.contains(cards::CardBetNotifier::kNotBookedNotice));
  QCOMPARE(h.state().activeBets, (SpotMap{{"JH", 5}}));
  QCOMPARE(printed, 0);
}

}  // namespace

class CardBetsTest final : public QObject {
  Q_OBJECT

 private slots:
  // ---------------------------------------------------------------- board

  void walletBoundsTheBoard_data() {
    addGameColumn();
    QTest::addColumn<QString>("wallet");
    QTest::addColumn<bool>("placed");
    for (CardGame game : {CardGame::Ruror12, CardGame::QuorloJoker}) {
      gameRow(game, "exactly enough") << "15" << true;
      gameRow(game, "one short") << "14" << false;
      gameRow(game, "not a number") << "abc" << false;
    }
  }
  void walletBoundsTheBoard() {
    QFETCH(CardGame, game);
    QFETCH(QString, wallet);
    QFETCH(bool, placed);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h(wallet);
      QVERIFY(h.loaded);
      h.engine().addBet("COL_H");
      if (placed) {
        QCOMPARE(h.state().activeBets, (SpotMap{{"COL_H", 5}, {"JH", 5}, {"QH", 5}, {"KH", 5}}));
        QCOMPARE(h.state().cardLastChip, h.state().activeBets);
        QCOMPARE(h.state().totalBet(), 15);
      } else {
        QVERIFY(h.state().activeBets.isEmpty());
      }
    });
  }

  void rowChipsCountOnEachCard_data() { bothGames(); }
  void rowChipsCountOnEachCard() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h;
      h.engine().selectChip(1, 10);
      h.engine().addBet("ROW_J");
      QCOMPARE(h.state().activeBets,
               (SpotMap{{"ROW_J", 10}, {"JH", 10}, {"JS", 10}, {"JD", 10}, {"JC", 10}}));
      QCOMPARE(h.state().totalBet(), 40);
    });
  }

  // Ruror12 takes back each spot's top chip; QuorloJoker the value of the chip selected now.
  void removingAChip_data() {
    addGameColumn();
    QTest::addColumn<QStringList>("steps");  // "chip spot" places, "-chip spot" removes
    QTest::addColumn<SpotMap>("left");
    const CardGame r = CardGame::Ruror12;
    const CardGame q = CardGame::QuorloJoker;
    gameRow(r, "card then row") << QStringList{"5 JH", "10 ROW_J", "-5 ROW_J"}
                                << SpotMap{{"JH", 5}};
    gameRow(r, "row then card") << QStringList{"10 ROW_J", "2 JH", "-5 ROW_J"}
                                << SpotMap{{"JH", 10}};
    gameRow(r, "top chip whatever is selected")
        << QStringList{"5 JH", "10 JH", "-50 JH"} << SpotMap{{"JH", 5}};
    gameRow(q, "selected chip too large") << QStringList{"5 JH", "5 JH", "-50 JH"} << SpotMap{};
    gameRow(q, "group keeps its last chip")
        << QStringList{"10 ROW_Q", "-5 ROW_Q"}
        << SpotMap{{"ROW_Q", 5}, {"QH", 5}, {"QS", 5}, {"QD", 5}, {"QC", 5}};
    // A group spot without chips of its own still takes from the member cards that hold a
    // stake; it used to take nothing.
    gameRow(r, "group without chips of its own")
        << QStringList{"5 JH", "10 JH", "2 QS", "-50 COL_H"} << SpotMap{{"JH", 5}, {"QS", 2}};
    gameRow(r, "group without chips of its own, card at zero")
        << QStringList{"10 JH", "-5 COL_H"} << SpotMap{};
    gameRow(q, "group without chips of its own")
        << QStringList{"10 JH", "2 QS", "-5 COL_H"} << SpotMap{{"JH", 5}, {"QS", 2}};
    gameRow(q, "group without chips of its own, card at zero")
        << QStringList{"5 JH", "-10 COL_H"} << SpotMap{};
  }
  void removingAChip() {
    QFETCH(CardGame, game);
    QFETCH(QStringList, steps);
    QFETCH(SpotMap, left);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h;
      for (const QString& step : steps) {
        const int chip = step.section(' ', 0, 0).toInt();
        const QString spot = step.section(' ', 1);
        h.engine().selectChip(0, std::abs(chip));
        if (chip > 0) {
          h.engine().addBet(spot);
        } else {
          h.engine().removeBet(spot);
        }
      }
      QCOMPARE(h.state().activeBets, left);
      QCOMPARE(h.state().cardLastChip.keys(), left.keys());
      if (left.contains("QH")) QCOMPARE(h.state().cardLastChip.value("QH"), 10);
      // What leaves the board is back on the shown balance; the wallet is not asked.
      QCOMPARE(shownBalance(h), 1000.0 - cards::cardTotal(left));
    });
  }

  void doubleUpIsBoundByTheWallet_data() { bothGames(); }
  void doubleUpIsBoundByTheWallet() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h;
      h.engine().addBet("JH");
      h.engine().addBet("JH");
      h.engine().doubleUpBets();
      QCOMPARE(h.state().activeBets, (SpotMap{{"JH", 20}}));
      if (h.isRuror12()) QCOMPARE(h.state().cardChipStack.value("JH"), (QList<int>{10, 10}));
      Betting<decltype(g)> poor("15");
      poor.engine().addBet("JH");
      poor.engine().selectChip(0, 10);
      poor.engine().addBet("JS");
      poor.engine().doubleUpBets();  // 30 > 15
      QCOMPARE(poor.state().totalBet(), 15);
    });
  }

  void repeatReplacesTheBoardOncePerRound_data() { bothGames(); }
  void repeatReplacesTheBoardOncePerRound() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h;
      h.engine().addBet("QS");
      h.tick(10, 1);  // printing mode: the lock keeps the copy and drops the board
      h.tick(3, 2);
      h.tick(40, 1);
      h.engine().addBet("KD");
      h.engine().repeatBets();
      QCOMPARE(h.state().activeBets, (SpotMap{{"QS", 5}}));
      QVERIFY(!h.state().canRepeatBet);
      h.engine().clearBets();
      h.engine().repeatBets();
      QVERIFY(h.state().activeBets.isEmpty());
    });
  }

  void emptyOrLockedBoardChangesNothing_data() { bothGames(); }
  void emptyOrLockedBoardChangesNothing() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h;
      const auto before = h.state();
      h.engine().clearBets();
      h.engine().placeBetsManual();
      QCOMPARE(h.state(), before);
      h.tick(10, 1);
      h.engine().addBet("JH");
      h.engine().selectChip(0, 50);
      QVERIFY(h.state().activeBets.isEmpty());
      QCOMPARE(h.state().selectedValue, 5);
      QTest::qWait(50);
      QVERIFY(h.server.requests(h.bet()).isEmpty());
    });
  }

  // ---------------------------------------------------------------- submission

  void requestCarriesCardLinesInGameIdOrder_data() { bothGames(); }
  void requestCarriesCardLinesInGameIdOrder() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h;
      h.acceptBets();
      h.engine().selectChip(0, 10);
      h.engine().addBet("KC");
      h.engine().addBet("ROW_Q");
      h.engine().selectChip(0, 5);
      h.placeOn("JH");
      QVERIFY(h.settle([&] { return h.server.requests(h.bet()).size() == 1; }));
      QCOMPARE(h.sentLines(), (QJsonArray{line(1, 5), line(5, 10), line(6, 10), line(7, 10),
                                          line(8, 10), line(12, 10)}));
      // The keys go out in the order the server documents, not sorted.
      QCOMPARE(h.server.requests(h.bet()).first().body,
               QByteArray(R"({"user_id":"101","bets":[{"game_id":1,"amount":5},)"
                          R"({"game_id":5,"amount":10},{"game_id":6,"amount":10},)"
                          R"({"game_id":7,"amount":10},{"game_id":8,"amount":10},)"
                          R"({"game_id":12,"amount":10}],"ticket_time":"2026-01-01 10:00",)"
                          R"("drawtime":"2026-01-01 10:00","isprinter":true})"));
    });
  }

  void requestIsLogged_data() { bothGames(); }
  void requestIsLogged() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h;
      h.acceptBets();
      h.engine().addBet("COL_C");
      QStringList log;
      captured = &log;
      QtMessageHandler previous = qInstallMessageHandler(capture);
      h.engine().placeBetsManual();
      qInstallMessageHandler(previous);
      captured = nullptr;
      if (h.isRuror12()) {
        QVERIFY(!log.filter("Sending Ruror12 Bet Request -> User: 101, Request JSON: {").isEmpty());
      } else {
        const qsizetype head = log.indexOf("--- QUORLO JOKER BET API REQUEST ---");
        QVERIFY(head >= 0);
        QCOMPARE(log.at(head + 1), QString("User: 101, Time: 2026-01-01 10:00"));
        QCOMPARE(log.mid(head + 2, 3),
                 (QStringList{"Entry -> ID: 4 (JC), Amount: 5", "Entry -> ID: 8 (QC), Amount: 5",
                              "Entry -> ID: 12 (KC), Amount: 5"}));
        QVERIFY(log.at(head + 5).startsWith("FULL JSON: {"));
        QCOMPARE(log.at(head + 6), QString(39, '-'));
      }
      QVERIFY(h.betEnded());
    });
  }

  // The stake leaves the shown balance when the bet is sent (it used to count nowhere while the
  // request was on its way), once, and the server's figure follows.
  void twoQuickPressesSendOneRequestAndTheBalanceDropsOnce_data() { bothGames(); }
  void twoQuickPressesSendOneRequestAndTheBalanceDropsOnce() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h;
      h.acceptBets(R"({"success":true})", 150);
      h.placeOn("JH");
      h.engine().placeBetsManual();
      QCOMPARE(h.bets().state().errorMessage,
               std::optional<QString>(cards::CardBetNotifier::kBusyNotice));
      QVERIFY(h.toaster.messages.contains(cards::CardBetNotifier::kBusyNotice));
      // In flight: marked as sent, so no longer pending, and taken off the balance.
      QVERIFY(h.state().isBetTriggered);
      QCOMPARE(h.profile().state().balance, 995.0);
      QCOMPARE(h.engine().inFlightAmount(), std::optional<int>(5));
      QVERIFY(h.betEnded());
      QCOMPARE(h.server.requests(h.bet()).size(), 1);
      QCOMPARE(h.balances, QList<double>{995});
      QCOMPARE(h.profile().state().balance, 995.0);
      QVERIFY(h.state().activeBets.isEmpty());
      QCOMPARE(h.engine().inFlightAmount(), std::nullopt);
    });
  }

  void acceptanceClearsOnlyWhatWasSent_data() { bothGames(); }
  void acceptanceClearsOnlyWhatWasSent() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h;
      h.acceptBets(R"({"success":true})", 150);
      h.placeOn("JH");
      QVERIFY(h.state().isBetTriggered);
      // Staged while the request is on its way.
      h.engine().addBet("JH");
      h.engine().addBet("KC");
      QVERIFY(!h.state().isBetTriggered);
      QVERIFY(h.betEnded());
      QCOMPARE(h.sentLines(), (QJsonArray{line(1, 5)}));
      QCOMPARE(h.state().activeBets, (SpotMap{{"JH", 5}, {"KC", 5}}));
      if (h.isRuror12()) QCOMPARE(h.state().cardChipStack.value("JH"), QList<int>{5});
    });
  }

  void acceptanceInNonPrintingModeKeepsTheBoard_data() { bothGames(); }
  void acceptanceInNonPrintingModeKeepsTheBoard() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h("1000", false);
      h.acceptBets(R"({"success":true,"message":"Bet placed"})");
      int popups = 0;
      h.bets().showBetSuccess = [&popups] { ++popups; };
      h.engine().addBet("QC");
      h.tick(10, 1);
      QVERIFY(h.betEnded());
      QCOMPARE(h.state().activeBets, (SpotMap{{"QC", 5}}));
      QVERIFY(h.state().isBetTriggered);
      QCOMPARE(popups, 1);
      QVERIFY(h.spoken().contains("Bet successfully"));
      QCOMPARE(h.bets().state().successMessage, std::optional<QString>("Bet placed"));
      QCOMPARE(h.profile().state().balance, 995.0);
    });
  }

  void whatCountsAsAccepted_data() {
    addGameColumn();
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("error");
    for (CardGame game : {CardGame::Ruror12, CardGame::QuorloJoker}) {
      gameRow(game, "success true") << QByteArray(R"({"success":true})") << true << "";
      gameRow(game, "status 200") << QByteArray(R"({"status":200})") << true << "";
      gameRow(game, "message not text")
          << QByteArray(R"({"success":true,"message":7})") << true << "";
      gameRow(game, "ticket id with letters")
          << QByteArray(R"({"success":true,"data":{"ticket_id":"QJ00000001"}})") << true << "";
      gameRow(game, "refused") << QByteArray(R"({"success":false,"message":"Low balance"})")
                               << false << "Low balance";
      gameRow(game, "refused by status")
          << QByteArray(R"({"status":400,"message":404})") << false << "404";
    }
  }
  void whatCountsAsAccepted() {
    QFETCH(CardGame, game);
    QFETCH(QByteArray, reply);
    QFETCH(bool, accepted);
    QFETCH(QString, error);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h;
      h.server.on("POST", h.bet()).reply(200, reply);
      h.placeOn("JD");
      QVERIFY(h.betEnded());
      if (accepted) {
        QVERIFY(h.state().activeBets.isEmpty());
        QVERIFY(h.spoken().contains("Bet successfully"));
      } else {
        // Not placed: the board stays, counts as unsent again, the retailer is told, and the
        // balance is the server's again.
        QCOMPARE(h.state().activeBets, (SpotMap{{"JD", 5}}));
        QVERIFY(!h.state().isBetTriggered);
        QCOMPARE(h.bets().state().errorMessage, std::optional<QString>(error));
        QVERIFY(h.toaster.messages.contains("Bet not placed: " + error));
        QCOMPARE(h.profile().state().balance, 1000.0);
      }
    });
  }

  // A refusal or failure at the lock used to leave the board marked as sent, and then left the
  // refused stakes on the locked board and off the shown balance for the rest of the round, so
  // that a bet that never happened looked placed and lost.
  void refusalAtTheLockTakesTheLinesOffTheBoard_data() {
    addGameColumn();
    QTest::addColumn<QString>("how");
    for (CardGame game : {CardGame::Ruror12, CardGame::QuorloJoker}) {
      gameRow(game, "refused") << "refused";
      gameRow(game, "server error") << "500";
    }
  }
  void refusalAtTheLockTakesTheLinesOffTheBoard() {
    QFETCH(CardGame, game);
    QFETCH(QString, how);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h("1000", false);
      if (how == "refused") {
        h.server.on("POST", h.bet()).reply(200, R"({"success":false,"message":"Round closed"})");
      } else {
        h.server.on("POST", h.bet()).reply(500, R"({"message":"boom"})");
        h.scriptHistory({});
      }
      h.engine().addBet("KH");
      h.tick(10, 1);
      QCOMPARE(h.profile().state().balance, 995.0);  // on its way
      QCOMPARE(shownBalance(h), 995.0);
      QVERIFY(h.confirmEnded());
      QVERIFY(h.state().activeBets.isEmpty());
      QVERIFY(!h.state().isBetTriggered);
      QCOMPARE(h.state().previousBets, (SpotMap{{"KH", 5}}));
      QCOMPARE(h.profile().state().balance, 1000.0);
      QCOMPARE(shownBalance(h), 1000.0);
      QVERIFY(h.toaster.messages.contains(cards::CardBetNotifier::kNotPlacedNotice));
      QVERIFY(h.toaster.messages.contains(how == "refused"
                                              ? QString("Bet not placed: Round closed")
                                              : QString(cards::CardBetNotifier::kNotBookedNotice)));
      h.tick(9, 1);
      QTest::qWait(50);
      QCOMPARE(h.server.requests(h.bet()).size(), 1);  // not sent again
      // The next round offers them again.
      h.tick(3, 2);
      h.tick(40, 1);
      h.engine().repeatBets();
      QCOMPARE(h.state().activeBets, (SpotMap{{"KH", 5}}));
    });
  }

  // Refused before the lock, the lines stay on the board as unsent: BET or the lock sends them.
  void refusalBeforeTheLockLeavesTheBoardUnsent_data() { bothGames(); }
  void refusalBeforeTheLockLeavesTheBoardUnsent() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h("1000", false);
      h.server.on("POST", h.bet()).reply(200, R"({"success":false,"message":"Try again"})");
      h.placeOn("KH");
      QVERIFY(h.betEnded());
      QCOMPARE(h.state().activeBets, (SpotMap{{"KH", 5}}));
      QVERIFY(!h.state().isBetTriggered);
      QCOMPARE(shownBalance(h), 995.0);  // the wallet less the staged stake
      QVERIFY(!h.toaster.messages.contains(cards::CardBetNotifier::kNotPlacedNotice));
    });
  }

  // The accepted bet used to be cleared (or kept) by the AC switch as it stood when the reply
  // came: a ticket-mode bet was then sent again at the lock.
  void acceptedBetFollowsTheModeItWasSentIn_data() {
    addGameColumn();
    QTest::addColumn<bool>("sentPrinting");
    for (CardGame game : {CardGame::Ruror12, CardGame::QuorloJoker}) {
      gameRow(game, "ticket mode, then AC off") << true;
      gameRow(game, "no ticket, then AC on") << false;
    }
  }
  void acceptedBetFollowsTheModeItWasSentIn() {
    QFETCH(CardGame, game);
    QFETCH(bool, sentPrinting);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h("1000", sentPrinting);
      h.makeNavigator();
      int tickets = 0;
      h.bets().printReceipt = [&tickets](const QJsonObject&, const QJsonArray&, QObject*) {
        ++tickets;
      };
      h.acceptBets(R"({"success":true})", 150);
      h.engine().addBet("JH");
      if (sentPrinting) {
        h.engine().placeBetsManual();
      } else {
        h.tick(10, 1);
      }
      h.settings().setAutoClaim(!sentPrinting);
      QVERIFY(h.betEnded());
      QCOMPARE(tickets, sentPrinting ? 1 : 0);
      QCOMPARE(h.state().activeBets.isEmpty(), sentPrinting);
      h.tick(10, 1);
      h.tick(9, 1);
      QTest::qWait(50);
      QCOMPARE(h.server.requests(h.bet()).size(), 1);
    });
  }

  void refusalNamingTheSessionRaisesTheSessionError_data() {
    addGameColumn();
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("sessionError");
    const CardGame q = CardGame::QuorloJoker;
    gameRow(q, "Session") << QByteArray(R"({"success":false,"message":"Session expired"})")
                          << "Session Expired: Session expired";
    gameRow(q, "UNAUTHORIZED") << QByteArray(R"({"success":false,"message":"UNAUTHORIZED"})")
                               << "Session Expired: UNAUTHORIZED";
    gameRow(q, "blocked account") << QByteArray(R"({"success":false,"message":"Account blocked"})")
                                  << "";
    gameRow(q, "no message") << QByteArray(R"({"success":false,"message":null})") << "";
    gameRow(CardGame::Ruror12, "Session")
        << QByteArray(R"({"success":false,"message":"Session expired"})") << "";
  }
  void refusalNamingTheSessionRaisesTheSessionError() {
    QFETCH(CardGame, game);
    QFETCH(QByteArray, reply);
    QFETCH(QString, sessionError);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h;
      h.server.on("POST", h.bet()).reply(200, reply);
      h.placeOn("JD");
      QVERIFY(h.betEnded());
      QVERIFY(h.settle([&] { return h.server.requests("/api/profile/101").size() >= 2; }));
      QTest::qWait(50);
      QCOMPARE(h.profile().state().sessionError.value_or(QString()), sessionError);
    });
  }

  // A bet without a readable answer used to count as not placed: BET came back with the board
  // unchanged, the booked ticket never printed and a second press booked the board again. So did
  // a booked bet answered with its values as text ("success":"true", "status":"200").
  void unknownOutcomeIsSettledFromTheBetHistory_data() {
    addGameColumn();
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("booked");
    for (CardGame game : {CardGame::Ruror12, CardGame::QuorloJoker}) {
      for (const char* how :
           {"time-out", "dropped", "killed while holding", "500", "503", "empty body", "not JSON",
            "not an object", "values as text", "success 1", "status as text",
            "neither success nor status", "false with status 200", "true with status 400",
            "past the size limit", "nested past the bound", "success 1 with status 400"}) {
        gameRow(game, QStringLiteral("%1, booked").arg(how)) << how << true;
        gameRow(game, QStringLiteral("%1, not booked").arg(how)) << how << false;
      }
      // A clear yes that is no answer of the server's own: its ticket id is no id, or it came
      // from wherever a redirect pointed.
      for (const char* how : {"ticket id negative", "ticket id in exponent form", "ticket id empty",
                              "ticket id padded", "ticket id ending in a newline",
                              "ticket id with a tab inside", "redirected"}) {
        gameRow(game, QStringLiteral("%1, booked").arg(how)) << how << true;
        gameRow(game, QStringLiteral("%1, not booked").arg(how)) << how << false;
      }
    }
  }
  void unknownOutcomeIsSettledFromTheBetHistory() {
    QFETCH(CardGame, game);
    QFETCH(QString, how);
    QFETCH(bool, booked);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h;
      h.makeNavigator();
      QList<QJsonObject> tickets;
      QList<QJsonArray> printedLines;
      h.bets().printReceipt = [&](const QJsonObject& t, const QJsonArray& l, QObject*) {
        tickets << t;
        printedLines << l;
      };
      // An earlier ticket of the same round and amount, which this terminal holds.
      h.acceptBets(R"({"success":true,"data":{"ticket_id":"T1","period_no":42}})");
      h.placeOn("QD");
      QVERIFY(h.betEnded());
      QCOMPARE(tickets.size(), 1);
      const double before = h.profile().state().balance;  // 995, the server's wallet

      auto& route = h.server.on("POST", h.bet());
      if (how == "time-out" || how == "killed while holding") route.hold();
      if (how == "dropped") route.drop();
      if (how == "500") route.reply(500, R"({"message":"boom"})");
      if (how == "503") route.reply(503, "");
      if (how == "empty body") route.reply(200, "");
      if (how == "not JSON") route.reply(200, R"({"success":true,"data":{"ticket_id":)");
      if (how == "not an object") route.reply(200, "[1]");
      // Replies that read but say neither a clear yes nor a clear no.
      if (how == "values as text") {
        route.reply(
            200, R"({"success":"true","status":"200","data":{"ticket_id":"T2","period_no":"42"}})");
      }
      if (how == "success 1") route.reply(200, R"({"success":1,"message":null})");
      if (how == "status as text") route.reply(200, R"({"status":"200","message":404})");
      if (how == "neither success nor status") route.reply(200, R"({"message":"Bet placed"})");
      // The two keys disagree.
      if (how == "false with status 200") {
        route.reply(200, R"({"success":false,"status":200,"data":{"ticket_id":"T2"}})");
      }
      if (how == "true with status 400") route.reply(200, R"({"success":true,"status":400})");
      if (how == "success 1 with status 400") route.reply(200, R"({"success":1,"status":400})");
      // A yes whose ticket id is no id: "Ticket_-5.pdf" or "Ticket_1000.pdf" used to print.
      if (how == "ticket id negative") {
        route.reply(200, R"({"success":true,"data":{"ticket_id":-5,"period_no":42}})");
      }
      if (how == "ticket id in exponent form") {
        route.reply(200, R"({"success":true,"data":{"ticket_id":1e3,"period_no":42}})");
      }
      // Text that is no id: "Ticket_.pdf" or "Ticket_ 12 .pdf" used to print.
      if (how == "ticket id empty") {
        route.reply(200, R"({"success":true,"data":{"ticket_id":"","period_no":42}})");
      }
      if (how == "ticket id padded") {
        route.reply(200, R"({"success":true,"data":{"ticket_id":" 12 ","period_no":42}})");
      }
      if (how == "ticket id ending in a newline") {
        route.reply(200, R"({"success":true,"data":{"ticket_id":"12\n","period_no":42}})");
      }
      if (how == "ticket id with a tab inside") {
        route.reply(200, R"({"success":true,"data":{"ticket_id":"T\t2","period_no":42}})");
      }
      // Sent on to another host, whose made-up booking used to print as the ticket.
      // Qt sent a POST on as a GET.
      HttpTestServer elsewhere;
      for (const char* method : {"POST", "GET"}) {
        elsewhere.on(method, h.bet())
            .reply(200, R"({"success":true,"data":{"ticket_id":"FAKE9","period_no":42}})");
      }
      if (how == "redirected") {
        route.reply(302, "").header("Location", elsewhere.url(h.bet()).toLatin1());
      }
      // A clear yes, but in a body no reply may be: it is not read.
      const QByteArray yes = R"("success":true,"data":{"ticket_id":"T2","period_no":42})";
      if (how == "past the size limit") {
        route.reply(200, paddedJson(yes, NetworkApiServices::maxReplyBytesFromEnvironment() + 1));
      }
      if (how == "nested past the bound") {
        route.reply(200, nestedJson(yes, NetworkApiServices::kMaxReplyDepth + 1));
      }
      if (booked) h.walletText = QString::number(h.walletText.toInt() - 5);
      QJsonArray rows{h.ticketRow("T1", 5)};
      if (booked) rows.prepend(h.ticketRow("T2", 5));
      h.scriptHistory(rows);
      h.placeOn("JH");
      QCOMPARE(h.profile().state().balance, before - 5);
      QVERIFY(h.settle([&] { return h.server.requests(h.bet()).size() == 2; }));
      if (how == "time-out") h.clock.advance(NetworkApiServices::kReceiveTimeoutMs + 1);
      if (how == "killed while holding") h.server.dropConnections();
      QVERIFY(h.settle([&] { return h.bets().state().confirming; }));
      // Not a refusal: the lines stay in flight, nothing else leaves, the stake stays off.
      QVERIFY(h.toaster.messages.contains(cards::CardBetNotifier::kNotConfirmedNotice));
      QVERIFY(h.bets().state().loading);
      QVERIFY(h.state().isBetTriggered);
      QCOMPARE(h.state().activeBets, (SpotMap{{"JH", 5}}));
      QCOMPARE(h.container.read(unsettledBetStoreProvider).bets(h.bets().rules().storeKey).size(),
               1);
      h.engine().placeBetsManual();
      QCOMPARE(h.profile().state().balance, before - 5);

      QVERIFY(h.confirmEnded());
      QCOMPARE(h.server.requests(h.bet()).size(), 2);
      QVERIFY(elsewhere.requests().isEmpty());
      QVERIFY(
          h.container.read(unsettledBetStoreProvider).bets(h.bets().rules().storeKey).isEmpty());
      QCOMPARE(h.profile().state().balance, before - (booked ? 5 : 0));
      QVERIFY(!h.profile().state().isProfileLoading);
      if (booked) {
        // Found beyond the ticket already held, at the first answer: it leaves the board and
        // prints once, from its history row.
        QCOMPARE(h.server.requests(h.history()).size(), 1);
        QVERIFY(h.toaster.messages.contains(cards::CardBetNotifier::kConfirmedNotice));
        QVERIFY(h.state().activeBets.isEmpty());
        QCOMPARE(tickets.size(), 2);
        QCOMPARE(tickets.at(1).value("ticket_id"), QJsonValue("T2"));
        QCOMPARE(tickets.at(1).value("period_no"), QJsonValue(42));
        QCOMPARE(printedLines.at(1), (QJsonArray{line(1, 5)}));
        QVERIFY(!h.balances.contains(before - 10));
      } else {
        // Twice not found: only then may the lines leave again.
        QCOMPARE(h.server.requests(h.history()).size(), 2);
        QVERIFY(h.toaster.messages.contains(cards::CardBetNotifier::kNotBookedNotice));
        QCOMPARE(h.state().activeBets, (SpotMap{{"JH", 5}}));
        QVERIFY(!h.state().isBetTriggered);
        QCOMPARE(tickets.size(), 1);
        h.acceptBets();
        h.engine().placeBetsManual();
        QVERIFY(h.betEnded());
        QCOMPARE(h.server.requests(h.bet()).size(), 3);
      }
    });
  }

  // The history is asked about the bet's own round, and a history that does not answer is asked
  // again later, as long as it takes; nothing leaves meanwhile.
  void historyWithoutAnswerIsAskedAgain_data() { bothGames(); }
  void historyWithoutAnswerIsAskedAgain() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h;
      h.server.on("POST", h.bet()).drop();
      h.server.on("GET", h.history()).reply(500, "{}");
      h.placeOn("KS");
      QVERIFY(h.settle([&] { return h.server.requests(h.history()).size() == 1; }));
      const QUrlQuery query = h.server.requests(h.history()).first().query;
      QCOMPARE(query.queryItemValue("user_id"), QString("101"));
      QCOMPARE(query.queryItemValue("from_date"), QString("2025-12-31"));
      QCOMPARE(query.queryItemValue("to_date"), QString("2026-01-02"));
      for (int wait : {3000, 6000, 12000}) {
        QTest::qWait(60);
        h.clock.advance(wait - 1);
        QTest::qWait(60);
        QCOMPARE(h.server.requests(h.history()).size(), wait == 3000 ? 1 : wait == 6000 ? 2 : 3);
        h.clock.advance(1);
        QVERIFY(h.settle([&] {
          return h.server.requests(h.history()).size() == (wait == 3000 ? 2 : wait == 6000 ? 3 : 4);
        }));
      }
      QVERIFY(h.bets().state().loading);
      QCOMPARE(h.state().activeBets, (SpotMap{{"KS", 5}}));
      QVERIFY(h.state().isBetTriggered);
      // Another round's ticket of the same amount is not this bet.
      h.scriptHistory({h.ticketRow("X9", 5, 41)});
      QVERIFY(h.confirmEnded());
      QVERIFY(h.toaster.messages.contains(cards::CardBetNotifier::kNotBookedNotice));
      QCOMPARE(h.state().activeBets, (SpotMap{{"KS", 5}}));
      QVERIFY(!h.state().isBetTriggered);
    });
  }

  // Another bet of the retailer in the bet's round, of another amount (sold by a second terminal,
  // say), is not the bet: taking its row would print a ticket the bet never bought and leave the
  // bet's own lines free to book again.
  void settlementTakesOnlyARowOfTheBetsAmount_data() {
    addGameColumn();
    QTest::addColumn<bool>("booked");
    for (CardGame game : {CardGame::Ruror12, CardGame::QuorloJoker}) {
      gameRow(game, "booked") << true;
      gameRow(game, "not booked") << false;
    }
  }
  void settlementTakesOnlyARowOfTheBetsAmount() {
    QFETCH(CardGame, game);
    QFETCH(bool, booked);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h;
      h.makeNavigator();
      QStringList printed;
      h.bets().printReceipt = [&](const QJsonObject& t, const QJsonArray&, QObject*) {
        printed << t.value("ticket_id").toString();
      };
      h.server.on("POST", h.bet()).reply(503, "");
      // Newest first: the other bet was sold after this one.
      QJsonArray rows{h.ticketRow("OTHER", 10)};
      if (booked) rows.append(h.ticketRow("MINE", 5));
      h.scriptHistory(rows);
      h.placeOn("JH");
      QVERIFY(h.settle([&] { return h.bets().state().confirming; }));
      QVERIFY(h.confirmEnded());
      QCOMPARE(printed, booked ? QStringList{"MINE"} : QStringList{});
      QCOMPARE(h.server.requests(h.history()).size(), booked ? 1 : 2);
      QCOMPARE(h.state().activeBets.isEmpty(), booked);
      QVERIFY(h.toaster.messages.contains(booked ? cards::CardBetNotifier::kConfirmedNotice
                                                 : cards::CardBetNotifier::kNotBookedNotice));
    });
  }

  // A history row of the bet's round and amount whose ticket id is no id names no ticket this
  // terminal could print or claim: it used to confirm the bet and print under that name.
  void settlementTakesNoRowWhoseTicketIdIsNoId_data() {
    addGameColumn();
    QTest::addColumn<QJsonValue>("id");
    for (CardGame game : {CardGame::Ruror12, CardGame::QuorloJoker}) {
      gameRow(game, "empty") << QJsonValue("");
      gameRow(game, "padded") << QJsonValue(" T2 ");
      gameRow(game, "a tab inside") << QJsonValue("T\t2");
    }
  }
  void settlementTakesNoRowWhoseTicketIdIsNoId() {
    QFETCH(CardGame, game);
    QFETCH(QJsonValue, id);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h;
      QJsonObject row = h.ticketRow("", 5);
      row.insert("ticket_id", id);
      settlesAsNotBooked(h, row);
    });
  }

  // A full page of the history before the bet's ticket: a page of twenty equal tickets this
  // terminal printed, or a page of another terminal's tickets of another amount sold after it.
  // Each page is looked through on its own, for a ticket of the bet's round and amount beyond
  // those held; the next page is read while none is found.
  void settlementReadsPastAFullPage_data() {
    addGameColumn();
    QTest::addColumn<int>("printedBefore");
    QTest::addColumn<int>("othersAfter");
    QTest::addColumn<QList<int>>("offsets");
    for (CardGame game : {CardGame::Ruror12, CardGame::QuorloJoker}) {
      gameRow(game, "twenty printed before, its own newest") << 20 << 0 << QList<int>{0};
      gameRow(game, "a page of others after it") << 0 << 20 << QList<int>{0, 20};
      gameRow(game, "twenty printed before, a page of others after")
          << 20 << 20 << QList<int>{0, 20};
    }
  }
  void settlementReadsPastAFullPage() {
    QFETCH(CardGame, game);
    QFETCH(int, printedBefore);
    QFETCH(int, othersAfter);
    QFETCH(QList<int>, offsets);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h;
      h.makeNavigator();
      QStringList printed;
      h.bets().printReceipt = [&](const QJsonObject& t, const QJsonArray&, QObject*) {
        printed << jsonText(t.value("ticket_id")).value_or(QString());
      };
      QJsonArray rows;  // newest first
      QStringList tickets;
      for (int i = 1; i <= printedBefore; ++i) {
        const QString id = QStringLiteral("T%1").arg(i);
        h.acceptBets(
            QJsonDocument(QJsonObject{{"success", true},
                                      {"data", QJsonObject{{"ticket_id", id}, {"period_no", 42}}}})
                .toJson(QJsonDocument::Compact));
        h.placeOn("QD");
        QVERIFY(h.betEnded());
        rows.prepend(h.ticketRow(id, 5));
        tickets << id;
      }
      QCOMPARE(printed, tickets);
      // Its values as text: no clear answer.
      h.acceptBets(R"({"success":"true","status":"200","data":{"ticket_id":"MINE"}})");
      rows.prepend(h.ticketRow("MINE", 5));
      for (int i = 1; i <= othersAfter; ++i)
        rows.prepend(h.ticketRow(QStringLiteral("OTHER%1").arg(i), 10));
      h.scriptHistory(rows);
      h.placeOn("JH");
      QVERIFY(h.settle([&] { return h.bets().state().confirming; }));
      QVERIFY(h.confirmEnded());
      QList<int> asked;
      for (const RecordedRequest& r : h.server.requests(h.history()))
        asked << r.query.queryItemValue("offset").toInt();
      QCOMPARE(asked, offsets);
      QVERIFY(h.toaster.messages.contains(cards::CardBetNotifier::kConfirmedNotice));
      QCOMPARE(printed, tickets << "MINE");
      QVERIFY(h.state().activeBets.isEmpty());
    });
  }

  // After a restart in the same round this run knows none of the tickets the last run sold, but
  // it printed them: such a ticket is an earlier bet's. Taking it confirmed a bet the server never
  // booked, and printed nothing for it.
  void settlementTakesNoTicketTheLastRunPrinted_data() { bothGames(); }
  void settlementTakesNoTicketTheLastRunPrinted() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h;
      h.container.read(unsettledBetStoreProvider).markPrinted("T1");
      settlesAsNotBooked(h, h.ticketRow("T1", 5));
    });
  }

  // A ticket this terminal printed before it could drop the bet's record (it stopped in
  // between) is found again when the record is settled: the settlement confirms the bet and
  // prints nothing a second time.
  void settlementPrintsNoTicketAlreadyPrinted_data() { bothGames(); }
  void settlementPrintsNoTicketAlreadyPrinted() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h;
      h.makeNavigator();
      int printed = 0;
      h.bets().printReceipt = [&](const QJsonObject&, const QJsonArray&, QObject*) { ++printed; };
      UnsettledBetStore& store = h.container.read(unsettledBetStoreProvider);
      UnsettledBet left;
      left.id = "left-by-the-last-run";
      left.game = h.bets().rules().storeKey;
      left.userId = "101";
      left.round = "42";
      left.lines = QJsonArray{line(11, 10)};
      left.amount = 10;
      left.isPrinter = true;
      left.sentAt = h.clock.now();
      QVERIFY(!store.keep(left));
      store.markPrinted("T7");
      h.scriptHistory({h.ticketRow("T7", 10)});
      h.bets().settleStored();
      QVERIFY(h.confirmEnded());
      QVERIFY(store.bets(left.game).isEmpty());
      QVERIFY(h.toaster.messages.contains(cards::CardBetNotifier::kConfirmedNotice));
      QCOMPARE(printed, 0);
    });
  }

  // A ticket id written as a bare number past 2^63 used to be read through a double: the ticket
  // of 9223372036854775809 printed 9223372036854776000 and could never be claimed.
  void aTicketIdPastADoubleKeepsEveryDigit_data() {
    addGameColumn();
    QTest::addColumn<QString>("id");
    for (CardGame game : {CardGame::Ruror12, CardGame::QuorloJoker}) {
      gameRow(game, "past 2^53") << "9007199254740993";
      gameRow(game, "past 2^63") << "9223372036854775809";
      gameRow(game, "past 2^64") << "36893488147419103233";
    }
  }
  void aTicketIdPastADoubleKeepsEveryDigit() {
    QFETCH(CardGame, game);
    QFETCH(QString, id);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h;
      h.makeNavigator();
      QList<QJsonObject> tickets;
      h.bets().printReceipt = [&](const QJsonObject& t, const QJsonArray&, QObject*) {
        tickets << t;
      };
      h.acceptBets(R"({"success":true,"data":{"ticket_id":)" + id.toLatin1() +
                   R"(,"period_no":42}})");
      h.placeOn("JH");
      QVERIFY(h.betEnded());
      QCOMPARE(tickets.size(), 1);
      QCOMPARE(jsonText(tickets.first().value("ticket_id")), std::optional<QString>(id));
      h.server.on("POST", h.path("check-ticket"))
          .reply(200, R"({"success":true,"data":{"ticket_id":)" + id.toLatin1() + "}}");
      std::optional<QJsonObject> answer;
      h.bets().checkTicketApi(id, [&](const QJsonObject& a) { answer = a; });
      QVERIFY(h.settle([&] { return answer.has_value(); }));
      QCOMPARE(jsonText(answer->value("data").toObject().value("ticket_id")),
               std::optional<QString>(id));
    });
  }

  // A bet left unsettled when the terminal stopped (or the server error sent the retailer to the
  // login screen) is settled at the next visit of the game or after the next login, from the
  // storage the last run left, and its ticket prints once; a second terminal of the retailer,
  // which holds no record of it, prints nothing.
  void unsettledBetOutlivesARestart_data() {
    addGameColumn();
    QTest::addColumn<QString>("when");
    QTest::addColumn<bool>("stoppedInFlight");
    for (CardGame game : {CardGame::Ruror12, CardGame::QuorloJoker}) {
      gameRow(game, "reply lost, next visit") << "visit" << false;
      gameRow(game, "reply lost, next login") << "login" << false;
      gameRow(game, "stopped in flight, next login") << "login" << true;
    }
  }
  void unsettledBetOutlivesARestart() {
    QFETCH(CardGame, game);
    QFETCH(QString, when);
    QFETCH(bool, stoppedInFlight);
    onGame(game, [&](auto g) {
      using G = decltype(g);
      QTemporaryDir kept;
      const QString storeFile = "/preferences.ini";
      {
        Betting<G> h;
        if (stoppedInFlight) {
          h.server.on("POST", h.bet()).hold();
        } else {
          h.server.on("POST", h.bet()).reply(200, "");
        }
        h.server.on("GET", h.history()).reply(500, "{}");
        h.engine().selectChip(0, 10);
        h.placeOn("KD");
        if (stoppedInFlight) {
          QVERIFY(h.settle([&] { return h.server.requests(h.bet()).size() == 1; }));
        } else {
          QVERIFY(h.settle([&] { return h.server.requests(h.history()).size() == 1; }));
          QVERIFY(h.bets().state().confirming);
        }
        h.container.disposeAll();
        QVERIFY(QFile::copy(h.dataDir.path() + storeFile, kept.path() + storeFile));
      }
      auto restart = [&](Betting<G>& h, bool withRecord) {
        if (withRecord) {
          QFile::remove(h.dataDir.path() + storeFile);
          QVERIFY(QFile::copy(kept.path() + storeFile, h.dataDir.path() + storeFile));
        }
        h.makeNavigator();
        h.scriptHistory({h.ticketRow("T7", 10)});
        if (when == "visit") {
          h.engine().disConnectToServer();
          h.connect();
        } else {
          h.container.read(gameTeardownProvider).settleUnsettledBets();
        }
      };
      for (const char* terminal : {"same terminal", "second terminal", "same, again"}) {
        Betting<G> h;
        QList<QJsonObject> tickets;
        h.bets().printReceipt = [&](const QJsonObject& t, const QJsonArray&, QObject*) {
          tickets << t;
        };
        const bool same = QString(terminal) != "second terminal";
        restart(h, same);
        QTest::qWait(100);
        QVERIFY(h.confirmEnded());
        const QList<UnsettledBet> left =
            h.container.read(unsettledBetStoreProvider).bets(h.bets().rules().storeKey);
        QVERIFY2(left.isEmpty(), terminal);
        if (QString(terminal) == "same terminal") {
          QCOMPARE(tickets.size(), 1);
          QCOMPARE(tickets.first().value("ticket_id"), QJsonValue("T7"));
          QVERIFY(h.toaster.messages.contains(cards::CardBetNotifier::kConfirmedNotice));
          // What this run left: the settled record is gone, the printed ticket remembered.
          h.container.disposeAll();
          QFile::remove(kept.path() + storeFile);
          QVERIFY(QFile::copy(h.dataDir.path() + storeFile, kept.path() + storeFile));
        } else {
          QCOMPARE(tickets.size(), 0);
          QVERIFY(h.server.requests(h.history()).isEmpty());
        }
      }
    });
  }

  // A bet that cannot be stored does not leave: the board keeps it, the stake stays staged, the
  // retailer is told why, and BET sends it once the disk takes writes again.
  void aBetThatCannotBeStoredDoesNotLeave_data() { bothGames(); }
  void aBetThatCannotBeStoredDoesNotLeave() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h;
      h.acceptBets();
      // A regular file where the data folder should be refuses every write, also to root.
      const QString dir = h.dataDir.path();
      QVERIFY(QDir(dir).removeRecursively());
      {
        QFile blocker(dir);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
      }
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression("bet could not be stored"));
      h.placeOn("KH");
      QVERIFY(h.betEnded());
      QVERIFY(h.server.requests(h.bet()).isEmpty());
      QCOMPARE(h.state().activeBets, (SpotMap{{"KH", 5}}));
      QVERIFY(!h.state().isBetTriggered);
      QCOMPARE(shownBalance(h), 995.0);
      QCOMPARE(h.toaster.messages.filter("could not be stored"),
               QStringList{notStoredNotice(StoreProblem::NotWritable)});
      QVERIFY(QFile::remove(dir));
      QVERIFY(QDir().mkpath(dir));
      h.engine().placeBetsManual();
      QVERIFY(h.settle([&] { return h.server.requests(h.bet()).size() == 1; }));
      QVERIFY(h.betEnded());
      QVERIFY(h.state().activeBets.isEmpty());
    });
  }

  // ---------------------------------------------------------------- in flight

  // A chip staged during the flight used to make the whole board pending, the lines in flight
  // included, which the balance had already lost: the stake counted twice.
  void chipsStagedDuringTheFlightAreAllThatIsPending_data() { bothGames(); }
  void chipsStagedDuringTheFlightAreAllThatIsPending() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h;
      h.acceptBets(R"({"success":true})", 300);
      h.placeOn("JH");
      h.engine().selectChip(1, 10);
      h.engine().addBet("KC");
      QCOMPARE(h.state().pendingBet(), 10);
      QCOMPARE(shownBalance(h), 985.0);
      QVERIFY(h.betEnded());
      QCOMPARE(h.state().activeBets, (SpotMap{{"KC", 10}}));
      QCOMPARE(h.state().pendingBet(), 10);
      QCOMPARE(shownBalance(h), 985.0);
    });
  }

  // A wallet read during the flight (the round start refreshes the profile) used to undo the
  // shown deduction when the server had not booked the bet yet: 1000 shown with 5 in flight,
  // then 995. Whatever the order of the reply and the read, and whether the server had booked
  // the bet when it answered the read, the shown balance counts the stake once, never twice,
  // and never forgets it.
  void aWalletReadDuringTheFlightNeitherUndoesNorRepeatsTheStake_data() {
    addGameColumn();
    QTest::addColumn<bool>("readFirst");   // the read lands before the reply
    QTest::addColumn<QString>("booking");  // before the read, after it, or none (refused)
    QTest::addColumn<double>("wallet");    // at the end
    for (CardGame game : {CardGame::Ruror12, CardGame::QuorloJoker}) {
      for (bool readFirst : {true, false}) {
        const QString order = readFirst ? "read before reply" : "reply before read";
        gameRow(game, order + ", booked before the read") << readFirst << "before" << 995.0;
        gameRow(game, order + ", booked after the read") << readFirst << "after" << 995.0;
        gameRow(game, order + ", refused") << readFirst << "refused" << 1000.0;
      }
    }
  }
  void aWalletReadDuringTheFlightNeitherUndoesNorRepeatsTheStake() {
    QFETCH(CardGame, game);
    QFETCH(bool, readFirst);
    QFETCH(QString, booking);
    QFETCH(double, wallet);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h;
      const QString profileRoute = "/api/profile/101";
      // Read first: the bet's reply waits; reply first: the read's answer waits.
      h.scriptProfile(readFirst ? 0 : 400);
      h.server.on("POST", h.bet())
          .respond([&h, booking](const RecordedRequest&) {
            if (booking == "before") h.walletText = "995";
            HttpTestServer::Reply reply;
            reply.body = booking == "refused" ? R"({"success":false,"message":"No"})"
                                              : R"({"success":true})";
            return reply;
          })
          .delay(readFirst ? 400 : 100);
      h.placeOn("JH");
      QVERIFY(h.settle([&] { return h.server.requests(h.bet()).size() == 1; }));
      const qsizetype reads = h.server.requests(profileRoute).size();
      auto readDone = std::make_shared<bool>(false);
      h.profile().profileApi([readDone](const QString&) { *readDone = true; });
      QVERIFY(h.settle([&] { return h.server.requests(profileRoute).size() == reads + 1; }));
      if (booking == "after") h.walletText = "995";
      // The read after the reply answers at once, before the one asked during the flight.
      if (!readFirst) h.scriptProfile();
      if (readFirst) {
        QVERIFY(h.settle([&] { return !h.profile().state().isProfileLoading; }));
        QVERIFY(h.bets().state().loading);  // still in flight
        QCOMPARE(shownBalance(h), 995.0);
      }
      // Both reads (the one asked during the flight and the one after the reply) are in.
      QVERIFY(h.settle([&] { return *readDone && !h.bets().state().loading; }));
      QVERIFY(h.settle([&] { return h.server.requests(profileRoute).size() == reads + 2; }));
      QVERIFY(h.betEnded());
      QCOMPARE(h.profile().state().balance, wallet);
      // Booked: the stake is off the wallet; refused: the board keeps it, staged again.
      QCOMPARE(shownBalance(h), 995.0);
      const QList<double> seen = wallet == 995.0 ? QList<double>{995} : QList<double>{995, 1000};
      QCOMPARE(h.balances, seen);
    });
  }

  // Lines in flight could be removed by a right click, a long press or CLEAR: the board emptied
  // with no notice while the server took the stake and the ticket printed.
  void linesInFlightStayUntilTheReply_data() {
    addGameColumn();
    QTest::addColumn<QString>("sent");    // the spot of the bet in flight
    QTest::addColumn<QString>("action");  // then, with KC staged
    QTest::addColumn<bool>("refused");
    QTest::addColumn<SpotMap>("after");  // the board after the reply
    const SpotMap staged{{"KC", 5}};
    for (CardGame game : {CardGame::Ruror12, CardGame::QuorloJoker}) {
      gameRow(game, "remove the spot in flight") << "JH"
                                                 << "remove JH" << true << staged;
      gameRow(game, "remove the row in flight") << "ROW_J"
                                                << "remove ROW_J" << true << staged;
      gameRow(game, "remove a card of the row") << "ROW_J"
                                                << "remove JS" << true << staged;
      gameRow(game, "clear") << "JH"
                             << "clear" << true << SpotMap{};
      gameRow(game, "remove a staged spot") << "JH"
                                            << "remove KC" << false << SpotMap{};
    }
  }
  void linesInFlightStayUntilTheReply() {
    QFETCH(CardGame, game);
    QFETCH(QString, sent);
    QFETCH(QString, action);
    QFETCH(bool, refused);
    QFETCH(SpotMap, after);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h;
      h.acceptBets(R"({"success":true})", 300);
      h.placeOn(sent);
      const SpotMap inFlight = h.state().activeBets;
      h.engine().addBet("KC");
      const SpotMap before = h.state().activeBets;
      if (action == "clear") {
        h.engine().clearBets();
      } else {
        h.engine().removeBet(action.section(' ', 1));
      }
      QCOMPARE(h.toaster.messages.contains(cards::CardBetNotifier::kInFlightNotice), refused);
      if (action.startsWith("remove") && refused) QCOMPARE(h.state().activeBets, before);
      if (action == "clear") QCOMPARE(h.state().activeBets, inFlight);
      QCOMPARE(shownBalance(h), 1000.0 - h.state().totalBet());
      QVERIFY(h.betEnded());
      // The ticket's lines leave with the reply; what was staged stays.
      QCOMPARE(h.state().activeBets, after);
      QCOMPARE(shownBalance(h), 1000.0 - cards::cardTotal(inFlight) - h.state().totalBet());
    });
  }

  // With AC switched off during a ticket-mode bet, the lines staged during the flight could not
  // be sent at the lock and silently became the next round's REPEAT lines.
  void linesTheLockCouldNotSendAreToldAtTheRoundStart_data() {
    addGameColumn();
    QTest::addColumn<bool>("acOff");
    for (CardGame game : {CardGame::Ruror12, CardGame::QuorloJoker}) {
      gameRow(game, "AC switched off: not sent") << true;
      gameRow(game, "AC on: cleared at the lock") << false;
    }
  }
  void linesTheLockCouldNotSendAreToldAtTheRoundStart() {
    QFETCH(CardGame, game);
    QFETCH(bool, acOff);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h;
      h.acceptBets(R"({"success":true})", 300);
      h.engine().addBet("JH");
      h.tick(11, 1);
      h.engine().placeBetsManual();
      h.engine().addBet("KC");
      if (acOff) h.settings().setAutoClaim(false);
      h.tick(10, 1);  // the lock meets the bet still in flight
      QVERIFY(h.state().activeBets.contains("JH"));
      QVERIFY(h.betEnded());
      QCOMPARE(h.state().activeBets.value("KC"), acOff ? 5 : 0);
      QVERIFY(!h.toaster.messages.contains(cards::CardBetNotifier::kNotSentNotice));
      h.tick(3, 2);
      h.tick(40, 1);
      QCOMPARE(h.toaster.messages.contains(cards::CardBetNotifier::kNotSentNotice), acOff);
      QCOMPARE(h.spoken().contains("Bets not sent"), acOff);
      QCOMPARE(h.state().previousBets.value("KC"), 5);
      QCOMPARE(h.server.requests(h.bet()).size(), 1);
      QCOMPARE(shownBalance(h), 995.0);
    });
  }

  // Each of them only greyed out on screen: the engine itself sent, doubled or repeated while
  // betting was locked or a bet was in flight.
  void betDoubleAndRepeatAreRefusedWhileLockedOrInFlight_data() {
    addGameColumn();
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("locked");  // else in flight
    for (CardGame game : {CardGame::Ruror12, CardGame::QuorloJoker}) {
      for (const char* action : {"bet", "double", "repeat"}) {
        gameRow(game, QString(action) + " while locked") << action << true;
        gameRow(game, QString(action) + " in flight") << action << false;
      }
    }
  }
  void betDoubleAndRepeatAreRefusedWhileLockedOrInFlight() {
    QFETCH(CardGame, game);
    QFETCH(QString, action);
    QFETCH(bool, locked);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h;
      h.acceptBets(R"({"success":true})", 300);
      // A board for REPEAT from the last round, then this round's board.
      h.engine().addBet("QS");
      h.tick(3, 2);
      h.tick(40, 1);
      QCOMPARE(h.state().previousBets, (SpotMap{{"QS", 5}}));
      h.engine().addBet("JH");
      if (locked) {
        h.engine().setTimer(10, 1);
      } else {
        h.engine().placeBetsManual();
        QVERIFY(h.settle([&] { return h.server.requests(h.bet()).size() == 1; }));
        h.engine().addBet("KC");  // staged beside it: a second BET would take it for REPEAT
      }
      const auto before = h.state();
      const qsizetype sent = h.server.requests(h.bet()).size();
      if (action == "bet") h.engine().placeBetsManual();
      if (action == "double") h.engine().doubleUpBets();
      if (action == "repeat") h.engine().repeatBets();
      QCOMPARE(h.state(), before);
      QTest::qWait(50);
      QCOMPARE(h.server.requests(h.bet()).size(), sent);
      QVERIFY(h.betEnded());
    });
  }

  // The share of a spot that the request in flight carries never exceeds what the spot holds:
  // a spot emptied during the flight (leaving the game) and staged again is not taken off by
  // the reply, and it is pending in full.
  void aSpotEmptiedAndStagedAgainDuringTheFlightStays_data() { bothGames(); }
  void aSpotEmptiedAndStagedAgainDuringTheFlightStays() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h;
      h.acceptBets(R"({"success":true})", 300);
      h.placeOn("JH");
      h.engine().disConnectToServer();
      h.connect();
      h.tick(39, 1);
      h.engine().addBet("JH");
      QCOMPARE(h.state().pendingBet(), 5);
      QCOMPARE(shownBalance(h), 990.0);
      QVERIFY(h.betEnded());
      QCOMPARE(h.state().activeBets, (SpotMap{{"JH", 5}}));
      QCOMPARE(shownBalance(h), 990.0);
    });
  }

  void withoutUserIdNothingIsSentAndNothingIsMarked_data() { bothGames(); }
  void withoutUserIdNothingIsSentAndNothingIsMarked() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      using G = decltype(g);
      {
        Betting<G> h;
        h.container.read(userSessionProvider).logout();
        // The profile record's id stands in for the session.
        QCOMPARE(h.engine().resolveUserId(), std::optional<QString>("101"));
      }
      CardGameHarness<G> bare({.userId = ""});
      bare.connect();
      bare.engine().setTimer(40, 1);
      bare.profile().addBalance(100);
      bare.engine().addBet("JH");
      bare.engine().placeBetsManual();
      QTest::qWait(50);
      QVERIFY(bare.server.requests(bare.path("bet")).isEmpty());
      QVERIFY(!bare.state().isBetTriggered);
      QCOMPARE(bare.profile().state().balance, 100.0);
      QCOMPARE(bare.bets().state().errorMessage,
               std::optional<QString>(cards::CardBetNotifier::kNoUserNotice));
    });
  }

  void eachAcceptedBetPrintsOneTicket_data() { bothGames(); }
  void eachAcceptedBetPrintsOneTicket() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h;
      h.makeNavigator();
      QList<QJsonObject> tickets;
      QList<QJsonArray> printedLines;
      h.bets().printReceipt = [&](const QJsonObject& t, const QJsonArray& l, QObject* context) {
        QVERIFY(context != nullptr);
        tickets << t;
        printedLines << l;
      };
      h.acceptBets(R"({"success":true,"data":{"ticket_id":"QJ1"}})");
      h.placeOn("JH");
      QVERIFY(h.betEnded());
      h.server.on("POST", h.bet()).reply(200, R"({"success":false,"message":"closed"})");
      h.placeOn("JS");
      QVERIFY(h.betEnded());
      h.server.on("POST", h.bet()).reply(200, R"({"status":200,"data":[1]})");
      h.engine().placeBetsManual();
      QVERIFY(h.betEnded());
      QCOMPARE(tickets.size(), 2);
      QCOMPARE(tickets.at(0), (QJsonObject{{"ticket_id", "QJ1"}}));
      QCOMPARE(tickets.at(1).value("status"), QJsonValue(200));  // "data" not an object
      QCOMPARE(printedLines.at(0), (QJsonArray{line(1, 5)}));
      QCOMPARE(printedLines.at(1), (QJsonArray{line(2, 5)}));
    });
  }

  // ---------------------------------------------------------------- ticket claim

  void claimRunningAtTheLockDoesNotHoldBackTheBet_data() { bothGames(); }
  void claimRunningAtTheLockDoesNotHoldBackTheBet() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h("1000", false);
      h.acceptBets(R"({"success":true})", 200);
      h.server.on("POST", h.path("check-ticket"))
          .reply(200, R"({"success":false,"message":"no"})")
          .delay(50);
      std::optional<QJsonObject> answer;
      h.bets().checkTicketApi("T1", [&answer](const QJsonObject& a) { answer = a; });
      QVERIFY(h.bets().state().ticketLoading);
      h.engine().addBet("KH");
      h.tick(10, 1);
      QVERIFY(h.bets().state().loading);
      QVERIFY(h.settle([&] { return answer.has_value(); }));
      QVERIFY(!h.bets().state().ticketLoading);
      QVERIFY(h.bets().state().loading);
      QVERIFY(h.betEnded());
      QCOMPARE(h.server.requests(h.bet()).size(), 1);
    });
  }

  // A claim whose outcome is unclear (a "success" of another type, no reply, a 5xx) may have been
  // paid: it used to leave the shown balance short of the server's until the next wallet read.
  // It reads the wallet again before it answers, and says the claim is not confirmed.
  void ticketCheckAnswers_data() {
    addGameColumn();
    QTest::addColumn<QString>("ticket");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("refreshed");
    const QString unclear = QString::fromLatin1(kClaimNotConfirmed);
    const QString failed = "Error processing request. Please try again.";
    for (CardGame game : {CardGame::Ruror12, CardGame::QuorloJoker}) {
      gameRow(game, "empty id") << ""
                                << "" << false << "Please enter a valid Ticket ID" << false
                                << false;
      gameRow(game, "claimed") << "T9"
                               << R"({"success":true,"data":{"win":40}})" << true
                               << "Ticket claimed successfully!" << true << true;
      gameRow(game, "success 1") << "T9"
                                 << R"({"success":1,"message":"Already claimed"})" << false
                                 << unclear << true << true;
      gameRow(game, "success as text")
          << "T9"
          << R"({"success":"true","message":"Ticket claimed"})" << false << unclear << true << true;
      gameRow(game, "no success") << "T9"
                                  << R"({"message":"Ticket claimed"})" << false << unclear << true
                                  << true;
      gameRow(game, "refused, no message")
          << "T9"
          << R"({"success":false})" << false << "Failed to claim ticket" << true << false;
      gameRow(game, "failed") << "T9"
                              << "HTTP 500" << false << failed << true << true;
      gameRow(game, "refused outright") << "T9"
                                        << "HTTP 400" << false << failed << true << false;
      gameRow(game, "redirected to another host")
          << "T9"
          << "redirected" << false << failed << true << true;
      gameRow(game, "blank is sent as is")
          << " "
          << R"({"success":false})" << false << "Failed to claim ticket" << true << false;
    }
  }
  void ticketCheckAnswers() {
    QFETCH(CardGame, game);
    QFETCH(QString, ticket);
    QFETCH(QString, how);
    QFETCH(bool, success);
    QFETCH(QString, message);
    QFETCH(bool, sent);
    QFETCH(bool, refreshed);
    onGame(game, [&](auto g) {
      Betting<decltype(g)> h;
      const QString check = h.path("check-ticket");
      HttpTestServer elsewhere;
      for (const char* method : {"POST", "GET"}) {
        elsewhere.on(method, check).reply(200, R"({"success":true,"data":{"win":40}})");
      }
      if (how == "redirected") {
        h.server.on("POST", check)
            .reply(302, "")
            .header("Location", elsewhere.url(check).toLatin1());
      } else if (how.startsWith("HTTP ")) {
        h.server.on("POST", check).reply(how.mid(5).toInt(), "{}");
      } else {
        h.server.on("POST", check).reply(200, how.toUtf8());
      }
      const qsizetype profilesBefore = h.server.requests("/api/profile/101").size();
      std::optional<QJsonObject> answer;
      qsizetype profilesAtAnswer = -1;
      h.bets().checkTicketApi(ticket, [&](const QJsonObject& a) {
        answer = a;
        profilesAtAnswer = h.server.requests("/api/profile/101").size();
      });
      QVERIFY(h.settle([&] { return answer.has_value(); }));
      QCOMPARE(answer->value("success").toBool(), success);
      QCOMPARE(answer->value("message").toString(), message);
      QCOMPARE(h.server.requests(check).size(), sent ? 1 : 0);
      if (sent) {
        QCOMPARE(h.server.requests(check).first().body,
                 R"({"user_id":"101","ticket_id":")" + ticket.toUtf8() + R"("})");
      }
      if (how.contains("win")) {
        QCOMPARE(answer->value("data").toObject().value("win").toInt(), 40);
      }
      // The wallet is read again before the answer, or not at all.
      QCOMPARE(profilesAtAnswer, profilesBefore + (refreshed ? 1 : 0));
      QTest::qWait(50);
      QCOMPARE(h.server.requests("/api/profile/101").size(), profilesBefore + (refreshed ? 1 : 0));
      QVERIFY(!h.bets().state().ticketLoading);
      QVERIFY(elsewhere.requests().isEmpty());
    });
  }
};

QTEST_MAIN(CardBetsTest)
#include "tst_bets.moc"
