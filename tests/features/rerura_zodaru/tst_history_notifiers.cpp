/*
 * Checks how the history, report and unclaimed notifiers turn server replies into state. Each test
 * calls a notifier through the harness, waits for the request or the new state, and compares what
 * is shown. The recurring concern is order: a late reply to an older request must not replace
 * newer data, and callbacks and loading flags must still come to an end. The scripted reply for a
 * path can be changed between calls, so a test first waits until the server has counted the
 * earlier request.
 */
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_history_notifier.h"
#include "features/rerura_zodaru/presentation/notifier/unclaimed_tc_notifier.h"
#include "support/rerura_zodaru_harness.h"

#include <QtTest>

using namespace tamvi;
using namespace tamvi::rerura;
using tamvi::test::ReruraHarness;

namespace {

const char* kHistory = "/api/rerura_zodaru/bet_history";
const char* kReport = "/api/rerura_zodaru/user-bets";
const char* kUnclaimed = "/api/rerurazodaru_uncailm_history";

// A page with one ticket, in the shape shared by the history and unclaimed replies. The ticket id
// is the mark by which a test recognises whose page was taken.
QByteArray page(const QString& ticket, bool success = true) {
  return QJsonDocument(
             QJsonObject{{"success", success},
                         {"result_count", 1},
                         {"history_rerurazodaru", QJsonArray{QJsonObject{{"ticket_id", ticket}}}}})
      .toJson(QJsonDocument::Compact);
}

struct Records : ReruraHarness {
  using ReruraHarness::ReruraHarness;
  ReruraZodaruHistoryNotifier& history() {
    return rest.container.read(reruraZodaruHistoryProvider);
  }
  UnclaimedTCNotifier& unclaimed() { return rest.container.read(unclaimedTCProvider); }
  // Gives an empty text when there is no list, no records or no first ticket, so it can be polled
  // before a reply has arrived.
  QString shownTicket() {
    const auto& list = history().state().reruraZodaruHistoryList;
    return list && list->historyRerurazodaru && !list->historyRerurazodaru->isEmpty()
               ? list->historyRerurazodaru->first().ticketId.value_or("")
               : QString();
  }
};

}  // namespace

class HistoryNotifiersTest : public QObject {
  Q_OBJECT

 private slots:
  // One accepted page is followed by a refused one and a server error. The first ticket must
  // survive both.
  void aHistoryPageIsTakenOnlyWhenTheServerSaysSuccess() {
    Records h;
    h.server().on("GET", kHistory).reply(200, page("T1"));
    h.history().reruraZodaruHistoryApi(10, "2026-01-01", "2026-01-31");
    QTRY_COMPARE(h.shownTicket(), QString("T1"));
    const QUrlQuery q = h.server().requests(kHistory).first().query;
    QCOMPARE(q.queryItemValue("offset"), QString("10"));
    QCOMPARE(q.queryItemValue("limit"), QString("10"));
    QCOMPARE(q.queryItemValue("type"), QString("rerurazodarutimer"));
    h.server().on("GET", kHistory).reply(200, page("T2", false));
    h.history().reruraZodaruHistoryApi(20, "2026-01-01", "2026-01-31");
    QTRY_COMPARE(h.server().requests(kHistory).size(), 2);
    h.server().on("GET", kHistory).reply(500, "down");
    h.history().reruraZodaruHistoryApi(30, "2026-01-01", "2026-01-31");
    QTRY_COMPARE(h.server().requests(kHistory).size(), 3);
    // The request count rises when the server receives a request, which is before the notifier has
    // dealt with the reply; the pause gives it that time.
    QTest::qWait(50);
    QCOMPARE(h.shownTicket(), QString("T1"));
  }

  void aSlowOlderPageNeverReplacesTheNewerOne() {
    Records h;
    h.server().on("GET", kHistory).reply(200, page("slow")).delay(800);
    h.history().reruraZodaruHistoryApi(0, "a", "b");
    // The first request has to reach the server before the script changes, or it would be answered
    // with the fast page and nothing would overtake it.
    QTRY_COMPARE(h.server().requests(kHistory).size(), 1);
    h.server().on("GET", kHistory).reply(200, page("fast"));
    h.history().reruraZodaruHistoryApi(10, "a", "b");
    QTRY_COMPARE(h.shownTicket(), QString("fast"));
    // Longer than the 800 ms delay, so the old reply has come in by the time the ticket is
    // compared again.
    QTest::qWait(900);
    QCOMPARE(h.shownTicket(), QString("fast"));

    h.server().on("POST", kUnclaimed).reply(200, page("old")).delay(800);
    h.unclaimed().unclaimedTCHistoryApi(0, "a", "b");
    QTRY_COMPARE(h.server().requests(kUnclaimed).size(), 1);
    h.server().on("POST", kUnclaimed).reply(200, page("new"));
    h.unclaimed().unclaimedTCHistoryApi(0, "c", "d");
    QTRY_VERIFY(h.unclaimed().state().unclaimedData.has_value());
    // The newer request ends the loading state on its own, even though the older one has not been
    // answered yet.
    QVERIFY(!h.unclaimed().state().unclaimedLoading);
    QTest::qWait(900);
    QCOMPARE(h.unclaimed().state().unclaimedData->historyRerurazodaru->first().ticketId,
             std::optional<QString>("new"));

    // The same race for the report, where the start date in the reply tells the two apart.
    h.server().on("POST", kReport).reply(200, R"({"start_date":"old"})").delay(800);
    h.history().tcReportHistoryApi("old", "old");
    QTRY_COMPARE(h.server().requests(kReport).size(), 1);
    h.server().on("POST", kReport).reply(200, R"({"start_date":"new"})");
    h.history().tcReportHistoryApi("new", "new");
    QTRY_VERIFY(h.history().state().tcReportDetailsData.has_value());
    QTest::qWait(900);
    QCOMPARE(h.history().state().tcReportDetailsData->startDate, std::optional<QString>("new"));
    QVERIFY(!h.history().state().reportLoading);
  }

  // The info tabs wait for their own request, whichever way it ends.
  void eachPageRequestSaysOnceWhenItHasEnded() {
    Records h;
    int history = 0, unclaimed = 0;
    h.server().on("GET", kHistory).reply(200, page("slow")).delay(300);
    h.history().reruraZodaruHistoryApi(0, "a", "b", [&] { ++history; });
    QTRY_COMPARE(h.server().requests(kHistory).size(), 1);
    h.server().on("GET", kHistory).reply(500, "down");
    h.history().reruraZodaruHistoryApi(10, "a", "b", [&] { ++history; });
    h.server().on("POST", kUnclaimed).reply(500, "down");
    h.unclaimed().unclaimedTCHistoryApi(0, "a", "b", [&] { ++unclaimed; });
    QTRY_COMPARE(history, 2);  // the superseded one too, without taking its page
    QTRY_COMPARE(unclaimed, 1);
    QTest::qWait(50);
    // A second call for the same request would raise the count to 3 during the pause.
    QCOMPARE(history, 2);
    QCOMPARE(h.shownTicket(), QString());
  }

  void aReportIsClearedFirstAndAFailedOneLeavesNoReport() {
    Records h;
    h.server().on("POST", kReport).reply(200, R"({"start_date":"2026-01-01","data":{"ntp":5}})");
    h.history().tcReportHistoryApi("2026-01-01", "2026-01-02");
    QVERIFY(h.history().state().reportLoading);
    QTRY_VERIFY(!h.history().state().reportLoading);
    QCOMPARE(h.history().state().tcReportDetailsData->data->ntp.toInt(), 5);
    // The body is compared byte by byte, so the order of the keys matters too, not only their
    // values.
    QCOMPARE(h.server().requests(kReport).first().body,
             QByteArray(R"({"user_id":"101","start_date":"2026-01-01","end_date":"2026-01-02",)"
                        R"("type":""})"));
    h.server().on("POST", kReport).reply(500, "down");
    h.history().tcReportHistoryApi("2026-02-01", "2026-02-02");
    // Checked before the event loop runs: the old report goes away when the request starts, not
    // when its reply arrives.
    QVERIFY(!h.history().state().tcReportDetailsData);
    QTRY_VERIFY(!h.history().state().reportLoading);
    QVERIFY(!h.history().state().tcReportDetailsData);
  }

  void anUnclaimedReplyIsTakenAsItComes() {
    Records h;
    h.server().on("POST", kUnclaimed).reply(200, page("T1"));
    h.unclaimed().unclaimedTCHistoryApi(20, "2026-01-01", "2026-01-02");
    QVERIFY(h.unclaimed().state().unclaimedLoading);
    QTRY_VERIFY(h.unclaimed().state().unclaimedData.has_value());
    QCOMPARE(h.server().requests(kUnclaimed).first().body,
             QByteArray(R"({"user_id":"101","limit":10,"offset":20,"from_date":"2026-01-01",)"
                        R"("to_date":"2026-01-02"})"));
    // Unlike the history list, the unclaimed list takes a reply that says success is false, here
    // with no tickets in it.
    h.server().on("POST", kUnclaimed).reply(200, R"({"success":false,"history_rerurazodaru":[]})");
    h.unclaimed().unclaimedTCHistoryApi(0, "a", "b");
    // This wait works only because a new request drops the previous data at once; the page with T1
    // would otherwise satisfy it, and the size below would be 1.
    QTRY_VERIFY(h.unclaimed().state().unclaimedData.has_value());
    QCOMPARE(h.unclaimed().state().unclaimedData->historyRerurazodaru->size(), 0);
  }

  void withoutASessionNothingIsSentAndTheFlagsEndFalse() {
    Records h(true, QString());
    int ended = 0;
    h.history().reruraZodaruHistoryApi(0, "a", "b", [&] { ++ended; });
    h.history().tcReportHistoryApi("a", "b");
    h.unclaimed().unclaimedTCHistoryApi(0, "a", "b", [&] { ++ended; });
    // No event loop has run since the calls, so both callbacks must have been made before the
    // calls returned.
    QCOMPARE(ended, 2);
    QVERIFY(!h.history().state().reportLoading);
    QVERIFY(!h.unclaimed().state().unclaimedLoading);
    QCOMPARE(h.server().requests().size(), 0);
  }
};

QTEST_MAIN(HistoryNotifiersTest)
#include "tst_history_notifiers.moc"
