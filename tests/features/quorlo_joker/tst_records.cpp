/*
 * Checks how the game's server records are read, how the repository builds its requests and how
 * the result, history, report and unclaimed holders keep their state. The reading tests call
 * fromJson on literal replies. The others script routes on the harness's server, start a fetch,
 * wait for it to settle and then compare the state or the recorded request. A route is scripted
 * again between two fetches to give the second another answer, so each earlier request must have
 * reached the server first.
 */
#include "support/quorlo_joker_harness.h"

#include "core/services/printing/draw_time_registry.h"
#include "features/quorlo_joker/data/models/quorlo_joker_bet_model.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_info_notifier.h"

#include <QtTest>

using namespace tamvi;
using namespace tamvi::quorlo;
using namespace tamvi::test;

namespace {

// Text that is not a JSON object gives an empty object here, so a mistyped literal would read like
// "{}" and take the defaults.
QJsonObject parse(const QByteArray& text) { return QJsonDocument::fromJson(text).object(); }

// An empty optional means the record refused the reply, while missing keys alone still give a
// record filled with defaults.
template <typename T>
std::optional<T> read(const QByteArray& text) {
  return T::fromJson(parse(text));
}

}  // namespace

class QuorloJokerRecordsTest final : public QObject {
  Q_OBJECT

 private slots:
  // ---------------------------------------------------------------- records

  void resultRowReads_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<qint64>("winNumber");
    QTest::addColumn<QString>("winCard");
    QTest::addColumn<QString>("drawtime");
    QTest::addColumn<qint64>("jackpot");
    QTest::newRow("card from number") << QByteArray(R"({"win_number":7})") << 7ll << "QD"
                                      << "" << 1ll;
    QTest::newRow("empty card") << QByteArray(R"({"win_number":5,"win_card":""})") << 5ll << "QH"
                                << "" << 1ll;
    QTest::newRow("neither") << QByteArray("{}") << 0ll << ""
                             << "" << 1ll;
    QTest::newRow("unknown number") << QByteArray(R"({"win_number":13})") << 13ll << ""
                                    << "" << 1ll;
    QTest::newRow("card as sent") << QByteArray(R"({"win_number":1,"win_card":"KS"})") << 1ll
                                  << "KS"
                                  << "" << 1ll;
    QTest::newRow("draw_time fallback")
        << QByteArray(R"({"drawtime":null,"draw_time":"10:05","jackpot":4})") << 0ll << ""
        << "10:05" << 4ll;
    // The number 1005 is turned into the text "1005", and draw_time is not looked at once drawtime
    // has a value.
    QTest::newRow("drawtime wins")
        << QByteArray(R"({"drawtime":1005,"draw_time":"10:05"})") << 0ll << ""
        << "1005" << 1ll;
  }
  void resultRowReads() {
    QFETCH(QByteArray, json);
    QFETCH(qint64, winNumber);
    QFETCH(QString, winCard);
    QFETCH(QString, drawtime);
    QFETCH(qint64, jackpot);
    const auto row = read<QJResultData>(json);
    QVERIFY(row);
    QCOMPARE(row->winNumber, winNumber);
    QCOMPARE(row->winCard, winCard);
    QCOMPARE(row->drawtime, drawtime);
    QCOMPARE(row->jackpot, jackpot);
  }

  // A present value of the wrong type makes the whole reply unreadable.
  void strictTypesRefuseTheWholeReply_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("readable");
    QTest::newRow("result ok") << "result" << QByteArray(R"({"result_16":[{"id":1,"status":1}]})")
                               << true;
    QTest::newRow("status as text")
        << "result" << QByteArray(R"({"result_16":[{"status":"1"}]})") << false;
    QTest::newRow("id fractional")
        << "result" << QByteArray(R"({"result_16":[{"id":1.5}]})") << false;
    QTest::newRow("period_no boolean")
        << "result" << QByteArray(R"({"result_16":[{"period_no":true}]})") << false;
    QTest::newRow("jackpot list") << "result" << QByteArray(R"({"result_16":[{"jackpot":[2]}]})")
                                  << false;
    QTest::newRow("win_number text")
        << "result" << QByteArray(R"({"result_16":[{"win_number":"7"}]})") << false;
    QTest::newRow("time number") << "result" << QByteArray(R"({"result_16":[{"time":1000}]})")
                                 << false;
    QTest::newRow("row not object") << "result" << QByteArray(R"({"result_16":[3]})") << false;
    QTest::newRow("list not list") << "result" << QByteArray(R"({"result_16":{}})") << false;
    QTest::newRow("success text") << "result" << QByteArray(R"({"success":"true"})") << false;
    QTest::newRow("message number") << "result" << QByteArray(R"({"message":5})") << false;
    QTest::newRow("win_amount any") << "result" << QByteArray(R"({"win_amount":"12.5"})") << true;
    QTest::newRow("history ok")
        << "history" << QByteArray(R"({"data":[{"ticket_id":1234,"amount":"5"}],"result_count":1})")
        << true;
    QTest::newRow("result_count text")
        << "history" << QByteArray(R"({"result_count":"3"})") << false;
    QTest::newRow("entry status fractional")
        << "history" << QByteArray(R"({"data":[{"status":0.5}]})") << false;
    QTest::newRow("entry drawtime number")
        << "history" << QByteArray(R"({"data":[{"drawtime":5}]})") << false;
    QTest::newRow("entry win_card number")
        << "history" << QByteArray(R"({"data":[{"win_card":1}]})") << false;
    QTest::newRow("report ok") << "report"
                               << QByteArray(R"({"data":{"user_id":7,"total_bet":"10.5"}})")
                               << true;
    // In the report the user id must be a number, although the requests in this suite send it as
    // text.
    QTest::newRow("report user_id text")
        << "report" << QByteArray(R"({"data":{"user_id":"7"}})") << false;
    QTest::newRow("report data list") << "report" << QByteArray(R"({"data":[]})") << false;
    QTest::newRow("report start_date number")
        << "report" << QByteArray(R"({"start_date":20260101})") << false;
    QTest::newRow("unclaimed any")
        << "unclaimed"
        << QByteArray(R"({"data":[{"period_no":"x","status":true}],"result_count":"2"})") << true;
    QTest::newRow("unclaimed drawtime number")
        << "unclaimed" << QByteArray(R"({"data":[{"drawtime":5}]})") << false;
    QTest::newRow("unclaimed data of numbers")
        << "unclaimed" << QByteArray(R"({"data":[1]})") << false;
    QTest::newRow("unclaimed success text")
        << "unclaimed" << QByteArray(R"({"success":"yes"})") << false;
  }
  void strictTypesRefuseTheWholeReply() {
    QFETCH(QString, record);
    QFETCH(QByteArray, json);
    QFETCH(bool, readable);
    // Stays false when the record name matches none of the four. A misspelled name in the table
    // would therefore pass unnoticed in a row that expects a refusal.
    bool ok = false;
    if (record == "result") ok = read<QJResultModel>(json).has_value();
    if (record == "history") ok = read<Ruror12HistoryModel>(json).has_value();
    if (record == "report") ok = read<Ruror12ReportModel>(json).has_value();
    if (record == "unclaimed") ok = read<Ruror12UnclaimedModel>(json).has_value();
    QCOMPARE(ok, readable);
  }

  // A missing key is not an error, unlike a key with a wrong type. Lists become empty, amounts
  // become the number 0 and texts become empty, while "data" of the report and the unclaimed list
  // stays unset, so a caller has to test it before use.
  void missingKeysTakeTheirDefaults() {
    const auto result = read<QJResultModel>(R"({"success":true,"win_amount":12.5})");
    QVERIFY(result && result->result16.isEmpty());
    QCOMPARE(result->winAmount, QJsonValue(12.5));
    QCOMPARE(read<QJResultModel>("{}")->winAmount, QJsonValue(0));
    const auto history = read<Ruror12HistoryModel>(R"({"data":[{"ticket_id":1234}]})");
    // A ticket id sent as a number is stored as text.
    QCOMPARE(history->data.first().ticketId, QString("1234"));
    QCOMPARE(history->data.first().amount, QJsonValue(0));
    const auto report = read<Ruror12ReportModel>(R"({"data":null})");
    QVERIFY(report && !report->data);
    QCOMPARE(report->startDate, QString());
    const auto unclaimed = read<Ruror12UnclaimedModel>(R"({"success":true})");
    QVERIFY(unclaimed && !unclaimed->data);
    // Writing the record back leaves out "data" when there was none, but keeps the message and the
    // result count as null.
    QCOMPARE(unclaimed->toJson(), (QJsonObject{{"success", true},
                                               {"message", QJsonValue::Null},
                                               {"result_count", QJsonValue::Null}}));
    const auto entry = read<Ruror12UnclaimedModel>(R"({"data":[{"ticket_id":9}]})");
    QCOMPARE(entry->toJson().value("data").toArray().first().toObject().value("ticket_id"),
             QJsonValue("9"));
    // An entry writes all nine of its keys, even though only the ticket id was received.
    QCOMPARE(entry->toJson().value("data").toArray().first().toObject().size(), 9);
  }

  void betRequestWritesItsKeysInOrder() {
    QuorloJokerBetRequest request{
        "101", {{1, 10}, {12, 5}}, "2026-01-01 10:00", "2026-01-01 10:00", true};
    // The text is compared because QJsonObject sorts its keys and could not show the order. The
    // second check then compares both forms as objects, so a field added to only one of toJson and
    // toJsonText is caught.
    QCOMPARE(
        request.toJsonText(),
        QString(
            R"({"user_id":"101","bets":[{"game_id":1,"amount":10},{"game_id":12,"amount":5}],)"
            R"("ticket_time":"2026-01-01 10:00","drawtime":"2026-01-01 10:00","isprinter":true})"));
    QCOMPARE(QJsonDocument(request.toJson()).object(),
             QJsonDocument::fromJson(request.toJsonText().toUtf8()).object());
  }

  // ---------------------------------------------------------------- repository

  void repositorySendsPathsAndBodies() {
    QuorloJokerHarness h;
    QuorloJokerRepository& repo = h.container.read(quorloJokerRepositoryProvider);
    int done = 0;
    // Takes the reply of any call, since the four calls that use it return different record types.
    // It counts failed replies too, so done reaches 6 only if each call answers exactly once.
    auto count = [&done](const auto&) { ++done; };
    for (const char* path : {"/api/zodiridiz/user-bets", "/api/zodiridiz/unclaimd_history",
                             "/api/zodiridiz/check-ticket", "/api/zodiridiz/bet"}) {
      h.server.on("POST", path).reply(200, "{}");
    }
    h.server.on("GET", "/api/zodiridiz/result").reply(200, "{}");
    // Answers with a list where an object is expected. The request is still recorded for the query
    // check, and the callback receives a reply that is not ok.
    h.server.on("GET", "/api/zodiridiz/bet_history").reply(200, "[]");
    repo.quorloJokerResultApi("101", 10, 0, "2026-01-01", &h.server, count);
    std::optional<RepoReply<Ruror12HistoryModel>> history;
    repo.quorloJokerHistoryApi("101", 20, 40, "2026-01-01", "2026-01-31", &h.server,
                               [&](const auto& r) {
                                 history = r;
                                 ++done;
                               });
    repo.quorloJokerReportApi({{"user_id", "101"}}, &h.server, count);
    repo.unclaimedHistoryApi({{"user_id", "101"}}, &h.server, count);
    repo.checkTicketApi({{"ticket_id", "T1"}}, &h.server, count);
    repo.quorloJokerBetApi({{"bets", QJsonArray{}}}, &h.server, count);
    QVERIFY(h.settle([&] { return done == 6; }));
    // The raw query is compared, so the order of the parameters is checked as well as their
    // values.
    QCOMPARE(h.server.requests("/api/zodiridiz/result").first().rawQuery,
             QString("user_id=101&limit=10&offset=0&date=2026-01-01"));
    QCOMPARE(h.server.requests("/api/zodiridiz/bet_history").first().rawQuery,
             QString("user_id=101&limit=20&offset=40&from_date=2026-01-01&to_date=2026-01-31"));
    QCOMPARE(h.server.requests("/api/zodiridiz/check-ticket").first().json().toObject(),
             (QJsonObject{{"ticket_id", "T1"}}));
    QVERIFY(history && !history->ok());  // a list is not the record
  }

  // ---------------------------------------------------------------- result holder

  void resultListFillsOnceThenGrowsByAnimation() {
    QuorloJokerHarness h;
    QuorloJokerResultNotifier& r = h.results();
    QJsonArray ten;
    // Rows run from 10 down to 1, because the holder takes the first row as the latest round.
    for (int id = 10; id >= 1; --id) ten.append(QuorloJokerHarness::row(id, id));
    h.scriptResults(ten, 40.5);
    r.fetchResult("101", "2026-01-01");
    QVERIFY(h.resultsSettled());
    QCOMPARE(r.state().historyList.size(), 10);
    QCOMPARE(r.state().latestRoundResult->id, 10ll);
    QCOMPARE(r.state().winAmount, QJsonValue(40.5));
    r.updateHistoryAfterAnimation();  // already at the head
    QCOMPARE(r.state().historyList.size(), 10);
    // Only round 11 is returned. If the fetch replaced the list, its size would drop to 1, and if
    // it added the row at once, the size would already be 11; it has to stay at 10.
    h.scriptResults({QuorloJokerHarness::row(11, 3)}, 0);
    r.fetchResult("101", "2026-01-01");
    QVERIFY(h.resultsSettled());
    QCOMPARE(r.state().historyList.size(), 10);  // unchanged by a fetch while it holds rows
    QCOMPARE(r.state().latestRoundResult->id, 11ll);
    // Now round 11 goes in front and the list grows to 11. The earlier call added nothing, because
    // the latest round was already at the head.
    r.updateHistoryAfterAnimation();
    QCOMPARE(r.state().historyList.size(), 11);
    QCOMPARE(r.state().historyList.first().id, 11ll);
    r.clearWinAmount();
    QCOMPARE(r.state().winAmount, QJsonValue(0));
    // The ticket printer's draw-time fallback reads this holder.
    QCOMPARE(h.container.read(drawTimeRegistryProvider).firstDrawTime(), QString("10:02"));
  }

  void emptyOrFailedFetchKeepsTheLatestRound() {
    QuorloJokerHarness h;
    QuorloJokerResultNotifier& r = h.results();
    h.scriptResults({QuorloJokerHarness::row(4, 4)}, 20);
    r.fetchResult("101", "2026-01-01");
    QVERIFY(h.resultsSettled());
    // This reply is valid but has no rows and a win of 0. The win is kept at 20 along with the
    // round it belongs to.
    h.scriptResults({}, 0);
    r.fetchResult("101", "2026-01-02");
    QVERIFY(h.resultsSettled());
    // A date without rounds keeps the list, the latest round and the win.
    QCOMPARE(r.state().historyList.size(), 1);
    QCOMPARE(r.state().latestRoundResult->id, 4ll);
    QCOMPARE(r.state().winAmount, QJsonValue(20));
    // A status sent as text makes the record unreadable, so this fetch fails although the server
    // answers 200.
    h.server.on("GET", "/api/zodiridiz/result").reply(200, R"({"result_16":[{"status":"1"}]})");
    r.fetchResult("101", "2026-01-01");
    QVERIFY(h.resultsSettled());
    QCOMPARE(r.state().latestRoundResult->id, 4ll);
  }

  // Two fetches run at once and the later one finishes first. Loading behaves like a count of open
  // requests and not like a flag that the first answer clears.
  void loadingHoldsUntilTheLastOverlappingFetchEnds() {
    QuorloJokerHarness h;
    QuorloJokerResultNotifier& r = h.results();
    h.scriptResults({QuorloJokerHarness::row(1, 1)}, 0, 250);
    r.fetchResult("101", "2026-01-01");
    // The route may be scripted again only after the slow request has arrived. Otherwise both
    // fetches would get the fast answer and there would be no overlap to test.
    QVERIFY(h.settle([&] { return h.server.requests("/api/zodiridiz/result").size() == 1; }));
    h.scriptResults({QuorloJokerHarness::row(1, 1)}, 0, 0);
    r.fetchResult("101", "2026-01-01");
    QVERIFY(h.settle([&] { return h.server.requests("/api/zodiridiz/result").size() == 2; }));
    // Only the second fetch can have delivered this round so far, as the first is held back for
    // 250 ms.
    QVERIFY(h.settle([&] { return r.state().latestRoundResult.has_value(); }));
    QVERIFY(r.state().isLoading);  // the first is still running
    QVERIFY(h.resultsSettled());
  }

  // ---------------------------------------------------------------- records holders

  void historyKeepsOnlyTheNewestRequestsPage() {
    QuorloJokerHarness h;
    auto& info = h.container.read(quorloJokerInfoProvider);
    const QString path = "/api/zodiridiz/bet_history";
    h.server.on("GET", path)
        .reply(200, R"({"success":true,"data":[{"period_no":1},{"period_no":2}]})")
        .delay(300);
    info.fetchHistory(0, "2026-01-01", "2026-01-01");
    QVERIFY(h.settle([&] { return h.server.requests(path).size() == 1; }));
    h.server.on("GET", path).reply(200, R"({"success":true,"data":[]})");
    info.fetchHistory(20, "2026-01-01", "2026-01-01");
    // Unlike in the result holder, loading ends with the newest request, even though the older one
    // is still open.
    QVERIFY(h.settle([&] { return !info.state().isHistoryLoading; }));
    QTest::qWait(400);  // the older, slower page arrives now and is ignored
    QVERIFY(info.state().historyData);
    QVERIFY(info.state().historyData->data.isEmpty());
    QVERIFY(!info.state().isHistoryLoading);
    // The first argument of fetchHistory is the offset and not a page number; the limit of 20 is
    // supplied by the holder.
    QCOMPARE(h.server.requests(path).last().rawQuery,
             QString("user_id=101&limit=20&offset=20&from_date=2026-01-01&to_date=2026-01-01"));
  }

  void reportPostsTheRangeAndKeepsAReportWithoutData() {
    QuorloJokerHarness h;
    auto& info = h.container.read(quorloJokerInfoProvider);
    h.server.on("POST", "/api/zodiridiz/user-bets").reply(200, R"({"data":null})");
    info.fetchReport("2026-01-01", "2026-01-31");
    QVERIFY(h.settle([&] { return !info.state().isReportLoading; }));
    // Two levels are checked: the report itself is present, and its data is not. A reply with null
    // data is thus kept as a loaded report and not treated as a failure.
    QVERIFY(info.state().reportData && !info.state().reportData->data);
    QCOMPARE(h.server.requests("/api/zodiridiz/user-bets").first().json().toObject(),
             (QJsonObject{
                 {"user_id", "101"}, {"start_date", "2026-01-01"}, {"end_date", "2026-01-31"}}));
  }

  void unclaimedSendsOnlyGivenDatesAndKeepsThePageOnFailure() {
    QuorloJokerHarness h;
    auto& unclaimed = h.container.read(quorloJokerUnclaimedProvider);
    const QString path = "/api/zodiridiz/unclaimd_history";
    h.server.on("POST", path).reply(200, R"({"success":true,"data":[{"ticket_id":"T1"}]})");
    // The arguments are the start date, the offset and the end date. Empty dates are left out of
    // the body altogether instead of being sent as empty texts, while the limit of 10 is added by
    // the holder.
    unclaimed.fetchUnclaimedHistory("", 10, "");
    QVERIFY(h.settle([&] { return !unclaimed.state().isLoading; }));
    QCOMPARE(h.server.requests(path).first().json().toObject(),
             (QJsonObject{{"user_id", "101"}, {"limit", 10}, {"offset", 10}}));
    QCOMPARE(unclaimed.state().unclaimedModel->data->size(), 1);
    h.server.on("POST", path).reply(500, "{}");
    unclaimed.fetchUnclaimedHistory("2026-01-01", 0, "2026-01-02");
    QVERIFY(h.settle([&] { return !unclaimed.state().isLoading; }));
    QCOMPARE(h.server.requests(path).last().json().toObject().value("to_date"),
             QJsonValue("2026-01-02"));
    // The failure sets the error message but leaves the page loaded before it, so the list still
    // has its one ticket.
    QCOMPARE(unclaimed.state().errorMessage,
             std::optional<QString>(QuorloJokerUnclaimedNotifier::kFailed));
    QCOMPARE(unclaimed.state().unclaimedModel->data->size(), 1);
    // A readable reply without "data" is a success and does replace the kept page, unlike the
    // failure before it.
    h.server.on("POST", path).reply(200, R"({"success":true})");
    unclaimed.fetchUnclaimedHistory("", 0, "");
    QVERIFY(h.settle([&] { return !unclaimed.state().isLoading; }));
    QVERIFY(!unclaimed.state().unclaimedModel->data);
  }

  void recordsNeedAUser() {
    QuorloJokerHarness h({.userId = ""});
    auto& info = h.container.read(quorloJokerInfoProvider);
    info.fetchHistory(0, "2026-01-01", "2026-01-01");
    info.fetchReport("2026-01-01", "2026-01-01");
    h.container.read(quorloJokerUnclaimedProvider).fetchUnclaimedHistory("", 0, "");
    // Leaves time for a stray request to arrive. None of the three fetches may start loading or
    // send anything without a user, and the harness makes no request by itself, so the whole
    // server log must be empty.
    QTest::qWait(50);
    QVERIFY(!info.state().isHistoryLoading && !info.state().isReportLoading);
    QVERIFY(h.server.requests().isEmpty());
  }
};

QTEST_MAIN(QuorloJokerRecordsTest)
#include "tst_records.moc"
