/*
 * Exercises the betting board, the sending of bets and the ticket claim against a local HTTP test
 * server. The Betting harness loads a profile, enters the betting phase and records each later
 * balance change. Tests place chips through the engine, send them with placeBetsManual or by
 * letting the timer reach the lock, and then wait for betEnded. After that they compare the
 * request body, the board, the notifier's messages and the balance. Server routes have to be
 * scripted before the action that calls them.
 */
#include "support/quorlo_joker_harness.h"

#include <QtTest>

using namespace tamvi;
using namespace tamvi::quorlo;
using namespace tamvi::test;

namespace {

// The Qt message handler is a plain function and cannot carry state, so the target list is reached
// through this pointer. While it is null, messages are dropped.
QStringList* captured = nullptr;
void capture(QtMsgType, const QMessageLogContext&, const QString& text) {
  if (captured) captured->append(text);
}

const QString kBet = "/api/zodiridiz/bet";
const QString kCheck = "/api/zodiridiz/check-ticket";

// A harness in the betting phase with the profile loaded from `wallet`.
struct Betting : QuorloJokerHarness {
  // The order matters: the wallet is set before the profile is loaded from it, and the balance
  // listener is added only after loading has ended. That way balances holds just the changes a
  // test causes, not the initial load.
  explicit Betting(const QString& wallet = "1000", bool printing = true)
      : QuorloJokerHarness(Options{.printing = printing}) {
    walletText = wallet;
    loaded = loadProfile();
    connect();
    tick(40, 1);
    settle([this] { return !profile().state().isProfileLoading; });
    // The balance each time it changes from here on.
    profile().listen(nullptr,
                     [this, last = profile().state().balance](const ProfileState& s) mutable {
                       // The profile also notifies for changes that leave the balance alone, such
                       // as its loading flag. Skipping those means a refresh that confirms a known
                       // figure adds no entry.
                       if (s.balance == last) return;
                       last = s.balance;
                       balances << s.balance;
                     });
  }
  // The bet route: the server debits the wallet and answers `body`.
  void acceptBets(const QByteArray& body = R"({"success":true,"message":"ok"})", int delayMs = 0) {
    // The stake is summed from the request itself, so a later profile refresh reports a figure
    // that matches what was sent: with a wallet of 1000 and one line of 5, walletText becomes
    // "995". The debit happens when the request is handled, while delayMs holds back the answer,
    // which lets a test act with the bet still in flight.
    server.on("POST", kBet)
        .respond([this, body](const RecordedRequest& r) {
          int stake = 0;
          for (const QJsonValue& line : r.json().toObject().value("bets").toArray()) {
            stake += line.toObject().value("amount").toInt();
          }
          walletText = QString::number(walletText.toInt() - stake);
          HttpTestServer::Reply reply;
          reply.body = body;
          return reply;
        })
        .delay(delayMs);
  }
  // Waits in two steps, because the end of a bet is followed by a profile refresh. Checking the
  // balance after the first step alone could read it before the server's own figure has arrived.
  // If the first wait fails, the second is not tried.
  bool betEnded() {
    return settle([this] { return !bets().state().loading; }) &&
           settle([this] { return !profile().state().isProfileLoading; });
  }
  // Needs at least i + 1 recorded bet requests, since at() asserts on a bad index. Call it after
  // betEnded or after waiting for the request count.
  QJsonArray sentLines(int i = 0) {
    return server.requests(kBet).at(i).json().toObject().value("bets").toArray();
  }
  bool loaded = false;
  QList<double> balances;
};

// Builds one expected bet line. Ids 1 to 4 are the jacks, 5 to 8 the queens and 9 to 12 the kings.
QJsonObject line(int id, int amount) { return {{"game_id", id}, {"amount", amount}}; }

}  // namespace

class QuorloJokerBetsTest final : public QObject {
  Q_OBJECT

 private slots:
  // ---------------------------------------------------------------- board

  void walletBoundsTheBoard_data() {
    QTest::addColumn<QString>("wallet");
    QTest::addColumn<bool>("placed");
    QTest::newRow("exactly enough") << "15" << true;
    QTest::newRow("one short") << "14" << false;
    QTest::newRow("not a number") << "abc" << false;
  }
  void walletBoundsTheBoard() {
    QFETCH(QString, wallet);
    QFETCH(bool, placed);
    Betting h(wallet);
    // The profile counts as loaded even when the wallet text is "abc", so the refusal in that row
    // comes from the balance and not from a failed load.
    QVERIFY(h.loaded);
    h.engine().addBet("COL_H");
    if (placed) {
      QCOMPARE(h.state().activeBets, (SpotMap{{"COL_H", 5}, {"JH", 5}, {"QH", 5}, {"KH", 5}}));
      // The group key keeps the chip as well but is not part of the total: the map's values add up
      // to 20, while only the three cards count, 3 x 5 = 15.
      QCOMPARE(h.state().totalBet(), 15);
    } else {
      QVERIFY(h.state().activeBets.isEmpty());
    }
  }

  void rowChipsCountOnEachCard() {
    Betting h;
    // The second argument is the value that gets staked. Other tests pass index 0 with 5, 10 or
    // 50, so the index does not decide the amount.
    h.engine().selectChip(1, 10);
    h.engine().addBet("ROW_J");
    QCOMPARE(h.state().activeBets,
             (SpotMap{{"ROW_J", 10}, {"JH", 10}, {"JS", 10}, {"JD", 10}, {"JC", 10}}));
    QCOMPARE(h.state().totalBet(), 40);
  }

  void groupChipCountsOnItsCards() {
    Betting h;
    h.engine().selectChip(0, 10);
    h.engine().addBet("COL_S");
    QCOMPARE(h.state().activeBets, (SpotMap{{"COL_S", 10}, {"JS", 10}, {"QS", 10}, {"KS", 10}}));
    QCOMPARE(h.state().cardLastChip, (SpotMap{{"COL_S", 10}, {"JS", 10}, {"QS", 10}, {"KS", 10}}));
    QCOMPARE(h.state().totalBet(), 30);
  }

  // Removing takes back the chip selected now; a spot left with nothing goes.
  void removeTakesTheSelectedChip() {
    Betting h;
    h.engine().addBet("JH");
    h.engine().addBet("JH");
    h.engine().selectChip(3, 50);
    h.engine().removeBet("JH");
    QVERIFY(h.state().activeBets.isEmpty());
    QVERIFY(h.state().cardLastChip.isEmpty());

    h.engine().selectChip(1, 10);
    h.engine().addBet("ROW_Q");
    h.engine().selectChip(0, 5);
    h.engine().removeBet("ROW_Q");
    QCOMPARE(h.state().activeBets,
             (SpotMap{{"ROW_Q", 5}, {"QH", 5}, {"QS", 5}, {"QD", 5}, {"QC", 5}}));
    // The last chip is the one last placed, so a partial removal does not change it to the 5 that
    // was taken away.
    QCOMPARE(h.state().cardLastChip.value("QH"), 10);

    Betting one;
    one.engine().selectChip(1, 10);
    one.engine().addBet("JH");
    one.engine().selectChip(0, 5);
    one.engine().removeBet("COL_H");  // QH and KH hold nothing and are skipped
    QCOMPARE(one.state().activeBets, (SpotMap{{"JH", 5}}));
  }

  // Three chips of 5 make 15, which doubles to 30 while the last chip stays 5. When the doubled
  // total exceeds the wallet nothing is doubled, not even the spots that would still fit.
  void doubleUpDoublesStakesOnly() {
    Betting h;
    h.engine().addBet("JH");
    h.engine().addBet("JH");
    h.engine().addBet("JH");
    h.engine().doubleUpBets();
    QCOMPARE(h.state().activeBets, (SpotMap{{"JH", 30}}));
    QCOMPARE(h.state().cardLastChip.value("JH"), 5);
    Betting poor("15");
    // Brings the stake to 5 + 10 = 15, exactly the wallet, so the refusal that follows is due to
    // the doubling alone.
    poor.engine().addBet("JH");
    poor.engine().selectChip(0, 10);
    poor.engine().addBet("JS");
    poor.engine().doubleUpBets();  // 30 > 15
    QCOMPARE(poor.state().totalBet(), 15);
  }

  void repeatReplacesTheBoardOncePerRound() {
    Betting h;
    h.engine().addBet("QS");
    h.tick(10, 1);  // printing mode: the lock keeps the copy and drops the board
    // Moves through the second phase and back to the first with 40 seconds left, which opens a new
    // betting round where the kept copy may be used.
    h.tick(3, 2);
    h.tick(40, 1);
    h.engine().addBet("KD");
    // The repeat replaces the KD chip instead of adding to it, and uses up the round's one repeat.
    // After clearBets a second repeat therefore leaves the board empty.
    h.engine().repeatBets();
    QCOMPARE(h.state().activeBets, (SpotMap{{"QS", 5}}));
    QVERIFY(!h.state().canRepeatBet);
    h.engine().clearBets();
    h.engine().repeatBets();
    QVERIFY(h.state().activeBets.isEmpty());
  }

  void emptyBoardOperationsChangeNothing() {
    Betting h;
    const QuorloJokerState before = h.state();
    h.engine().clearBets();
    h.engine().placeBetsManual();
    QCOMPARE(h.state(), before);
    // Runs the event loop for a moment, so that a request sent by mistake would have time to reach
    // the server before its absence is checked.
    QTest::qWait(50);
    QVERIFY(h.server.requests(kBet).isEmpty());
  }

  void boardIsInertWhileLocked() {
    Betting h;
    // The same phase with 10 left is already locked. Both adding a chip and choosing another one
    // are then ignored, so the selected value stays at the default 5.
    h.tick(10, 1);
    h.engine().addBet("JH");
    h.engine().selectChip(0, 50);
    QVERIFY(h.state().activeBets.isEmpty());
    QCOMPARE(h.state().selectedValue, 5);
  }

  // ---------------------------------------------------------------- submission

  void requestIsLoggedLineByLine() {
    Betting h;
    h.acceptBets();
    h.engine().addBet("COL_C");
    QStringList log;
    captured = &log;
    // The handler is swapped only around the press, which works because the request is logged
    // before placeBetsManual returns. It has to be put back before the local log goes out of
    // scope, and captured is reset for the same reason.
    QtMessageHandler previous = qInstallMessageHandler(capture);
    h.engine().placeBetsManual();
    qInstallMessageHandler(previous);
    captured = nullptr;
    // The block is read by offset from its heading: user and time at +1, one entry per card from
    // +2 to +4, the full JSON at +5 and the closing rule at +6. Another staked card would move the
    // last two.
    const qsizetype head = log.indexOf("--- QUORLO JOKER BET API REQUEST ---");
    QVERIFY(head >= 0);
    QCOMPARE(log.at(head + 1), QString("User: 101, Time: 2026-01-01 10:00"));
    QCOMPARE(log.mid(head + 2, 3),
             (QStringList{"Entry -> ID: 4 (JC), Amount: 5", "Entry -> ID: 8 (QC), Amount: 5",
                          "Entry -> ID: 12 (KC), Amount: 5"}));
    QVERIFY(log.at(head + 5).startsWith("FULL JSON: {"));
    QCOMPARE(log.at(head + 6), QString(39, '-'));
    QVERIFY(h.betEnded());
  }

  void requestCarriesCardLinesInGameIdOrder() {
    Betting h;
    h.acceptBets();
    // The chips are placed out of id order on purpose: KC (12) first, then the queens (5 to 8),
    // then JH (1). The request sorts them, and ROW_Q gives four card lines but no line of its own.
    h.engine().selectChip(0, 10);
    h.engine().addBet("KC");
    h.engine().addBet("ROW_Q");
    h.engine().selectChip(0, 5);
    h.engine().addBet("JH");
    h.engine().placeBetsManual();
    QVERIFY(h.settle([&] { return h.server.requests(kBet).size() == 1; }));
    QCOMPARE(h.sentLines(), (QJsonArray{line(1, 5), line(5, 10), line(6, 10), line(7, 10),
                                        line(8, 10), line(12, 10)}));
    const QJsonObject body = h.server.requests(kBet).first().json().toObject();
    QCOMPARE(body.value("user_id"), QJsonValue("101"));
    QCOMPARE(body.value("isprinter"), QJsonValue(true));
    QCOMPARE(body.value("ticket_time"), QJsonValue("2026-01-01 10:00"));
    QCOMPARE(body.value("drawtime"), QJsonValue("2026-01-01 10:00"));
  }

  void twoQuickPressesSendOneRequestAndTheBalanceDropsOnce() {
    Betting h;
    // The 150 ms delay keeps the first request open while the second press arrives. That press is
    // refused with the busy notice and does not disturb the first.
    h.acceptBets(R"({"success":true})", 150);
    h.engine().addBet("JH");
    h.engine().placeBetsManual();
    h.engine().placeBetsManual();
    QCOMPARE(h.bets().state().errorMessage,
             std::optional<QString>(QuorloJokerBetNotifier::kBusyNotice));
    QVERIFY(h.toaster.messages.contains(QuorloJokerBetNotifier::kBusyNotice));
    QCOMPARE(h.profile().state().balance, 1000.0);  // nothing taken before the answer
    QVERIFY(h.betEnded());
    QCOMPARE(h.server.requests(kBet).size(), 1);
    // Exactly the stake on acceptance, then the server's own figure.
    QCOMPARE(h.balances, QList<double>{995});
    QCOMPARE(h.profile().state().balance, 995.0);
    QVERIFY(h.state().activeBets.isEmpty());
  }

  // Acceptance subtracts the amounts that were sent instead of emptying the board. JH is sent with
  // 5 and raised to 10 during the request, so 5 remains, and the KC chip is untouched. Staging a
  // chip also resets isBetTriggered, since the board then holds something that has not been sent.
  void acceptanceClearsOnlyWhatWasSent() {
    Betting h;
    h.acceptBets(R"({"success":true})", 150);
    h.engine().addBet("JH");
    h.engine().placeBetsManual();
    QVERIFY(h.state().isBetTriggered);
    // Staged while the request is on its way.
    h.engine().addBet("JH");
    h.engine().addBet("KC");
    QVERIFY(!h.state().isBetTriggered);
    QVERIFY(h.betEnded());
    QCOMPARE(h.sentLines(), (QJsonArray{line(1, 5)}));
    QCOMPARE(h.state().activeBets, (SpotMap{{"JH", 5}, {"KC", 5}}));
    QCOMPARE(h.state().cardLastChip.value("JH"), 5);
    QCOMPARE(h.balances.first(), 995.0);
  }

  void acceptanceInNonPrintingModeKeepsTheBoard() {
    Betting h("1000", false);
    h.acceptBets(R"({"success":true,"message":"Bet placed"})");
    int popups = 0;
    // Set before the lock, because the tick below sends the bet by itself and there is no
    // placeBetsManual call in this mode's flow.
    h.bets().showBetSuccess = [&popups] { ++popups; };
    h.engine().addBet("QC");
    h.tick(10, 1);
    QVERIFY(h.betEnded());
    // The board stays, so isBetTriggered has to remain true to show that these chips have already
    // gone out.
    QCOMPARE(h.state().activeBets, (SpotMap{{"QC", 5}}));
    QVERIFY(h.state().isBetTriggered);
    QCOMPARE(popups, 1);
    QVERIFY(h.spoken().contains("Bet successfully"));
    QCOMPARE(h.bets().state().successMessage, std::optional<QString>("Bet placed"));
    QCOMPARE(h.profile().state().balance, 995.0);
  }

  // A reply is accepted when "success" is the boolean true or "status" is the number 200; 1,
  // "true" and "200" do not count. For a refusal, a message that is a number is shown as text, as
  // with 404, while a missing or null one becomes "Betting failed".
  void whatCountsAsAccepted_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("error");
    QTest::newRow("success true") << QByteArray(R"({"success":true})") << true << "";
    QTest::newRow("status 200") << QByteArray(R"({"success":false,"status":200})") << true << "";
    QTest::newRow("message not text")
        << QByteArray(R"({"success":true,"message":7})") << true << "";
    QTest::newRow("success as text")
        << QByteArray(R"({"success":"true"})") << false << "Betting failed";
    QTest::newRow("success 1") << QByteArray(R"({"success":1,"message":null})") << false
                               << "Betting failed";
    QTest::newRow("status as text")
        << QByteArray(R"({"status":"200","message":404})") << false << "404";
    QTest::newRow("refused") << QByteArray(R"({"success":false,"message":"Low balance"})") << false
                             << "Low balance";
  }
  void whatCountsAsAccepted() {
    QFETCH(QByteArray, reply);
    QFETCH(bool, accepted);
    QFETCH(QString, error);
    Betting h;
    // This route answers without debiting walletText, so the 995 expected first on acceptance
    // comes from the notifier's own deduction of the stake.
    h.server.on("POST", kBet).reply(200, reply);
    h.engine().addBet("JD");
    h.engine().placeBetsManual();
    QVERIFY(h.betEnded());
    if (accepted) {
      QVERIFY(h.state().activeBets.isEmpty());
      QVERIFY(h.spoken().contains("Bet successfully"));
      // value(0) gives 0 for an empty list, so a missing deduction shows up as a failed comparison
      // and not as an index assertion.
      QCOMPARE(h.balances.value(0), 995.0);
    } else {
      // Not placed: the board stays, counts as unsent again, and the retailer is told.
      QCOMPARE(h.state().activeBets, (SpotMap{{"JD", 5}}));
      QVERIFY(!h.state().isBetTriggered);
      QCOMPARE(h.bets().state().errorMessage, std::optional<QString>(error));
      QVERIFY(h.toaster.messages.contains("Bet not placed: " + error));
      QVERIFY(!h.balances.contains(995.0));
    }
  }

  // An empty sessionError means that no session error is expected. Messages naming the session or
  // saying unauthorized raise one with the server's text attached, while a blocked account or a
  // null message is an ordinary refusal.
  void refusalNamingTheSessionRaisesTheSessionError_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("sessionError");
    QTest::newRow("Session") << QByteArray(R"({"success":false,"message":"Session ended"})")
                             << "Session Expired: Session ended";
    QTest::newRow("UNAUTHORIZED") << QByteArray(R"({"success":false,"message":"UNAUTHORIZED"})")
                                  << "Session Expired: UNAUTHORIZED";
    QTest::newRow("blocked account")
        << QByteArray(R"({"success":false,"message":"Account blocked"})") << "";
    QTest::newRow("no message") << QByteArray(R"({"success":false,"message":null})") << "";
  }
  void refusalNamingTheSessionRaisesTheSessionError() {
    QFETCH(QByteArray, reply);
    QFETCH(QString, sessionError);
    Betting h;
    h.server.on("POST", kBet).reply(200, reply);
    h.engine().addBet("JD");
    h.engine().placeBetsManual();
    QVERIFY(h.betEnded());
    // After the profile refresh.
    QVERIFY(h.settle([&] { return h.server.requests("/api/profile/101").size() >= 2; }));
    QTest::qWait(50);
    QCOMPARE(h.profile().state().sessionError.value_or(QString()), sessionError);
  }

  // In these cases there is no readable answer, so the result differs from a refusal: the retailer
  // sees the not-confirmed notice instead of "Bet not placed". The board is kept and no stake is
  // deducted.
  void failedRequestKeepsTheBoardAndTellsTheRetailer_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("server error") << "500";
    QTest::newRow("dropped") << "drop";
    QTest::newRow("not an object") << "array";
  }
  void failedRequestKeepsTheBoardAndTellsTheRetailer() {
    QFETCH(QString, how);
    Betting h;
    auto& route = h.server.on("POST", kBet);
    // Exactly one of the three branches applies to each data row. The last one sends valid JSON
    // with status 200 that is not an object, and it is still treated as a failure.
    if (how == "500") route.reply(500, R"({"message":"boom"})");
    if (how == "drop") route.drop();
    if (how == "array") route.reply(200, "[1]");
    h.engine().addBet("JD");
    h.engine().placeBetsManual();
    QVERIFY(h.betEnded());
    QCOMPARE(h.bets().state().errorMessage, std::optional<QString>("Connection error"));
    QVERIFY(h.toaster.messages.contains(QuorloJokerBetNotifier::kNotConfirmedNotice));
    QCOMPARE(h.state().activeBets, (SpotMap{{"JD", 5}}));
    QVERIFY(!h.balances.contains(995.0));
    QVERIFY(h.spoken().filter("Bet successfully").isEmpty());
  }

  void withoutUserIdNothingIsSentAndNothingIsMarked() {
    Betting h;
    h.container.read(userSessionProvider).logout();
    // The profile record's id stands in for the session.
    h.engine().addBet("JH");
    QCOMPARE(h.engine().resolveUserId(), std::optional<QString>("101"));
    // This harness has neither a session user nor a loaded profile to fall back on. The timer and
    // the balance are therefore set directly, because the board needs an open phase and enough
    // money to take the chip.
    QuorloJokerHarness bare({.userId = ""});
    bare.connect();
    bare.engine().setTimer(40, 1);
    bare.profile().addBalance(100);
    bare.engine().addBet("JH");
    bare.engine().placeBetsManual();
    QTest::qWait(50);
    QVERIFY(bare.server.requests(kBet).isEmpty());
    QVERIFY(!bare.state().isBetTriggered);
    QCOMPARE(bare.bets().state().errorMessage,
             std::optional<QString>(QuorloJokerBetNotifier::kNoUserNotice));
  }

  void eachAcceptedBetPrintsOneTicket() {
    Betting h;
    h.makeNavigator();
    QList<QJsonObject> tickets;
    QList<QJsonArray> printedLines;
    // A failed QVERIFY in here returns only from the callback, before the ticket is stored, so the
    // count compared at the end would be off as well.
    h.bets().printReceipt = [&](const QJsonObject& t, const QJsonArray& l, QObject* context) {
      QVERIFY(context != nullptr);
      tickets << t;
      printedLines << l;
    };
    h.acceptBets(R"({"success":true,"data":{"ticket_id":"QJ1"}})");
    h.engine().addBet("JH");
    h.engine().placeBetsManual();
    QVERIFY(h.betEnded());
    h.server.on("POST", kBet).reply(200, R"({"success":false,"message":"closed"})");
    h.engine().addBet("JS");
    h.engine().placeBetsManual();
    QVERIFY(h.betEnded());
    // Accepted by its status, but "data" is a list and cannot serve as the ticket, so the whole
    // reply is handed to the printer.
    h.server.on("POST", kBet).reply(200, R"({"status":200,"data":[1]})");
    h.engine().placeBetsManual();
    QVERIFY(h.betEnded());
    QCOMPARE(tickets.size(), 2);
    QCOMPARE(tickets.at(0), (QJsonObject{{"ticket_id", "QJ1"}}));
    QCOMPARE(tickets.at(1).value("status"), QJsonValue(200));  // "data" not an object
    QCOMPARE(printedLines.at(0), (QJsonArray{line(1, 5)}));
    QCOMPARE(printedLines.at(1), (QJsonArray{line(2, 5)}));
  }

  // ---------------------------------------------------------------- ticket claim

  void claimRunningAtTheLockDoesNotHoldBackTheBet() {
    Betting h("1000", false);
    h.acceptBets(R"({"success":true})", 200);
    // The claim takes 50 ms and the bet 200 ms, so the claim ends while the bet is still running.
    // Two separate flags track them: a shared one would either block the bet at the lock or be
    // cleared too early.
    h.server.on("POST", kCheck).reply(200, R"({"success":false,"message":"no"})").delay(50);
    std::optional<QJsonObject> answer;
    h.bets().checkTicketApi("T1", [&answer](const QJsonObject& a) { answer = a; });
    QVERIFY(h.bets().state().ticketLoading);
    h.engine().addBet("KH");
    h.tick(10, 1);
    QVERIFY(h.bets().state().loading);
    QVERIFY(h.settle([&] { return answer.has_value(); }));
    // The claim ended during the bet: the bet is still busy.
    QVERIFY(!h.bets().state().ticketLoading);
    QVERIFY(h.bets().state().loading);
    QVERIFY(h.betEnded());
    QCOMPARE(h.server.requests(kBet).size(), 1);
  }

  // The "how" column is either "500" for a server error or the reply body itself. "sent" tells
  // whether a request is expected: an empty id is answered locally, while a single blank counts as
  // an id and goes to the server.
  void ticketCheckAnswers_data() {
    QTest::addColumn<QString>("ticket");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("sent");
    QTest::newRow("empty id") << ""
                              << "" << false << "Please enter a valid Ticket ID" << false;
    QTest::newRow("claimed") << "T9"
                             << R"({"success":true,"data":{"win":40}})" << true
                             << "Ticket claimed successfully!" << true;
    QTest::newRow("refused") << "T9"
                             << R"({"success":1,"message":"Already claimed"})" << false
                             << "Already claimed" << true;
    QTest::newRow("refused, no message")
        << "T9"
        << R"({"success":false})" << false << "Failed to claim ticket" << true;
    QTest::newRow("failed") << "T9"
                            << "500" << false << "Error processing request. Please try again."
                            << true;
    QTest::newRow("blank is sent as is")
        << " "
        << R"({"success":false})" << false << "Failed to claim ticket" << true;
  }
  void ticketCheckAnswers() {
    QFETCH(QString, ticket);
    QFETCH(QString, how);
    QFETCH(bool, success);
    QFETCH(QString, message);
    QFETCH(bool, sent);
    Betting h;
    if (how == "500") {
      h.server.on("POST", kCheck).reply(500, "{}");
    } else {
      h.server.on("POST", kCheck).reply(200, how.toUtf8());
    }
    // Counted before the claim, because the harness has already loaded the profile. A successful
    // claim must add exactly one request to this figure.
    const int profilesBefore = h.server.requests("/api/profile/101").size();
    std::optional<QJsonObject> answer;
    h.bets().checkTicketApi(ticket, [&](const QJsonObject& a) {
      answer = a;
      // A successful claim refreshes the balance before answering.
      if (success) QCOMPARE(h.server.requests("/api/profile/101").size(), profilesBefore + 1);
    });
    QVERIFY(h.settle([&] { return answer.has_value(); }));
    QCOMPARE(answer->value("success").toBool(), success);
    QCOMPARE(answer->value("message").toString(), message);
    // The answer callback runs in each row, including the one that never reaches the server, so
    // the request count is what tells them apart.
    QCOMPARE(h.server.requests(kCheck).size(), sent ? 1 : 0);
    if (sent) {
      QCOMPARE(h.server.requests(kCheck).first().json().toObject(),
               (QJsonObject{{"user_id", "101"}, {"ticket_id", ticket}}));
    }
    if (how.contains("win")) QCOMPARE(answer->value("data").toObject().value("win").toInt(), 40);
    QVERIFY(!h.bets().state().ticketLoading);
  }
};

QTEST_MAIN(QuorloJokerBetsTest)
#include "tst_bets.moc"
