/*
 * Drives the bet notifier of a real container against a scripted HTTP server, a recording USB
 * printer and a recording spooler, and checks what reaches the server, the wallet, the staged
 * lines and the printer. A test stages lines through the engine, sends them with bet() and waits
 * for the done flag. A clear yes books at once, a clear no leaves the lines staged, and an unclear
 * or absent answer is settled from the bet history. Two kinds of time run side by side: network
 * replies need real time, while timeouts, retries and printing follow the harness clock, which a
 * test must move itself. Restart tests carry preference files from one harness's data folder to
 * the next.
 */
#include "core/network/network_api_services.h"
#include "core/network/reply_verdict.h"
#include "core/routing/navigator.h"
#include "core/services/printing/print_mode.h"
#include "core/services/printing/printer_backends.h"
#include "core/storage/preferences.h"
#include "core/storage/unsettled_bets.h"
#include "support/large_replies.h"
#include "support/recording_spooler.h"
#include "support/recording_thermal_printer.h"
#include "support/rerura_zodaru_harness.h"

#include <QtTest>

using namespace tamvi;
using namespace tamvi::rerura;
using tamvi::test::nestedJson;
using tamvi::test::paddedJson;
using tamvi::test::ReruraHarness;

namespace {

const char* kBet = "/api/rerura_zodaru/bet";
const char* kCheck = "/api/rerura_zodaru/check-ticket";
const char* kHistory = "/api/rerura_zodaru/bet_history";

// One history row as the server would send it. Settlement compares at least the stake: a row with
// a total of 60 does not confirm a bet of 100. The ticket id is what the tests later look for in
// the printed marks.
QJsonObject ticketRow(const QString& id, int gamesNo, int total, const QString& wheels) {
  return {{"games_no", gamesNo},    {"ticket_id", id},    {"ticket_time", "2026-03-01 10:00:05"},
          {"drawtime", "10:02 AM"}, {"wheel_no", wheels}, {"total_bet", total},
          {"total_win", 0},         {"status", 0}};
}

// Wraps one page of rows in the history reply. result_count is the number of rows in this page, so
// a paged responder reports the size of the slice and not of the whole ledger.
QByteArray historyOf(const QJsonArray& rows) {
  return QJsonDocument(QJsonObject{{"success", true},
                                   {"result_count", rows.size()},
                                   {"history_rerurazodaru", rows}})
      .toJson(QJsonDocument::Compact);
}

// A 200 with `body`, for routes that answer per request.
tamvi::test::HttpTestServer::Reply okReply(const QByteArray& body,
                                           const QByteArray& contentType = "application/json") {
  tamvi::test::HttpTestServer::Reply reply;
  reply.body = body;
  reply.contentType = contentType;
  return reply;
}

// Harness for one run of the terminal with both printing routes replaced by recorders. The
// constructor scripts an accepting server, so a test only needs to script the bet route when it
// wants another answer.
struct Bets : ReruraHarness {
  // An empty user stands for a terminal without a session; the tests of unsent bets and ticket
  // checks pass QString() for that.
  explicit Bets(bool printing = true, const QString& user = QStringLiteral("101"))
      : ReruraHarness(printing, user), usb(clock()) {
    // Starting wallet for the deduction checks: a bet of 100 leaves 900, one of 120 leaves 880.
    // Tests that book many tickets raise it first.
    recorder.balance = 1000;
    spooler.installed = {SpoolerPrinter{"Counter Receipt", true}};
    ProviderContainer& c = rest.container;
    c.overrideWithValue(thermalPrinterServiceProvider, static_cast<ThermalPrinterService&>(usb));
    c.overrideWithValue(spoolerServiceProvider, static_cast<SpoolerService&>(spooler));
    // The print mode gets a function that reads autoClaim when it is called, not a value fixed at
    // construction, so a setting changed in the middle of a test is seen by later reads.
    c.overrideWith(printModeProvider, [this](ProviderRef&) {
      return std::make_unique<PrintMode>([this] { return settings().state().autoClaim; });
    });
    accept();
  }
  // Scripts a clear yes with ticket RZ1 for the bet route, taking the place of whatever was
  // scripted before. The delay is real time, which lets a test act while the request is in flight.
  void accept(int delayMs = 0) {
    server()
        .on("POST", kBet)
        .reply(200, R"({"status":200,"success":true,"data":{"ticket_id":"RZ1","period_no":1001}})")
        .delay(delayMs);
  }
  // Sends the lines staged at this moment and returns a flag that the completion callback sets.
  // The callback shares ownership of the flag, so it stays valid however late the reply comes.
  // When the notifier turns the bet down without a request, the flag is already true on return,
  // which is why some tests check *h.bet() directly.
  std::shared_ptr<bool> bet(bool isprinter = true) {
    auto done = std::make_shared<bool>(false);
    bets().reruraZodaruBetApi(state().addReruraZodaruBets, isprinter, [done] { *done = true; });
    return done;
  }
  // Counts bet requests that reached the server, the direct proof that a stake was not sent twice.
  int posts() { return server().requests(kBet).size(); }
  // Waits (real time) for `condition`, moving the clock on meanwhile.
  bool advancingUntil(const std::function<bool()>& condition) {
    // Each poll moves the harness clock 100 ms and lets Qt handle events in between, so retry
    // timers and real network replies both progress. The 5000 is a limit in real milliseconds; the
    // harness clock may move much further. Use it where the exact moment does not matter, since
    // the clock can overshoot the event.
    return QTest::qWaitFor(
        [&] {
          clock().advance(100);
          return condition();
        },
        5000);
  }
  // Counts the notices that mention the history route. Waiting for one shows that a history
  // failure has been handled, which the request count alone would not.
  int historyToasts() { return rest.toaster.messages.filter("bet_history").size(); }
  // The i-th bet body sent, counted from 0. The request must already have arrived, because at()
  // does not accept an index past the end.
  QJsonObject body(int i = 0) { return server().requests(kBet).at(i).json().toObject(); }

  tamvi::test::RecordingThermalPrinter usb;
  tamvi::test::RecordingSpooler spooler;
  Navigator navigator{[](const std::optional<QString>&) { return std::optional<RouteBuilder>(); }};
};

}  // namespace

// Qt Test runs each private slot as a test, except those ending in _data, which fill the table the
// slot of the same name runs through row by row. Every test builds its own Bets, so no state
// passes between rows unless a test copies files itself.
class BetNotifierTest : public QObject {
  Q_OBJECT

 private slots:
  void anAcceptedBetInPrintingModeIsDeductedClearedAnnouncedAndPrinted() {
    Bets h;
    h.engine().setData(45, 1);
    h.engine().singleAddBet(5, 100, 1);
    // The same kind of number is written differently per wheel: 5 on wheel 1 goes out as "5",
    // while 7 on wheel 2 goes out padded as "07". The exact body below holds both forms.
    h.engine().singleAddBet(7, 20, 2);
    auto done = h.bet();
    // Checked without waiting: loading has to be set before bet() returns, or a second press in
    // the same moment could send the stakes again.
    QVERIFY(h.bets().state().loading);
    QTRY_VERIFY(*done);
    QVERIFY(!h.bets().state().loading);
    // Keys in the order the server documents, not sorted; "games_no" is 1 with no latest result
    // yet, the draw time 10:00:00 + 55 s.
    QCOMPARE(h.server().requests(kBet).first().body,
             QByteArray(R"({"user_id":"101","bets":[{"game_id":"5","amount":100,"wheel_no":1},)"
                        R"({"game_id":"07","amount":20,"wheel_no":2}],"drawtime":"10:00 AM",)"
                        R"("type":"rerurazodarutimer","games_no":1,"isprinter":true})"));
    // One deduction for the whole request, 100 + 20 = 120, not one per line.
    QCOMPARE(h.recorder.filtered("deduct:"), QStringList{"120"});
    QVERIFY(h.state().addReruraZodaruBets.isEmpty());
    QCOMPARE(h.state().displayPlayAmount, 0);
    QCOMPARE(h.state().showMessage, QString("BET SUCCESSFULLY DONE"));
    QCOMPARE(h.recorder.spoken(), QStringList{"Bet successfully done"});
    QCOMPARE(h.recorder.profileRefreshes, 1);
    h.clock().advance(2000);  // the USB scan finds nothing; the spooler takes the ticket
    QTRY_COMPARE(h.spooler.jobs.size(), 1);
    QCOMPARE(h.spooler.jobs.first().printer, QString("Counter Receipt"));
  }

  // Without a printer the accepted lines remain visible on the board, so the sent amount is what
  // marks them as done. Here 100 is staged and 100 is sent, which leaves nothing pending.
  void anAcceptedBetInNonPrintingModeStaysStagedAndPrintsNothing() {
    Bets h(false);
    h.engine().singleAddBet(5, 100, 1);
    auto done = h.bet(false);
    QTRY_VERIFY(*done);
    QCOMPARE(h.state().addReruraZodaruBets.size(), 1);
    QCOMPARE(h.state().totalSentAmount, 100);
    QCOMPARE(h.recorder.balance, 900.0);
    // An absence can only be checked after giving the event a chance: 3000 ms on the clock for
    // timers, then 50 ms of real time for queued events. The spooler must not even have been asked
    // for its printers.
    h.clock().advance(3000);
    QTest::qWait(50);
    QVERIFY(h.spooler.jobs.isEmpty());
    QCOMPARE(h.spooler.listCalls, 0);
  }

  // The game number sent is the latest result's number plus one. The results come as text and as a
  // bare number, and two of them lie far above 2147483647, where a 32-bit integer would lose them.
  void theGameNumberFollowsTheLatestResult_data() {
    QTest::addColumn<QByteArray>("latest");
    QTest::addColumn<qint64>("named");
    // The column holds raw JSON, so the quotes are part of the value; the last row leaves them out
    // to send a number instead of text.
    QTest::newRow("short") << QByteArray(R"("1041")") << qint64(1042);
    QTest::newRow("past 2^31") << QByteArray(R"("20261216000041")") << qint64(20261216000042);
    QTest::newRow("past 2^31, a number") << QByteArray("20261216000041") << qint64(20261216000042);
  }
  void theGameNumberFollowsTheLatestResult() {
    QFETCH(QByteArray, latest);
    QFETCH(qint64, named);
    Bets h;
    h.server()
        .on("GET", "/api/rerura_zodaru/result")
        .reply(200,
               R"({"success":true,"result_rerura_zodaru":[{"id":3,"games_no":)" + latest + "}]}");
    bool loaded = false;
    // The result has to be loaded before the bet is placed, because the bet takes its game number
    // from the latest result known at that time. Without one the number is 1.
    h.results().reruraZodaruResultApi("", 6, 0, 2, {.shouldInitialLoading = true},
                                      [&] { loaded = true; });
    QTRY_VERIFY(loaded);
    h.engine().singleAddBet(5, 10, 1);
    auto done = h.bet();
    QTRY_VERIFY(*done);
    // toInteger() reads 64 bits. toInt() would give 0 for 20261216000042 and hide the number that
    // was sent.
    QCOMPARE(h.body()["games_no"].toInteger(), named);
  }

  // All four replies arrive with HTTP 200, so the refusal has to be read from the body: success
  // false, or a status other than 200 with a message. The last column is empty where the refusal
  // must not end the session.
  void aRefusalIsShownAndSpokenAndLeavesEverything_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("banner");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QString>("sessionError");
    QTest::newRow("success false") << QByteArray(R"({"success":false})") << "BETTING FAILED"
                                   << "Betting failed"
                                   << "";
    QTest::newRow("plain refusal")
        << QByteArray(R"({"status":400,"message":"Round closed"})") << "ROUND CLOSED"
        << "Round closed"
        << "";
    // The message carries a capital B, yet it has to count as a blocked user. The banner is upper
    // case, while speech and the session error keep the server's spelling.
    QTest::newRow("blocked in any case")
        << QByteArray(R"({"status":401,"message":"User is Blocked"})") << "USER IS BLOCKED"
        << "User is Blocked"
        << "Session Error: User is Blocked";
    QTest::newRow("session") << QByteArray(R"({"status":0,"message":"Session expired"})")
                             << "SESSION EXPIRED"
                             << "Session expired"
                             << "Session Error: Session expired";
  }
  // A clear refusal means the server took nothing, so the line stays staged, the balance stays at
  // 1000 and the wallet is not read again. This is the contrast to the unclear replies in the next
  // test, which hold the lines.
  void aRefusalIsShownAndSpokenAndLeavesEverything() {
    QFETCH(QByteArray, reply);
    QFETCH(QString, banner);
    QFETCH(QString, spoken);
    QFETCH(QString, sessionError);
    Bets h;
    h.server().on("POST", kBet).reply(200, reply);
    h.engine().singleAddBet(5, 100, 1);
    auto done = h.bet();
    QTRY_VERIFY(*done);
    QCOMPARE(h.state().showMessage, banner);
    QCOMPARE(h.recorder.spoken(), QStringList{spoken});
    QCOMPARE(h.recorder.sessionErrors,
             sessionError.isEmpty() ? QStringList{} : QStringList{sessionError});
    QCOMPARE(h.state().addReruraZodaruBets.size(), 1);
    QCOMPARE(h.recorder.balance, 1000.0);
    QCOMPARE(h.recorder.profileRefreshes, 0);
  }

  // No answer to a bet: the lines are held (not removable, not sent again) until the round's
  // bet history tells whether the server took it.
  void aBetWithoutAnAnswerIsSettledByTheRoundsHistory_data() {
    // failure picks how the bet route answers, before says what this terminal had booked or
    // printed earlier, rows is the history the server then shows, and taken is the expected
    // verdict. New failure names need a matching branch in the test body, or the row runs with the
    // accepting reply.
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QJsonArray>("rows");
    QTest::addColumn<bool>("taken");
    QTest::newRow("timed out, on the history")
        << "timeout"
        << "nothing" << QJsonArray{ticketRow("RZ7", 1, 100, "1")} << true;
    QTest::newRow("server error, not on it") << "500"
                                             << "nothing" << QJsonArray{} << false;
    // The row's stake is 60 and the bet's is 100, so it belongs to some other bet and must not
    // confirm this one.
    QTest::newRow("server error, only another stake on it")
        << "500"
        << "nothing" << QJsonArray{ticketRow("RZ3", 1, 60, "1")} << false;
    // The earlier bet already owns RZ1. Counting it again would confirm a stake the server does
    // not have, so an equal row alone proves nothing.
    QTest::newRow("timed out, only the ticket already known")
        << "timeout"
        << "accepted" << QJsonArray{ticketRow("RZ1", 1, 100, "1")} << false;
    // Printed by the run before a restart in the same round: a ticket of an earlier bet, though
    // this run never knew it.
    QTest::newRow("timed out, only a ticket the last run printed")
        << "timeout"
        << "printed by the last run" << QJsonArray{ticketRow("RZ1", 1, 100, "1")} << false;
    // Two equal rows, newest first, with one of them already owned: one row is left over, and that
    // one, RZ8, is this bet's ticket.
    QTest::newRow("timed out, one beyond the ticket already known")
        << "timeout"
        << "accepted" << QJsonArray{ticketRow("RZ8", 1, 100, "1"), ticketRow("RZ1", 1, 100, "1")}
        << true;
    // Replies that read but are neither a clear yes nor a clear no: they used to be refusals,
    // and a booked bet's lines stayed free to book again while its ticket never printed.
    QTest::newRow("values as text, on the history")
        << "values as text"
        << "nothing" << QJsonArray{ticketRow("RZ7", 1, 100, "1")} << true;
    QTest::newRow("values as text, not on it") << "values as text"
                                               << "nothing" << QJsonArray{} << false;
    QTest::newRow("no status, on the history")
        << "no status"
        << "nothing" << QJsonArray{ticketRow("RZ7", 1, 100, "1")} << true;
    // The two fields contradict each other, so neither wins. The history decides, and the same
    // reply ends in both verdicts depending on the rows.
    QTest::newRow("success false with status 200, not on it") << "false with 200"
                                                              << "nothing" << QJsonArray{} << false;
    QTest::newRow("success false with status 200, on the history")
        << "false with 200"
        << "nothing" << QJsonArray{ticketRow("RZ7", 1, 100, "1")} << true;
    QTest::newRow("success true with status 400, on the history")
        << "true with 400"
        << "nothing" << QJsonArray{ticketRow("RZ7", 1, 100, "1")} << true;
    // Only the type check keeps a "success" 1 from letting "status" 400 refuse.
    QTest::newRow("success 1 with status 400, on the history")
        << "1 with 400"
        << "nothing" << QJsonArray{ticketRow("RZ7", 1, 100, "1")} << true;
    // A yes whose ticket id is no id: "Ticket_-5.pdf" or "Ticket_1000.pdf" used to print.
    QTest::newRow("ticket id negative, on the history")
        << "id -5"
        << "nothing" << QJsonArray{ticketRow("RZ7", 1, 100, "1")} << true;
    QTest::newRow("ticket id in exponent form, on the history")
        << "id 1e3"
        << "nothing" << QJsonArray{ticketRow("RZ7", 1, 100, "1")} << true;
    QTest::newRow("ticket id in exponent form, not on it") << "id 1e3"
                                                           << "nothing" << QJsonArray{} << false;
    // Text that is no id: "Ticket_.pdf" or "Ticket_ 12 .pdf" used to print.
    QTest::newRow("ticket id empty, on the history")
        << "id empty"
        << "nothing" << QJsonArray{ticketRow("RZ7", 1, 100, "1")} << true;
    QTest::newRow("ticket id padded, on the history")
        << "id padded"
        << "nothing" << QJsonArray{ticketRow("RZ7", 1, 100, "1")} << true;
    QTest::newRow("ticket id ending in a newline, not on it") << "id newline"
                                                              << "nothing" << QJsonArray{} << false;
    QTest::newRow("ticket id with a tab inside, on the history")
        << "id tab"
        << "nothing" << QJsonArray{ticketRow("RZ7", 1, 100, "1")} << true;
    // A row whose ticket id is no id names no ticket this terminal could print or claim.
    QTest::newRow("timed out, only a row whose ticket id is no id")
        << "timeout"
        << "nothing" << QJsonArray{ticketRow(" RZ7 ", 1, 100, "1")} << false;
    // Sent on to another host, whose made-up booking used to print as the ticket.
    QTest::newRow("redirected, on the history")
        << "redirected"
        << "nothing" << QJsonArray{ticketRow("RZ7", 1, 100, "1")} << true;
    QTest::newRow("redirected, not on it") << "redirected"
                                           << "nothing" << QJsonArray{} << false;
    // A clear yes in a body no reply may be is not read.
    QTest::newRow("past the size limit, on the history")
        << "too large"
        << "nothing" << QJsonArray{ticketRow("RZ7", 1, 100, "1")} << true;
    QTest::newRow("past the size limit, not on it") << "too large"
                                                    << "nothing" << QJsonArray{} << false;
    QTest::newRow("nested past the bound, on the history")
        << "too deep"
        << "nothing" << QJsonArray{ticketRow("RZ7", 1, 100, "1")} << true;
  }
  void aBetWithoutAnAnswerIsSettledByTheRoundsHistory() {
    QFETCH(QString, failure);
    QFETCH(QString, before);
    const bool acceptedBefore = before == "accepted";
    QFETCH(QJsonArray, rows);
    QFETCH(bool, taken);
    Bets h;
    h.connect();
    if (acceptedBefore) {
      h.engine().singleAddBet(5, 100, 1);
      auto first = h.bet();
      QTRY_VERIFY(*first);
      h.clock().advance(2000);
      QTRY_COMPARE(h.spooler.jobs.size(), 1);
      // The first bet recorded its own deduction of 100. Clearing it lets the check for no
      // deductions below speak of the second bet alone.
      h.recorder.calls.clear();
    }
    if (before == "printed by the last run") {
      // Marks RZ1 in the store before the bet is sent, as a run before a restart would have left
      // it. This run has no other knowledge of that ticket.
      h.rest.container.read(unsettledBetStoreProvider).markPrinted("RZ1");
    }
    // Baselines, since the accepted bet of some rows has already printed a ticket and refreshed
    // the profile. The later checks count from here.
    const int printed = h.spooler.jobs.size();
    const int refreshes = h.recorder.profileRefreshes;
    // The server takes the request and does not reply. The request then ends only when the clock
    // is moved past the timeout below.
    if (failure == "timeout") h.server().on("POST", kBet).hold();
    if (failure == "500") h.server().on("POST", kBet).reply(500, "down");
    if (failure == "values as text") {
      h.server()
          .on("POST", kBet)
          .reply(200, R"({"status":"200","success":"true","data":{"ticket_id":"RZ7"}})");
    }
    if (failure == "false with 200") {
      h.server()
          .on("POST", kBet)
          .reply(200, R"({"status":200,"success":false,"data":{"ticket_id":"RZ7"}})");
    }
    if (failure == "true with 400") {
      h.server().on("POST", kBet).reply(200, R"({"status":400,"success":true})");
    }
    if (failure == "1 with 400") {
      h.server().on("POST", kBet).reply(200, R"({"status":400,"success":1})");
    }
    if (failure == "id -5") {
      h.server().on("POST", kBet).reply(200, R"({"status":200,"data":{"ticket_id":-5}})");
    }
    if (failure == "id 1e3") {
      h.server().on("POST", kBet).reply(200, R"({"status":200,"data":{"ticket_id":1e3}})");
    }
    if (failure == "id empty") {
      h.server().on("POST", kBet).reply(200, R"({"status":200,"data":{"ticket_id":""}})");
    }
    if (failure == "id padded") {
      h.server().on("POST", kBet).reply(200, R"({"status":200,"data":{"ticket_id":" 12 "}})");
    }
    if (failure == "id newline") {
      h.server().on("POST", kBet).reply(200, R"({"status":200,"data":{"ticket_id":"12\n"}})");
    }
    if (failure == "id tab") {
      h.server().on("POST", kBet).reply(200, R"({"status":200,"data":{"ticket_id":"RZ\t7"}})");
    }
    // Qt sent a POST on as a GET.
    tamvi::test::HttpTestServer elsewhere;
    for (const char* method : {"POST", "GET"}) {
      // This second server would give a clear yes for either method. If the redirect were
      // followed, FAKE9 would be booked as the ticket; the end of the test checks that no request
      // came here.
      elsewhere.on(method, kBet).reply(200, R"({"status":200,"data":{"ticket_id":"FAKE9"}})");
    }
    if (failure == "redirected") {
      h.server().on("POST", kBet).reply(302, "").header("Location", elsewhere.url(kBet).toLatin1());
    }
    if (failure == "no status") {
      h.server().on("POST", kBet).reply(200, R"({"success":true,"data":{"ticket_id":"RZ7"}})");
    }
    const QByteArray yes = R"("success":true,"data":{"ticket_id":"RZ7"})";
    if (failure == "too large") {
      // One byte over the limit, which is read from the same function the client uses, so the row
      // stays at the edge when the environment changes it.
      h.server()
          .on("POST", kBet)
          .reply(200, paddedJson(yes, NetworkApiServices::maxReplyBytesFromEnvironment() + 1));
    }
    if (failure == "too deep") {
      // One level deeper than the reader allows, so the row tests the bound itself and not some
      // far larger depth.
      h.server()
          .on("POST", kBet)
          .reply(200, nestedJson(yes, NetworkApiServices::kMaxReplyDepth + 1));
    }
    // Scripted before the bet goes out, because the first history request follows the failed reply
    // without any further action of the test.
    h.server().on("GET", kHistory).reply(200, historyOf(rows));
    h.engine().singleAddBet(5, 100, 1);
    auto done = h.bet();
    // The request must have reached the server before the clock jumps, otherwise the timeout could
    // fire on a bet that was not sent yet.
    QTRY_COMPARE(h.posts(), acceptedBefore ? 2 : 1);
    if (failure == "timeout") h.clock().advance(25000);
    QTRY_COMPARE(h.server().requests(kHistory).size(), 1);
    QVERIFY(h.recorder.profileRefreshes > refreshes);  // the true wallet
    // The range asked for is a day wider on both sides, 2025-12-31 to 2026-01-02, so a ticket the
    // server dates just before or after midnight is still in it.
    const QUrlQuery query = h.server().requests(kHistory).first().query;
    QCOMPARE(query.queryItemValue("user_id"), QString("101"));
    QCOMPARE(query.queryItemValue("from_date"), QString("2025-12-31"));
    QCOMPARE(query.queryItemValue("to_date"), QString("2026-01-02"));

    if (taken) {
      QTRY_VERIFY(*done);
      QCOMPARE(h.state().showMessage, QString("BET CONFIRMED BY SERVER"));
      QVERIFY(h.state().addReruraZodaruBets.isEmpty());
      QCOMPARE(h.recorder.filtered("deduct:"), QStringList{});  // the wallet is read instead
      // The wallet is read twice: once when the reply turned out to be no answer, and once more
      // when the history confirmed the bet. Reading replaces the deduction, as the server's
      // balance may already contain the stake.
      QCOMPARE(h.recorder.profileRefreshes, refreshes + 2);
      h.clock().advance(2000);
      QTRY_COMPARE(h.spooler.jobs.size(), printed + 1);
      // The server's own ticket, from its history row.
      const QString booked = rows.first().toObject().value("ticket_id").toString();
      // Rows come newest first, so the first row is the unowned one, also in the row with both RZ8
      // and RZ1. Its id must be marked printed, not the one from the unclear reply.
      QVERIFY(h.rest.container.read(unsettledBetStoreProvider).wasPrinted(booked));
    } else {
      // Held while the server is asked again: nothing leaves, nothing is removed.
      QVERIFY(h.bets().state().loading && h.bets().state().confirming);
      // The press is turned down at once: the flag is already true on return, and the request
      // count at the end shows that nothing was sent.
      QVERIFY(*h.bet());
      h.engine().removeSingleBet(5, 100, 1);
      QCOMPARE(h.state().addReruraZodaruBets, (QList<TcBetModel>{{5, 100, 1}}));
      QCOMPARE(h.state().showMessage, QString("BET IN PROGRESS"));
      QCOMPARE(h.recorder.profileRefreshes, refreshes + 1);
      QVERIFY(h.advancingUntil([&] { return *done; }));
      // The second history answer without the ticket settles it as not placed. Only then are the
      // lines released, with their stake unchanged, and free to be sent again.
      QCOMPARE(h.server().requests(kHistory).size(), 2);
      QCOMPARE(h.state().showMessage, QString("BET NOT PLACED"));
      QCOMPARE(h.recorder.spoken(), QStringList{"Bet not placed"});
      QVERIFY(!h.bets().state().loading && !h.bets().state().confirming);
      QCOMPARE(h.state().addReruraZodaruBets, (QList<TcBetModel>{{5, 100, 1}}));
      // The route still answers with the failure, so a clear yes has to be scripted before the
      // released line is sent again.
      h.accept();
      auto again = h.bet();
      QTRY_VERIFY(*again);
    }
    // Adds up the requests: a confirmed bet makes 1, or 2 with an earlier accepted bet. A bet that
    // was not placed adds its second sending, giving 2 or 3. More would mean a stake went out
    // while it was held.
    QCOMPARE(h.posts(), (acceptedBefore ? 2 : 1) + (taken ? 0 : 1));
    QVERIFY(elsewhere.requests().isEmpty());
    const UnsettledBetStore& store = h.rest.container.read(unsettledBetStoreProvider);
    // These ids come from replies that must not be believed: the other host's ticket, the negative
    // number, and 1e3 read as the number 1000.
    for (const char* made : {"FAKE9", "-5", "1000"}) QVERIFY2(!store.wasPrinted(made), made);
  }

  // A failing history is no verdict, unlike an empty one. However often it fails, the line stays
  // held and the bet is not declared lost; only a readable answer releases or confirms it.
  void whileTheHistoryGivesNoAnswerTheLinesStayHeld() {
    Bets h;
    h.connect();
    h.server().on("POST", kBet).reply(502, "bad gateway");
    h.server().on("GET", kHistory).reply(500, "down");
    h.engine().singleAddBet(5, 100, 1);
    auto done = h.bet();
    QTRY_COMPARE(h.historyToasts(), 1);
    // The first retry comes after 3000 ms. Each failed request shows its own notice, so waiting
    // for the second notice means the next wait has already begun.
    h.clock().advance(3000);
    QTRY_COMPARE(h.historyToasts(), 2);
    QCOMPARE(h.state().showMessage, QString("BET NOT CONFIRMED"));
    QVERIFY(h.state().addReruraZodaruBets.size() == 1 && h.bets().state().loading);
    // The next wait is 6000 ms. At 5999 no third request may have left; the single millisecond
    // further down then triggers it, which pins the wait to the exact value.
    h.clock().advance(5999);  // the next wait is twice as long
    QTest::qWait(50);
    QCOMPARE(h.server().requests(kHistory).size(), 2);
    // The working history is put in place during the wait, so the third request is the first to be
    // answered and confirms the bet without a second POST.
    h.server().on("GET", kHistory).reply(200, historyOf({ticketRow("RZ2", 1, 100, "1")}));
    h.clock().advance(1);
    QTRY_VERIFY(*done);
    QCOMPARE(h.state().showMessage, QString("BET CONFIRMED BY SERVER"));
    QCOMPARE(h.posts(), 1);
  }

  // Acceptance follows the flag the bet was sent with, not the AC setting when the reply comes.
  // A bet left unsettled when the terminal stopped is settled at the next visit from the store
  // the last run left, and its ticket prints once: the run after prints nothing again.
  void anUnsettledBetOutlivesARestart() {
    // Each harness has its own data folder, so this separate folder plays the terminal's disk and
    // carries the preference file between three runs.
    QTemporaryDir kept;
    const QString file = "/preferences.ini";
    {
      Bets h;
      h.connect();
      h.server().on("POST", kBet).reply(500, "down");
      h.server().on("GET", kHistory).reply(500, "down");
      h.engine().singleAddBet(5, 100, 1);
      auto done = h.bet();
      QTRY_COMPARE(h.server().requests(kHistory).size(), 1);
      QVERIFY(!*done && h.bets().state().confirming);
      // The run is shut down before its file is copied, so the copy shows what a stopped terminal
      // leaves behind, with the bet still unsettled.
      h.rest.container.disposeAll();
      QVERIFY(QFile::copy(h.data.path() + file, kept.path() + file));
    }
    // The first pass finds the stored bet and settles it. The second starts from the file the
    // first one left and must find nothing to ask about or print.
    for (const bool again : {false, true}) {
      Bets h;
      // QFile::copy does not overwrite, so the new harness's own file has to go first.
      QFile::remove(h.data.path() + file);
      QVERIFY(QFile::copy(kept.path() + file, h.data.path() + file));
      // The history is scripted before connect(), because a run with a stored bet asks for it
      // without any press of a button.
      h.server().on("GET", kHistory).reply(200, historyOf({ticketRow("RZ9", 1, 100, "1")}));
      h.connect();
      if (again) {
        // Gives a stray request 100 ms of real time to show up before its absence is checked.
        QTest::qWait(100);
        QVERIFY(h.server().requests(kHistory).isEmpty());
        QVERIFY(!h.bets().state().loading);
        continue;
      }
      QTRY_COMPARE(h.server().requests(kHistory).size(), 1);
      QVERIFY(h.advancingUntil([&] { return h.spooler.jobs.size() == 1; }));
      QCOMPARE(h.state().showMessage, QString("BET CONFIRMED BY SERVER"));
      QVERIFY(!h.bets().state().loading && !h.bets().state().confirming);
      QVERIFY(h.rest.container.read(unsettledBetStoreProvider)
                  .bets(ReruraZodaruBetNotifier::kStoreKey)
                  .isEmpty());
      h.rest.container.disposeAll();
      QFile::remove(kept.path() + file);
      // Replaces the kept file with the one written after the settlement, which is what the second
      // pass has to start from.
      QVERIFY(QFile::copy(h.data.path() + file, kept.path() + file));
    }
  }

  // A bet the last run left unsettled may have had its ticket printed before the run could drop
  // it (it stopped in between): found again on the history, it is confirmed and not printed a
  // second time.
  void aStoredBetsTicketPrintsOnce_data() {
    // The two rows differ in a single mark in the store, and both must confirm the bet. The mark
    // decides only whether a ticket is still owed to the customer.
    QTest::addColumn<bool>("printedBefore");
    QTest::newRow("not printed yet") << false;
    QTest::newRow("printed before the run stopped") << true;
  }
  void aStoredBetsTicketPrintsOnce() {
    QFETCH(bool, printedBefore);
    Bets h;
    UnsettledBetStore& store = h.rest.container.read(unsettledBetStoreProvider);
    // The stored bet is built by hand so that the state between printing and dropping it can be
    // set up exactly. Its lines have the same fields as in the request, and its game key must be
    // the notifier's store key or the notifier would not find it.
    UnsettledBet left;
    left.id = "left-by-the-last-run";
    left.game = ReruraZodaruBetNotifier::kStoreKey;
    left.userId = "101";
    left.lines = QJsonArray{QJsonObject{{"game_id", "5"}, {"amount", 100}, {"wheel_no", 1}}};
    left.amount = 100;
    left.isPrinter = true;
    left.sentAt = h.clock().now();
    // An empty result means the bet was stored; otherwise keep() returns the problem.
    QVERIFY(!store.keep(left));
    // The mark is set after the bet was kept and its held tickets stay empty, so RZ9 still counts
    // as this bet's own ticket and not as one of an earlier bet.
    if (printedBefore) store.markPrinted("RZ9");
    h.server().on("GET", kHistory).reply(200, historyOf({ticketRow("RZ9", 1, 100, "1")}));
    h.connect();
    QTRY_COMPARE(h.server().requests(kHistory).size(), 1);
    QVERIFY(h.advancingUntil([&] { return !h.bets().state().loading; }));
    QCOMPARE(h.state().showMessage, QString("BET CONFIRMED BY SERVER"));
    QVERIFY(store.bets(left.game).isEmpty());
    const int owed = printedBefore ? 0 : 1;
    // With nothing owed this is true at once and proves little. The 3000 ms and the second count
    // below are what would catch a ticket printed late or twice.
    QVERIFY(h.advancingUntil([&] { return h.spooler.jobs.size() == owed; }));
    h.clock().advance(3000);
    QTest::qWait(50);
    QCOMPARE(h.spooler.jobs.size(), owed);
    QVERIFY(store.wasPrinted("RZ9"));
  }

  // A terminal bets all day: what a bet without an answer is measured against (and stores) is
  // its own round's tickets, not every ticket of the day, and its ticket still prints once.
  void aBetWithoutAnAnswerHoldsOnlyItsOwnRoundsTickets() {
    Bets h;
    h.recorder.balance = 100000;
    h.connect();
    // Books one accepted bet of 100 under the given ticket and waits for it. A QVERIFY that fails
    // in here leaves only the lambda, so the loop has to ask whether the test has failed.
    auto bookIn = [&](int round, const QString& ticket) {
      h.server()
          .on("POST", kBet)
          .reply(200, QJsonDocument(QJsonObject{{"status", 200},
                                                {"data", QJsonObject{{"ticket_id", ticket},
                                                                     {"period_no", round}}}})
                          .toJson(QJsonDocument::Compact));
      h.engine().singleAddBet(5, 100, 1);
      auto done = h.bet();
      QVERIFY(QTest::qWaitFor([&] { return *done; }, 5000));
    };
    // Runs through three times as many rounds as the notifier keeps tickets for, so old rounds
    // must have been dropped by the time the last bet is sent.
    const int last = 1000 + ReruraZodaruBetNotifier::kRoundsKept * 3;
    for (int games = 1001; games <= last; ++games) {
      // The result served is one lower than the round wanted, because a bet is named after the
      // latest result plus one: result 1000 makes the bet go to round 1001.
      h.server()
          .on("GET", "/api/rerura_zodaru/result")
          .reply(200, QByteArray(R"({"success":true,"result_rerura_zodaru":[{"id":)") +
                          QByteArray::number(games) + R"(,"games_no":)" +
                          QByteArray::number(games - 1) + "}]}");
      bool loaded = false;
      h.results().reruraZodaruResultApi("", 6, 0, 2, {.shouldInitialLoading = true},
                                        [&] { loaded = true; });
      QTRY_VERIFY(loaded);
      bookIn(games, QStringLiteral("RZ%1").arg(games));
      // Stops here after a failure inside bookIn, which could otherwise repeat its wait of five
      // seconds for every remaining round.
      if (QTest::currentTestFailed()) return;
    }
    // A second ticket in the last round, so the check below shows that all tickets of the round
    // are held and not just the newest.
    bookIn(last, QStringLiteral("RZ%1b").arg(last));
    // Every ticket booked so far has printed.
    const int printed = last - 1000 + 1;
    QVERIFY(h.advancingUntil([&] { return h.spooler.jobs.size() == printed; }));
    h.server().on("POST", kBet).hold();
    h.server()
        .on("GET", kHistory)
        .reply(200, historyOf({ticketRow("RZ-new", last, 100, "1"),
                               ticketRow(QString("RZ%1b").arg(last), last, 100, "1"),
                               ticketRow(QString("RZ%1").arg(last), last, 100, "1")}));
    h.engine().singleAddBet(5, 100, 1);
    auto done = h.bet();
    // Read straight after bet() with the reply still held back: the bet has to be in the store
    // while it is in flight, or a stop at this moment would lose it.
    const QList<UnsettledBet> open =
        h.rest.container.read(unsettledBetStoreProvider).bets(ReruraZodaruBetNotifier::kStoreKey);
    QCOMPARE(open.size(), 1);
    QStringList held = open.first().heldTickets;
    // Sorted so that the check does not depend on the order in which the store lists the tickets.
    // RZ with the round sorts before the same text with a b behind it.
    held.sort();
    QCOMPARE(held, (QStringList{QString("RZ%1").arg(last), QString("RZ%1b").arg(last)}));
    h.clock().advance(25000);
    QVERIFY(h.advancingUntil([&] { return *done; }));
    QCOMPARE(h.state().showMessage, QString("BET CONFIRMED BY SERVER"));
    // Exactly one more ticket: RZ-new is the single row of the three that no earlier bet holds.
    QVERIFY(h.advancingUntil([&] { return h.spooler.jobs.size() == printed + 1; }));
    QTest::qWait(50);
    QCOMPARE(h.spooler.jobs.size(), printed + 1);
  }

  // Ten equal tickets printed in the round, then an eleventh equal bet without a clear answer.
  // The history comes in pages of ten, newest first, so the eleventh ticket is on the first page
  // and the count that tells it is there ends only on the second. The settlement used to look
  // for its ticket on the last page read alone and took the first, printed ticket: the bet was
  // booked and debited and no ticket printed. Past fifty such tickets it read no further than
  // five pages, and a booked bet counted as not placed.
  void aSettlementPastTheFirstPageTakesTheTicketNoEarlierBetTook_data() {
    // before is the number of equal tickets already printed in the round. With 10 the history
    // needs two pages, with 50 it needs six. booked says whether the server took the last bet; the
    // reply alone does not reveal it.
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<bool>("booked");
    QTest::addColumn<int>("before");
    const QByteArray yes = R"("success":true,"data":{"ticket_id":"RZ11","period_no":1001})";
    QTest::newRow("values as text, booked")
        << QByteArray(R"({"status":"200","success":"true","data":{"ticket_id":"RZ11"}})")
        << QByteArray("application/json") << true << 10;
    QTest::newRow("values as text, not booked")
        << QByteArray(R"({"status":"200","success":"true","data":{"ticket_id":"RZ11"}})")
        << QByteArray("application/json") << false << 10;
    QTest::newRow("success yes, booked")
        << QByteArray(R"({"success":"yes"})") << QByteArray("application/json") << true << 10;
    // A gateway's page is not JSON at all, yet the bet behind it may have been booked, so it goes
    // to the history like the other unclear replies.
    QTest::newRow("an HTML page, booked") << QByteArray("<html><body>Bad gateway</body></html>")
                                          << QByteArray("text/html") << true << 10;
    QTest::newRow("past the size limit, booked")
        << paddedJson(yes, NetworkApiServices::maxReplyBytesFromEnvironment() + 1)
        << QByteArray("application/json") << true << 10;
    QTest::newRow("values as text, booked, after fifty")
        << QByteArray(R"({"status":"200","success":"true"})") << QByteArray("application/json")
        << true << 50;
    QTest::newRow("values as text, not booked, after fifty")
        << QByteArray(R"({"status":"200","success":"true"})") << QByteArray("application/json")
        << false << 50;
  }
  void aSettlementPastTheFirstPageTakesTheTicketNoEarlierBetTook() {
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, contentType);
    QFETCH(bool, booked);
    QFETCH(int, before);
    Bets h;
    h.usb.reportAfterMs = 0;
    h.recorder.balance = 100000;
    h.connect();
    int booking = 0;
    // Shared by both routes: a booked bet is put at the front, and the history serves slices of
    // it. The order matters, since the expected pages below depend on the newest ticket coming
    // first.
    QJsonArray ledger;  // the server's tickets of the round, newest first
    h.server().on("POST", kBet).respond([&](const tamvi::test::RecordedRequest&) {
      const QString id = QStringLiteral("RZ%1").arg(++booking);
      ledger.prepend(ticketRow(id, 1001, 10, "1"));
      return okReply(
          QJsonDocument(QJsonObject{{"status", 200}, {"data", QJsonObject{{"ticket_id", id}}}})
              .toJson(QJsonDocument::Compact));
    });
    h.server().on("GET", kHistory).respond([&](const tamvi::test::RecordedRequest& r) {
      // Answers by offset and limit as a paging server does. A slice past the end is an empty
      // page, which tells the reader that the list is over.
      const int offset = r.query.queryItemValue("offset").toInt();
      const int limit = r.query.queryItemValue("limit").toInt();
      return okReply(
          historyOf(QJsonArray::fromVariantList(ledger.toVariantList().mid(offset, limit))));
    });
    UnsettledBetStore& store = h.rest.container.read(unsettledBetStoreProvider);
    // Equal bets on purpose, same number, stake and wheel, so that no field of a row but its
    // ticket id can tell the last bet from the earlier ones.
    for (int i = 1; i <= before; ++i) {
      h.engine().singleAddBet(3, 10, 1);
      auto done = h.bet();
      QVERIFY(QTest::qWaitFor([&] { return *done; }, 5000));
    }
    QVERIFY(h.advancingUntil([&] { return h.spooler.jobs.size() == before; }));
    // All earlier tickets must carry their printed mark before the last bet goes out, as the
    // settlement may only pass over tickets it knows to be taken.
    for (int i = 1; i <= before; ++i) QVERIFY(store.wasPrinted(QStringLiteral("RZ%1").arg(i)));
    const QString mine = QStringLiteral("RZ%1").arg(before + 1);

    // Takes the place of the booking responder: the ledger grows only in the booked rows, while
    // the same unclear reply goes out either way.
    h.server().on("POST", kBet).respond([&](const tamvi::test::RecordedRequest&) {
      if (booked) ledger.prepend(ticketRow(mine, 1001, 10, "1"));
      return okReply(reply, contentType);
    });
    h.engine().singleAddBet(3, 10, 1);
    auto done = h.bet();
    QVERIFY(h.advancingUntil([&] { return *done; }));
    QCOMPARE(h.posts(), before + 1);
    QList<int> pages;  // every page down to the one past the earlier tickets
    // With 10 earlier tickets and pages of ten this gives offsets 0 and 10; with 50 it gives 0,
    // 10, 20, 30, 40 and 50. In the booked case the first page holds RZ11 to RZ2, and only the
    // second, with RZ1, shows that there are eleven.
    for (int offset = 0; offset <= before; offset += ReruraZodaruBetNotifier::kHistoryPage)
      pages << offset;
    QList<int> offsets;
    for (const auto& asked : h.server().requests(kHistory))
      offsets << asked.query.queryItemValue("offset").toInt();
    if (booked) {
      // Read until the count tells: the newest row is the one no earlier bet took.
      QCOMPARE(offsets, pages);
      QCOMPARE(h.state().showMessage, QString("BET CONFIRMED BY SERVER"));
      QVERIFY(h.state().addReruraZodaruBets.isEmpty());
      QVERIFY(h.advancingUntil([&] { return h.spooler.jobs.size() == before + 1; }));
      QVERIFY(store.wasPrinted(mine));
      QTest::qWait(50);
      QCOMPARE(h.spooler.jobs.size(), before + 1);
    } else {
      // Only the earlier bets' rows: not this one, asked twice.
      QCOMPARE(offsets, pages + pages);
      QCOMPARE(h.state().showMessage, QString("BET NOT PLACED"));
      QCOMPARE(h.state().addReruraZodaruBets, (QList<TcBetModel>{{3, 10, 1}}));
      QTest::qWait(50);
      QCOMPARE(h.spooler.jobs.size(), before);
    }
  }

  // Each row switches the setting against the flag the bet was sent with. The second column moves
  // the round's lock before or after the reply, because both orders can happen at the terminal.
  void anAcSwitchDuringTheRequestFollowsTheBetsOwnFlag_data() {
    QTest::addColumn<bool>("isprinter");
    QTest::addColumn<bool>("lockDuringRequest");
    QTest::newRow("printed ticket, AC off, reply before the lock") << true << false;
    QTest::newRow("printed ticket, AC off, lock during the request") << true << true;
    QTest::newRow("ticket without printer, AC on") << false << false;
  }
  void anAcSwitchDuringTheRequestFollowsTheBetsOwnFlag() {
    QFETCH(bool, isprinter);
    QFETCH(bool, lockDuringRequest);
    Bets h(isprinter);
    h.accept(400);
    h.connect();
    h.second(100, 1);
    h.clock().advance(2000);
    h.engine().singleAddBet(5, 100, 1);
    auto done = h.bet(isprinter);
    // The request left with its own flag in the line above, and the reply takes 400 ms of real
    // time, so this switch falls into the flight.
    h.settings().setAutoClaim(!isprinter);
    if (lockDuringRequest) {
      h.tick(10, 1);
      h.clock().advance(600);
    }
    QTRY_VERIFY(*done);
    if (!lockDuringRequest) {
      h.tick(10, 1);
      h.clock().advance(600);
    }
    QTest::qWait(100);
    // The lock may submit pending lines by itself, so a bet whose lines were not recognised as
    // sent would show up here as a second request.
    QCOMPARE(h.posts(), 1);
    QCOMPARE(h.recorder.filtered("deduct:"), QStringList{"100"});
    // Nothing may be left pending in either mode: with a printer the staged and sent amounts are
    // both 0, without one both are 100.
    QCOMPARE(h.state().displayPlayAmount - h.state().totalSentAmount, 0);
    h.clock().advance(2000);
    if (isprinter) {
      QVERIFY(h.state().addReruraZodaruBets.isEmpty());
      QTRY_COMPARE(h.spooler.jobs.size(), 1);  // the server pays it only when claimed
    } else {
      QCOMPARE(h.state().addReruraZodaruBets, (QList<TcBetModel>{{5, 100, 1}}));
      QTest::qWait(50);
      QCOMPARE(h.spooler.jobs.size(), 0);
    }
  }

  // Removing or clearing what a request carries would look like a cancellation; the server takes
  // the stakes all the same.
  void linesInFlightCannotBeRemovedOrCleared() {
    Bets h;
    h.accept(300);
    h.engine().singleAddBet(5, 100, 1);
    h.engine().singleAddBet(12, 20, 2);
    auto done = h.bet();
    h.engine().singleAddBet(5, 30, 1);  // staged meanwhile: free to go
    // Wheel 1 holds 130 on number 5, of which 100 is in flight. Asking to remove 1000 takes away
    // just the 30 staged later and stops at the 100.
    h.engine().removeSingleBet(5, 1000, 1);
    QCOMPARE(h.state().addReruraZodaruBets, (QList<TcBetModel>{{5, 100, 1}, {12, 20, 2}}));
    QCOMPARE(h.state().showMessage, QString("BET IN PROGRESS"));
    h.engine().doubleRowRemoveBets(1, 20);
    h.engine().clearBets();
    h.engine().randomDoubleBets(5, 10, 0);
    // The random bets may also fall on number 12, so its amount can be above 20, but the 20 in
    // flight must still be there. The clearing that follows takes the random stakes off again.
    QCOMPARE(h.state().w2Bets.value(12) >= 20, true);
    h.engine().clearBets();
    QCOMPARE(h.state().addReruraZodaruBets, (QList<TcBetModel>{{5, 100, 1}, {12, 20, 2}}));
    // The totals must follow the lines: 100 on wheel 1 and 20 on wheel 2 give 120, with no trace
    // of the stakes that were removed.
    QCOMPARE(h.state().displayPlayAmount, 120);
    QCOMPARE(h.state().singleTotalAmount + h.state().doubleTotalAmount, 120);
    QTRY_VERIFY(*done);
    QVERIFY(h.state().addReruraZodaruBets.isEmpty());
    QCOMPARE(h.recorder.filtered("deduct:"), QStringList{"120"});
  }

  // The second press finds loading already set and is answered at once, without waiting for the
  // first reply. Its callback still has to run, or its caller would wait for good.
  void twoQuickPressesSendOneRequestAndTheSecondIsTold() {
    Bets h;
    h.accept(200);
    h.engine().singleAddBet(5, 100, 1);
    auto first = h.bet();
    auto second = h.bet();
    QVERIFY(*second);
    QCOMPARE(h.state().showMessage, QString("PREVIOUS BET STILL IN PROGRESS"));
    QTRY_VERIFY(*first);
    QCOMPARE(h.posts(), 1);
    QCOMPARE(h.recorder.filtered("deduct:"), QStringList{"100"});
  }

  void aTicketCheckNeitherReenablesBetNorBlocksTheLocksSubmission() {
    Bets h(false);
    // The bet's reply takes 800 ms and the check's none, so the check ends first and the test can
    // see whether its end touches the bet's loading flag.
    h.accept(800);
    h.server().on("POST", kCheck).reply(200, R"({"success":false,"message":"No win"})");
    h.engine().singleAddBet(5, 100, 1);
    auto bet = h.bet(false);
    bool checked = false;
    h.bets().checkTicketApi("RZ9", [&](const QJsonObject&) { checked = true; });
    QTRY_VERIFY(checked);
    QVERIFY(h.bets().state().loading);  // the bet is still in flight
    QVERIFY(!h.bets().state().ticketLoading);
    QTRY_VERIFY(*bet);

    // A check in flight at the lock: the automatic submission still goes out.
    Bets lock(false);
    // The check is kept open for 300 ms of real time, while the round reaches its lock through the
    // harness clock in the lines below. The lock therefore meets a check that is still running.
    lock.server().on("POST", kCheck).reply(200, R"({"success":false})").delay(300);
    lock.connect();
    lock.second(100, 1);
    lock.engine().singleAddBet(5, 100, 1);
    bool lockChecked = false;
    lock.bets().checkTicketApi("RZ9", [&](const QJsonObject&) { lockChecked = true; });
    lock.tick(10, 1);
    lock.clock().advance(600);
    QTRY_COMPARE(lock.posts(), 1);
    QTRY_VERIFY(lockChecked);
  }

  void onlyTheLinesSentLeaveTheListAndOnlyTheirAmountIsDeducted() {
    Bets h;
    h.accept(300);
    h.engine().singleAddBet(5, 100, 1);
    h.engine().singleAddBet(12, 20, 2);
    auto done = h.bet();
    // Number 5 on wheel 1 now stands at 150. The reply takes off the 100 that was sent, so 50
    // remains; removing the whole line would lose the later stake.
    h.engine().singleAddBet(5, 50, 1);  // staged while the request is in flight
    h.engine().singleAddBet(3, 10, 3);
    QTRY_VERIFY(*done);
    QCOMPARE(h.recorder.filtered("deduct:"), QStringList{"120"});
    QCOMPARE(h.state().addReruraZodaruBets, (QList<TcBetModel>{{5, 50, 1}, {3, 10, 3}}));
    // 50 and 10 are left over, and with a sent amount of 0 the full 60 counts as pending for the
    // next submission.
    QCOMPARE(h.state().displayPlayAmount, 60);
    QCOMPARE(h.state().totalSentAmount, 0);  // still unsent, still pending
    QCOMPARE(h.recorder.balance, 880.0);
  }

  void aLineClearedAndStagedAgainDuringTheFlightStaysUnsent() {
    Bets h;
    h.accept(300);
    h.engine().singleAddBet(5, 100, 1);
    auto done = h.bet();
    // The only line is in flight, so clearing takes nothing. The 40 staged next brings it to 140,
    // and the reply takes off the 100 that was sent, leaving 40.
    h.engine().clearBets();
    h.engine().singleAddBet(5, 40, 1);
    QTRY_VERIFY(*done);
    QCOMPARE(h.state().addReruraZodaruBets, (QList<TcBetModel>{{5, 40, 1}}));
    QCOMPARE(h.recorder.filtered("deduct:"), QStringList{"100"});
  }

  void thePrintingLocksClearingSparesTheLinesInFlight() {
    Bets h;
    h.accept(400);
    // The reply takes 400 ms of real time, so the lock reached through the clock below comes
    // first. Its clearing removes the later 30 and 10 and leaves the 100 for the reply to take
    // off.
    h.connect();
    h.second(100, 1);
    h.clock().advance(2000);
    h.engine().singleAddBet(5, 100, 1);
    auto done = h.bet();
    h.engine().singleAddBet(5, 30, 1);
    h.engine().singleAddBet(8, 10, 2);
    h.tick(10, 1);
    h.clock().advance(600);
    QCOMPARE(h.state().showMessage, QString("BETS CLEARED"));
    QCOMPARE(h.state().addReruraZodaruBets, (QList<TcBetModel>{{5, 100, 1}}));
    QTRY_VERIFY(*done);
    QVERIFY(h.state().addReruraZodaruBets.isEmpty());
    QCOMPARE(h.recorder.filtered("deduct:"), QStringList{"100"});
  }

  // The missing user is noticed before anything is sent or locked: the callback has run on return,
  // loading is off, the line is still staged and the server saw no request of any kind.
  void withoutASessionTheBetIsNotSentAndTheRetailerIsTold() {
    Bets h(true, QString());
    h.engine().singleAddBet(5, 100, 1);
    QVERIFY(*h.bet());
    QCOMPARE(h.state().showMessage, QString("BET NOT SENT: NO USER SESSION"));
    QVERIFY(!h.bets().state().loading);
    QCOMPARE(h.state().addReruraZodaruBets.size(), 1);
    QCOMPARE(h.server().requests().size(), 0);
  }

  void theDrawTimeIsTheNextMinuteOnTheTwelveHourClock_data() {
    QTest::addColumn<QTime>("now");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    // 09:58:30 plus 45 s is 09:59:15, shown as 09:59 AM with the seconds dropped.
    QTest::newRow("morning") << QTime(9, 58, 30) << 45 << "09:59 AM";
    // 23:59:20 plus 40 s lands exactly on the next day, where hour 0 has to read 12 AM on this
    // clock.
    QTest::newRow("midnight") << QTime(23, 59, 20) << 40 << "12:00 AM";
    QTest::newRow("afternoon") << QTime(13, 5, 0) << 0 << "01:05 PM";
  }
  void theDrawTimeIsTheNextMinuteOnTheTwelveHourClock() {
    QFETCH(QTime, now);
    QFETCH(int, seconds);
    QFETCH(QString, text);
    Bets h;
    h.clock().setWallClock(QDateTime(QDate(2026, 3, 1), now));
    QCOMPARE(h.bets().getNextDrawTimeFormatted(seconds), text);
  }

  // A ticket id written as a bare number past 2^63 used to be read through a double, so the
  // ticket printed as 9223372036854776000 and could never be claimed.
  void aTicketIdPastADoubleKeepsEveryDigit() {
    Bets h;
    // This is 2^63 + 1, which neither a signed 64-bit integer nor a double can hold, so the digits
    // have to come from the reply's text.
    const QString id = "9223372036854775809";
    h.server()
        .on("POST", kBet)
        .reply(200,
               R"({"status":200,"data":{"ticket_id":)" + id.toLatin1() + R"(,"period_no":1001}})");
    h.engine().singleAddBet(5, 100, 1);
    auto done = h.bet();
    QTRY_VERIFY(*done);
    QCOMPARE(h.state().showMessage, QString("BET SUCCESSFULLY DONE"));
    QVERIFY(h.rest.container.read(unsettledBetStoreProvider).wasPrinted(id));
    QVERIFY(!h.rest.container.read(unsettledBetStoreProvider).wasPrinted("9223372036854776000"));
  }

  // Ids carry letters: a text id without white space is the ticket, booked at once.
  void aTicketIdWithLettersBooksAtOnce() {
    Bets h;
    h.server()
        .on("POST", kBet)
        .reply(200, R"({"status":200,"data":{"ticket_id":"QJ00000001","period_no":1001}})");
    h.engine().singleAddBet(5, 100, 1);
    auto done = h.bet();
    QTRY_VERIFY(*done);
    QCOMPARE(h.state().showMessage, QString("BET SUCCESSFULLY DONE"));
    h.clock().advance(2000);
    QTRY_COMPARE(h.spooler.jobs.size(), 1);
    QVERIFY(h.rest.container.read(unsettledBetStoreProvider).wasPrinted("QJ00000001"));
    // A clear yes needs no second opinion: the history is not asked when the id can be used as it
    // stands.
    QVERIFY(h.server().requests(kHistory).isEmpty());
  }

  // Status 0 stands for a check that sends no request. refreshes tells whether the wallet must be
  // read again: 1 where the ticket was paid or may have been, 0 where a refusal or a missing id
  // rules it out.
  void aTicketCheckAnswersEveryOutcomeAsAMap_data() {
    QTest::addColumn<QString>("ticket");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("refreshes");
    QTest::newRow("empty id") << "" << 0 << QByteArray() << false
                              << "Please enter a valid Ticket ID" << 0;
    QTest::newRow("claimed") << "RZ1" << 200 << QByteArray(R"({"success":true,"message":"ok"})")
                             << true << "ok" << 1;
    QTest::newRow("success as 1") << "RZ1" << 200 << QByteArray(R"({"success":1,"message":"ok"})")
                                  << true << "ok" << 1;
    QTest::newRow("data only") << "RZ1" << 200 << QByteArray(R"({"data":{"win":5}})") << false << ""
                               << 1;
    QTest::newRow("refused") << "RZ1" << 200 << QByteArray(R"({"success":false,"message":"No"})")
                             << false << "No" << 0;
    QTest::newRow("success 0") << "RZ1" << 200 << QByteArray(R"({"success":0,"message":"No"})")
                               << false << "No" << 0;
    // A 400 is an answer that the claim was turned down, so the wallet stays as it is. The 500 in
    // the last row says nothing about the claim and has the wallet read again.
    QTest::newRow("failed") << "RZ1" << 400 << QByteArray("bad") << false
                            << "Error checking ticket: Invalid Request: " << 0;
    // Outcomes that may have paid the ticket: the wallet is read again, and the retailer told.
    QTest::newRow("success as text")
        << "RZ1" << 200 << QByteArray(R"({"success":"true","message":"ok"})") << false
        << QString::fromLatin1(kClaimNotConfirmed) << 1;
    QTest::newRow("refused with data")
        << "RZ1" << 200 << QByteArray(R"({"success":false,"message":"No","data":{"win":5}})")
        << false << QString::fromLatin1(kClaimNotConfirmed) << 1;
    QTest::newRow("no success") << "RZ1" << 200 << QByteArray(R"({"message":"ok"})") << false
                                << QString::fromLatin1(kClaimNotConfirmed) << 1;
    QTest::newRow("server error") << "RZ1" << 500 << QByteArray("{}") << false
                                  << "Error checking ticket: Error During Communication: " << 1;
  }
  void aTicketCheckAnswersEveryOutcomeAsAMap() {
    QFETCH(QString, ticket);
    QFETCH(int, status);
    QFETCH(QByteArray, reply);
    QFETCH(bool, success);
    QFETCH(QString, message);
    QFETCH(int, refreshes);
    Bets h;
    if (status) h.server().on("POST", kCheck).reply(status, reply);
    std::optional<QJsonObject> answer;
    h.bets().checkTicketApi(ticket, [&](const QJsonObject& a) { answer = a; });
    QTRY_VERIFY(answer.has_value());
    QVERIFY(!h.bets().state().ticketLoading);
    const QJsonValue s = answer->value("success");
    // The callback passes success on as a boolean or as the number 1, and both count as yes. Text
    // such as "true" does not.
    QCOMPARE(s.isBool() ? s.toBool() : s.toInt() == 1, success);
    const QString text = answer->value("message").toString();
    // Compared by its beginning, since error texts may go on with details of the reply. An empty
    // expectation skips the check.
    QVERIFY2(message.isEmpty() || text.startsWith(message), qPrintable(text));
    QCOMPARE(h.recorder.profileRefreshes, refreshes);
    if (status) {
      QCOMPARE(h.server().requests(kCheck).first().body,
               R"({"user_id":"101","ticket_id":")" + ticket.toUtf8() + R"("})");
    } else {
      QCOMPARE(h.server().requests().size(), 0);
    }
  }

  void aTicketCheckWithoutASessionSendsNothing() {
    Bets h(true, QString());
    std::optional<QJsonObject> answer;
    h.bets().checkTicketApi("RZ1", [&](const QJsonObject& a) { answer = a; });
    // Read without waiting: the callback must have run before checkTicketApi returns, as no
    // request is there to wait for.
    QCOMPARE(answer->value("message").toString(), QString("User session not found"));
    QVERIFY(!h.bets().state().ticketLoading);
  }

  // A bet the server booked whose reply never came, stored when the terminal was stopped,
  // beside a neighbour left half written: the next run settles it from the history and prints
  // its ticket once, tells the retailer once, and the damaged text stays in the data folder.
  void aStoredBetBesideAHalfWrittenOneIsSettledAndPrintedOnce_data() {
    QTest::addColumn<QString>("form");
    QTest::newRow("a key each") << "keys";
    QTest::newRow("the single text of earlier runs") << "single text";
  }
  void aStoredBetBesideAHalfWrittenOneIsSettledAndPrintedOnce() {
    QFETCH(QString, form);
    QTemporaryDir kept;
    // What one run leaves in its data folder, carried to the next run's.
    auto carry = [](const QString& from, const QString& to) {
      for (const QString& name : QDir(from).entryList(QDir::Files)) {
        // An existing target would make QFile::copy fail, so it is removed first. Files that exist
        // only in the target folder stay.
        QFile::remove(to + "/" + name);
        QVERIFY(QFile::copy(from + "/" + name, to + "/" + name));
      }
    };
    {
      Bets h;
      h.connect();
      // With the reply held back the bet stays in flight and in the store when the run is shut
      // down, as if the terminal had lost power.
      h.server().on("POST", kBet).hold();
      h.engine().singleAddBet(5, 100, 1);
      auto done = h.bet();
      QTRY_COMPARE(h.posts(), 1);
      QVERIFY(!*done);
      h.rest.container.disposeAll();
      carry(h.data.path(), kept.path());
    }
    // The bet as that run stored it, written again beside a neighbour cut half way, in the form
    // of the row.
    const QList<UnsettledBet> left =
        UnsettledBetStore(kept.path()).bets(ReruraZodaruBetNotifier::kStoreKey);
    QCOMPARE(left.size(), 1);
    // A copy under another id, so both entries would be valid bets if the neighbour were written
    // in full. Only the cut makes it unreadable.
    UnsettledBet neighbour = left.first();
    neighbour.id = "neighbour";
    const auto json = [](const UnsettledBet& bet) {
      return QJsonDocument(bet.toJson()).toJson(QJsonDocument::Compact);
    };
    const auto base64 = [](const QByteArray& bytes) {
      return QString::fromLatin1(
          bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    };
    QByteArray damaged;
    {
      const auto prefs = openPreferences(kept.path());
      // Takes out what the run stored itself, so the file holds the bet in just the form this row
      // is about.
      prefs->remove("unsettledBets");
      if (form == "keys") {
        const QString cut = base64(json(neighbour));
        // Half of the encoded text. The other bet has a key of its own and is not touched by the
        // cut.
        damaged = cut.left(cut.size() / 2).toLatin1();
        prefs->setValue("unsettledBets/bet-" + left.first().id, base64(json(left.first())));
        prefs->setValue("unsettledBets/bet-neighbour", QString::fromLatin1(damaged));
      } else {
        const QByteArray cut = json(neighbour);
        // One array with a whole bet, a comma and half a bet, without the closing bracket. The
        // text as a whole is not valid JSON, yet the first bet in it still has to be found and
        // settled.
        damaged = "[" + json(left.first()) + "," + cut.left(cut.size() / 2);
        prefs->setValue("unsettledBets/bets", QString::fromUtf8(damaged));
      }
    }
    for (const bool again : {false, true}) {
      Bets h;
      carry(kept.path(), h.data.path());
      h.server().on("GET", kHistory).reply(200, historyOf({ticketRow("RZ9", 1, 100, "1")}));
      // Expected in the first pass, where the damaged text is moved aside. Qt Test also fails the
      // test if the announced message does not appear.
      if (!again) QTest::ignoreMessage(QtWarningMsg, QRegularExpression("kept aside in"));
      h.connect();
      if (!again) {
        QTRY_COMPARE(h.server().requests(kHistory).size(), 1);
        QVERIFY(h.advancingUntil([&] { return h.spooler.jobs.size() == 1; }));
        QCOMPARE(h.state().showMessage, QString("BET CONFIRMED BY SERVER"));
      }
      h.clock().advance(3000);
      QTest::qWait(50);
      QCOMPARE(h.spooler.jobs.size(), again ? 0 : 1);
      QCOMPARE(h.rest.toaster.messages.filter(UnsettledBetStore::kDamageNotice).size(),
               again ? 0 : 1);
      QVERIFY(h.rest.container.read(unsettledBetStoreProvider)
                  .bets(ReruraZodaruBetNotifier::kStoreKey)
                  .isEmpty());
      // One file in both passes: the first writes it, and the second receives it through carry and
      // must not add another.
      const QStringList aside = QDir(h.data.path()).entryList({"unsettled-bets-damaged-*"});
      QCOMPARE(aside.size(), 1);
      QFile text(h.data.path() + "/" + aside.first());
      QVERIFY(text.open(QIODevice::ReadOnly));
      // The text must survive byte for byte, the half-written part included, since it may be the
      // last record of a stake.
      QCOMPARE(text.readAll(), damaged);
      h.rest.container.disposeAll();
      carry(h.data.path(), kept.path());
    }
  }

  // A bet that cannot be stored does not leave: its lines stay staged, nothing is deducted, the
  // retailer is told why, and BET sends it once the disk takes writes again.
  void aBetThatCannotBeStoredDoesNotLeave() {
    Bets h;
    h.connect();
    h.engine().singleAddBet(5, 100, 1);
    // A regular file where the data folder should be refuses every write, also to root.
    const QString dir = h.data.path();
    QVERIFY(QDir(dir).removeRecursively());
    {
      QFile blocker(dir);
      QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("bet could not be stored"));
    // The flag is true on return because the bet is turned down before a request is made. Had it
    // left unstored, a stop during the flight would leave no record of it to settle.
    QVERIFY(*h.bet());
    QCOMPARE(h.posts(), 0);
    QCOMPARE(h.state().addReruraZodaruBets, (QList<TcBetModel>{{5, 100, 1}}));
    QVERIFY(!h.bets().state().loading);
    QCOMPARE(h.state().showMessage, QString(ReruraZodaruBetNotifier::kNotWritableBanner));
    QCOMPARE(h.rest.toaster.messages.filter("could not be stored"),
             QStringList{notStoredNotice(StoreProblem::NotWritable)});
    QCOMPARE(h.recorder.filtered("deduct:"), QStringList{});
    QVERIFY(QFile::remove(dir));
    // With the folder back in place the same notifier has to store and send the bet on the next
    // press, without a restart. The deduction of 100 then appears once, for the bet that really
    // left.
    QVERIFY(QDir().mkpath(dir));
    auto again = h.bet();
    QTRY_VERIFY(*again);
    QCOMPARE(h.posts(), 1);
    QVERIFY(h.state().addReruraZodaruBets.isEmpty());
    QCOMPARE(h.recorder.filtered("deduct:"), QStringList{"100"});
  }
};

// The class with Q_OBJECT lives in this .cpp and not in a header, so its moc code has to be
// included here, after the class, for the program to link.
QTEST_MAIN(BetNotifierTest)
#include "tst_bet_notifier.moc"
