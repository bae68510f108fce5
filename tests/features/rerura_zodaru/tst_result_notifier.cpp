/*
 * Checks how the result notifier fetches draw results, moves the wheels and credits wins. Two
 * kinds of time are involved: server replies arrive in real time and are awaited with QTRY macros
 * or short waits, while the crediting delay and the repeats run on the harness clock. A request
 * with an empty date and type 2 asks for the latest result and is guarded against overlap, stale
 * answers and double credit; others just fill an empty list. Tests therefore set the reply, start
 * the request, let it land, and then advance the clock.
 */
#include "core/services/printing/draw_time_registry.h"
#include "support/rerura_zodaru_harness.h"

#include <QtTest>

using namespace tamvi;
using namespace tamvi::rerura;
using tamvi::test::ReruraHarness;

namespace {

const char* kPath = "/api/rerura_zodaru/result";

// Index and result of a wheel get the same digit, and games_no is 1000 plus the id, so round 3
// shows up as 1003.
QJsonObject result(int id, int d1, int d2, int d3) {
  return {{"id", id},
          {"games_no", 1000 + id},
          {"wheel1_index", d1},
          {"wheel1_result", d1},
          {"wheel2_index", d2},
          {"wheel2_result", d2},
          {"wheel3_index", d3},
          {"wheel3_result", d3},
          {"drawtime", "10:02 AM"}};
}

QByteArray reply(const QJsonArray& results, const QJsonValue& win = 0) {
  return QJsonDocument(
             QJsonObject{{"success", true}, {"win_amount", win}, {"result_rerura_zodaru", results}})
      .toJson(QJsonDocument::Compact);
}

struct Results : ReruraHarness {
  Results() { recorder.balance = 1000; }
  // A later call replaces the answer for the requests that follow, which is how a test moves on to
  // the next round.
  void serve(const QByteArray& body, int delayMs = 0) {
    server().on("GET", kPath).reply(200, body).delay(delayMs);
  }
  // Starts a request and answers whether it ended.
  std::shared_ptr<bool> start(const QString& date, int type, ResultRequestOptions options = {}) {
    // Shared with the callback, so the flag stays alive when a test drops the returned pointer and
    // the request ends later.
    auto done = std::make_shared<bool>(false);
    results().reruraZodaruResultApi(date, 6, 0, type, options, [done] { *done = true; });
    return done;
  }
  int requests() { return server().requests(kPath).size(); }
  // A latest result is taken (before its crediting wait).
  void take(int id) { QTRY_COMPARE(results().state().lastProcessedId, id); }
};

}  // namespace

class ResultNotifierTest : public QObject {
  Q_OBJECT

 private slots:
  void aNewResultMovesTheWheelsAtOnceAndIsCreditedTenSecondsLater_data() {
    QTest::addColumn<QJsonValue>("win");
    QTest::addColumn<int>("credited");
    // 250.7 is credited as 250, so the balance ends at 1250.
    QTest::newRow("a fraction is dropped") << QJsonValue(250.7) << 250;
    QTest::newRow("no win, no credit") << QJsonValue(0) << 0;
  }
  void aNewResultMovesTheWheelsAtOnceAndIsCreditedTenSecondsLater() {
    QFETCH(QJsonValue, win);
    QFETCH(int, credited);
    Results h;
    h.serve(reply({result(7, 3, 8, 1)}, win));
    auto done = h.start("", 2);
    QVERIFY(h.results().state().loading);
    h.take(7);
    QVERIFY(!h.results().state().loading);
    // The win is known at once but held here; winAmount, the balance and the result list change
    // when the wait ends.
    QCOMPARE(h.results().state().nextWinAmount, credited);
    QCOMPARE(h.state().firstStopNo, 3);
    QCOMPARE(h.state().secondStopNo, 8);
    QCOMPARE(h.state().win3rdNumber, QString("1"));
    QVERIFY(h.results().state().reruraZodaruResultList.isEmpty());
    // One millisecond short of the wait, to pin its length at exactly 10000.
    h.clock().advance(9999);
    QVERIFY(!*done);
    QCOMPARE(h.recorder.balance, 1000.0);
    h.clock().advance(1);
    QVERIFY(*done);
    QCOMPARE(h.results().state().winAmount, credited);
    QCOMPARE(h.recorder.balance, 1000.0 + credited);
    QCOMPARE(h.results().state().reruraZodaruResultList.size(), 1);
    const QUrlQuery query = h.server().requests(kPath).first().query;
    QCOMPARE(query.queryItemValue("user_id"), QString("101"));
    QCOMPARE(query.queryItemValue("limit"), QString("6"));
    QCOMPARE(query.queryItemValue("type"), QString("rerurazodarutimer"));
  }

  // The server pays an unprinted win at the draw; a wallet read after the result arrived shows
  // it already, so the local credit must not add it again.
  void aWalletReadDuringTheCreditingWaitSupersedesTheLocalCredit_data() {
    QTest::addColumn<bool>("readAfterResult");
    QTest::addColumn<double>("balance");
    // Both rows end at 1900. Here the wallet read during the wait brings it and the local 900 is
    // skipped; in the next row the wallet was read at 1000 and the local credit makes up the sum.
    QTest::newRow("read during the wait") << true << 1900.0;
    QTest::newRow("read before the result") << false << 1900.0;
  }
  void aWalletReadDuringTheCreditingWaitSupersedesTheLocalCredit() {
    QFETCH(bool, readAfterResult);
    QFETCH(double, balance);
    Results h;
    double wallet = 1000;
    // Takes over the wallet read, so a refresh copies whatever wallet holds at that moment and
    // finishes at once.
    h.recorder.refresh = [&](std::function<void()> done) {
      h.recorder.balance = wallet;
      done();
    };
    if (!readAfterResult) h.refreshProfile();  // before the draw: 1000
    wallet = 1900;                             // the draw pays 900
    h.serve(reply({result(7, 3, 8, 1)}, 900));
    auto done = h.start("", 2);
    h.take(7);
    h.clock().advance(4000);
    if (readAfterResult) h.refreshProfile();
    QCOMPARE(h.recorder.balance, readAfterResult ? 1900.0 : 1000.0);
    h.clock().advance(6000);
    QVERIFY(*done);
    QCOMPARE(h.results().state().winAmount, 900);
    QCOMPARE(h.recorder.balance, balance);
    QCOMPARE(h.recorder.filtered("add:"), readAfterResult ? QStringList{} : QStringList{"900"});
  }

  void aSecondLatestRequestWithoutForceDoesNothing() {
    Results h;
    h.serve(reply({result(7, 1, 2, 3)}), 200);
    h.start("", 2);
    // Lowered by hand so that the check below shows whether the second call raised it again.
    h.results().setLoading(false);
    auto second = h.start("", 2);
    QVERIFY(*second);
    QVERIFY(!h.results().state().loading);
    h.start("", 2, {.force = true});
    // Two, not three: the unforced call ended immediately without sending, as the first request
    // was still waiting for its delayed reply.
    QTRY_COMPARE(h.requests(), 2);
  }

  void aStaleAnswerIsAskedAgainTwiceThenGivenUp() {
    Results h;
    h.serve(reply({result(120, 1, 2, 3)}));
    h.start("", 2, {.shouldInitialLoading = true});
    h.take(120);
    // Same id as the round already shown, hence stale; the other digits and the 900 would reveal
    // it if the answer were applied.
    h.serve(reply({result(120, 5, 5, 5)}, 900));
    auto done = h.start("", 2);
    QTRY_COMPARE(h.requests(), 2);
    // Gives the reply real time to be handled, so that the repeat's timer exists before the clock
    // is advanced.
    QTest::qWait(50);
    QCOMPARE(h.requests(), 2);  // the repeat waits 2 s
    QVERIFY(h.results().isFetchingLatest());
    h.clock().advance(2000);
    QTRY_COMPARE(h.requests(), 3);
    QTest::qWait(50);
    h.clock().advance(2000);
    // One request for the first round, one for this one and two repeats make 4.
    QTRY_COMPARE(h.requests(), 4);
    QTRY_VERIFY(*done);
    QVERIFY(!h.results().state().loading);
    QVERIFY(!h.results().isFetchingLatest());
    QCOMPARE(h.state().firstStopNo, 1);  // the wheels keep the previous result
    h.clock().advance(20000);
    QCOMPARE(h.requests(), 4);
    QCOMPARE(h.recorder.balance, 1000.0);
  }

  // A restarted server numbers its draws from the start again: its newest draw, still older than
  // the one shown after the repeats, is taken, and the rounds after it follow as usual.
  void aServerThatNumbersItsDrawsAnewIsFollowed() {
    Results h;
    h.serve(reply({result(120, 1, 2, 3)}));
    h.start("", 2, {.shouldInitialLoading = true});
    h.take(120);
    h.serve(reply({result(3, 4, 5, 6)}));
    auto done = h.start("", 2);
    QTRY_COMPARE(h.requests(), 2);
    // Each pass runs one repeat: two requests are already sent, so the count goes to 3, then 4.
    // Round 120 must stay in place until the last repeat has been answered.
    for (int repeat = 0; repeat < ReruraZodaruResultNotifier::kMaxStaleRetries; ++repeat) {
      QTest::qWait(50);
      QCOMPARE(h.results().state().lastProcessedId, 120);
      h.clock().advance(ReruraZodaruResultNotifier::kStaleRetryMs);
      QTRY_COMPARE(h.requests(), 3 + repeat);
    }
    h.take(3);
    QCOMPARE(h.results().state().latestResult->gamesNo, QJsonValue(1003));
    QCOMPARE(h.state().firstStopNo, 4);
    // Ends the crediting wait, so the request for round 4 is not turned away by the guard.
    h.clock().advance(10000);
    QTRY_VERIFY(*done);
    QVERIFY(!h.results().isFetchingLatest());
    h.serve(reply({result(4, 7, 8, 9)}));
    h.start("", 2);
    h.take(4);
    QCOMPARE(h.requests(), 5);
  }

  // A forced manual refresh is handled although round 120 is not new, but its 300 was credited
  // already, so the balance stays at 1300.
  void aManualRefreshTakesTheSameRoundButNeverCreditsItTwice() {
    Results h;
    h.serve(reply({result(120, 1, 2, 3)}, 300));
    h.start("", 2);
    h.take(120);
    h.clock().advance(10000);
    QCOMPARE(h.recorder.balance, 1300.0);
    h.serve(reply({result(120, 1, 2, 3)}, 300));
    auto done = h.start("", 2, {.force = true, .isManualRefresh = true});
    QTRY_COMPARE(h.requests(), 2);
    h.clock().advance(0);
    QTRY_COMPARE(h.results().state().loading, false);
    h.clock().advance(10000);
    QTRY_VERIFY(*done);
    QCOMPARE(h.recorder.balance, 1300.0);
  }

  void overlappingForcedRequestsCreditOneRoundOnce() {
    Results h;
    h.serve(reply({result(9, 1, 2, 3)}, 500), 100);
    h.start("", 2, {.force = true});
    h.start("", 2, {.force = true});
    QTRY_COMPARE(h.requests(), 2);
    h.take(9);
    // Real time for the second reply to land before the clock reaches the credit; otherwise the
    // test could pass with one reply handled.
    QTest::qWait(200);
    h.clock().advance(10000);
    QCOMPARE(h.recorder.filtered("add:"), QStringList{"500"});
  }

  void theLoadingScreensFetchTakesTheResultAndListButCreditsNothing() {
    Results h;
    h.serve(reply({result(9, 1, 2, 3), result(8, 0, 0, 0)}, 500));
    auto done = h.start("", 2, {.shouldInitialLoading = true});
    QTRY_VERIFY(*done);  // without the 10-second wait
    QCOMPARE(h.results().state().reruraZodaruResultList.size(), 2);
    QCOMPARE(h.results().state().latestResult->idNumber(), 9);
    h.clock().advance(20000);
    QCOMPARE(h.recorder.balance, 1000.0);
    QCOMPARE(h.results().state().winAmount, 0);
  }

  void failuresRaiseTheSocketRuleAndSessionErrors_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("initial");
    QTest::addColumn<QString>("sessionError");
    QTest::newRow("refusal naming a block")
        << 200 << QByteArray(R"({"success":false,"message":"User BLOCKED"})") << false
        << "Session Error: User BLOCKED";
    // success is true, yet a reply without the list counts as a failure.
    QTest::newRow("refusal without list")
        << 200 << QByteArray(R"({"success":true})") << false << "";
    QTest::newRow("server error") << 500 << QByteArray("oops") << false << "";
    QTest::newRow("not an object") << 200 << QByteArray("[1]") << false << "";
    QTest::newRow("index not an integer")
        << 200
        << QByteArray(R"({"success":true,"result_rerura_zodaru":[{"id":1,"wheel1_index":"x"}]})")
        << false << "";
    QTest::newRow("loading screen's fetch") << 500 << QByteArray("oops") << true << "";
  }
  void failuresRaiseTheSocketRuleAndSessionErrors() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, initial);
    QFETCH(QString, sessionError);
    Results h;
    h.connect();
    // With the socket down, a failed fetch has raised hasSocketError by the time 3000 ms have
    // passed; the loading screen's own fetch does not.
    h.socket->connected = false;
    h.server().on("GET", kPath).reply(status, body);
    auto done = h.start("", 2, {.shouldInitialLoading = initial});
    QTRY_VERIFY(*done);
    QVERIFY(!h.results().state().loading);
    QVERIFY(!h.results().isFetchingLatest());
    QVERIFY(!h.results().state().latestResult);
    h.clock().advance(3000);
    QCOMPARE(h.state().hasSocketError, !initial);
    QCOMPARE(h.recorder.sessionErrors,
             sessionError.isEmpty() ? QStringList{} : QStringList{sessionError});
  }

  void otherRequestsOnlyFillAnEmptyList() {
    Results h;
    h.serve(reply({result(3, 1, 1, 1), result(2, 2, 2, 2)}));
    // A date makes this an ordinary request even with type 2: it fills the empty list, sets no
    // latest result and ends without the crediting wait.
    auto first = h.start("2026-01-01", 2);
    QTRY_VERIFY(*first);
    QCOMPARE(h.results().state().reruraZodaruResultList.size(), 2);
    QVERIFY(!h.results().state().latestResult);
    h.serve(reply({result(5, 1, 1, 1)}));
    // Type 1 is no latest request either, and the list already has rows, so round 5 is not shown.
    auto second = h.start("", 1);
    QTRY_VERIFY(*second);
    QCOMPARE(h.results().state().reruraZodaruResultList.first().idNumber(), 3);
    QCOMPARE(h.server().requests(kPath).first().query.queryItemValue("date"),
             QString("2026-01-01"));
  }

  void anEmptyLatestListChangesNothingButLoading() {
    Results h;
    h.serve(reply({}));
    auto done = h.start("", 2);
    QTRY_VERIFY(*done);
    QVERIFY(!h.results().state().loading);
    QVERIFY(!h.results().state().latestResult);
  }

  void withoutASessionNothingIsSent() {
    ReruraHarness h(true, QString());
    bool done = false;
    h.results().reruraZodaruResultApi("", 6, 0, 2, {}, [&] { done = true; });
    // Checked with no waiting in between: the callback runs before the call returns, which is also
    // why a local bool is enough.
    QVERIFY(done);
    QVERIFY(!h.results().state().loading);
    QVERIFY(!h.results().isFetchingLatest());
    QCOMPARE(h.server().requests().size(), 0);
  }

  void theTicketPrinterReadsTheDrawTimeOfTheLatestResult() {
    Results h;
    h.serve(reply({result(4, 1, 1, 1)}));
    h.start("", 2, {.shouldInitialLoading = true});
    h.take(4);
    // Taking the result also puts its draw time into the shared registry, read here through the
    // container.
    QCOMPARE(h.rest.container.read(drawTimeRegistryProvider).firstDrawTime(), QString("10:02 AM"));
  }

  void resetForgetsTheResultAndTheGuard() {
    Results h;
    // The delay keeps the request in flight, so reset has to free the guard itself instead of
    // finding it already released.
    h.serve(reply({result(4, 1, 1, 1)}), 100);
    h.start("", 2);
    h.results().reset();
    QVERIFY(!h.results().isFetchingLatest());
    QCOMPARE(h.results().state(), ReruraZodaruResultState{});
  }
};

QTEST_MAIN(ResultNotifierTest)
#include "tst_result_notifier.moc"
