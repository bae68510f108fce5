/*
 * Checks how server replies become records and how the repository's calls look on the wire. The
 * first tests feed JSON straight into the fromJson readers, covering fallback win numbers, wrong
 * types and absent fields. The later ones go through a test server: a reply is registered for a
 * path, the call is made through Repo::wait, and then the parsed reply or the recorded request is
 * examined. Ticket ids get special care, as they can be longer than a double keeps exact.
 */
#include "features/rerura_zodaru/data/rerura_zodaru_records.h"
#include "features/rerura_zodaru/data/rerura_zodaru_repository.h"
#include "support/rest_fixture.h"

#include "core/utils/json_text.h"

#include <QJsonDocument>
#include <QtTest>

using namespace tamvi;
using namespace tamvi::rerura;
using tamvi::test::RestFixture;

namespace {

// Text that does not parse yields an empty object, so a typo in a literal would be read as {} and
// not reported here.
QJsonObject obj(const char* json) { return QJsonDocument::fromJson(json).object(); }

// rest must stay declared before repo: members are built in that order, and repo takes its api and
// base URL from rest.
struct Repo {
  RestFixture rest;
  ReruraZodaruRepositoryImpl repo{rest.api(), rest.server.baseUrl()};

  // Turns a callback call into a plain return value. The event loop keeps running while it waits,
  // which the reply needs to arrive; after 5 seconds without one a default RepoReply comes back
  // and the caller's checks decide.
  template <typename T, typename Call>
  RepoReply<T> wait(Call call) {
    std::optional<RepoReply<T>> out;
    call([&](const RepoReply<T>& r) { out = r; });
    (void)QTest::qWaitFor([&] { return out.has_value(); }, 5000);
    return out.value_or(RepoReply<T>{});
  }
};

}  // namespace

class RecordsRepositoryTest : public QObject {
  Q_OBJECT

 private slots:
  void resultWinNumbersFallBackOnTheDigits_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("single");
    QTest::addColumn<QString>("dbl");
    QTest::addColumn<QString>("triple");
    QTest::addColumn<QString>("drawtime");
    QTest::newRow("given")
        << QByteArray(
               R"({"wheel1win_result":"1","wheel2win_result":"12","wheel3win_result":"123","drawtime":"x"})")
        << "1"
        << "12"
        << "123"
        << "x";
    // An empty double counts as missing and is joined from the first two digits, 4 and 0. No
    // wheel3_result is given, and the triple is then 000 rather than 400.
    QTest::newRow("empty double joins the digits")
        << QByteArray(R"({"wheel1_result":4,"wheel2_result":0,"wheel2win_result":""})") << "4"
        << "40"
        << "000"
        << "";
    // The digits 0, 0 and 5 keep their leading zeros in the joined text. draw_time is accepted as
    // another key for drawtime.
    QTest::newRow("digits unpadded")
        << QByteArray(R"({"wheel1_result":0,"wheel2_result":0,"wheel3_result":5,"draw_time":"y"})")
        << "0"
        << "00"
        << "005"
        << "y";
    // Unlike the double, a single sent as empty text is kept; the digit is used when the key is
    // absent.
    QTest::newRow("an empty single stays empty") << QByteArray(R"({"wheel1win_result":""})") << ""
                                                 << "00"
                                                 << "000"
                                                 << "";
    QTest::newRow("nothing") << QByteArray("{}") << "0"
                             << "00"
                             << "000"
                             << "";
  }
  void resultWinNumbersFallBackOnTheDigits() {
    QFETCH(QByteArray, json);
    QFETCH(QString, single);
    QFETCH(QString, dbl);
    QFETCH(QString, triple);
    QFETCH(QString, drawtime);
    const auto r = ResultReruraZodaru::fromJson(QJsonDocument::fromJson(json).object());
    QVERIFY(r);
    QCOMPARE(r->wheel1winResult, single);
    QCOMPARE(r->wheel2winResult, dbl);
    QCOMPARE(r->wheel3winResult, triple);
    QCOMPARE(r->drawtime.value_or(""), drawtime);
    // Writing the record and reading it back must give an equal one, so the filled-in numbers and
    // an empty single survive the trip.
    QCOMPARE(ResultReruraZodaru::fromJson(r->toJson()), r);
  }

  // Every reply, however malformed, reads or fails; none crashes.
  void malformedRepliesFailTheReadOrKeepTheValue_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("reads");
    QTest::newRow("result: success as text")
        << "result" << QByteArray(R"({"success":"true"})") << false;
    QTest::newRow("result: list not array")
        << "result" << QByteArray(R"({"result_rerura_zodaru":{}})") << false;
    QTest::newRow("result: row not object")
        << "result" << QByteArray(R"({"result_rerura_zodaru":[1]})") << false;
    QTest::newRow("result: index fractional")
        << "result" << QByteArray(R"({"result_rerura_zodaru":[{"wheel1_index":1.5}]})") << false;
    QTest::newRow("result: win as text")
        << "result" << QByteArray(R"({"win_amount":"9"})") << false;
    // A whole number, but far beyond what an integer type holds, so the read fails instead of
    // converting it.
    QTest::newRow("result: huge win") << "result" << QByteArray(R"({"win_amount":1e300})") << false;
    QTest::newRow("result: id any")
        << "result" << QByteArray(R"({"result_rerura_zodaru":[{"id":[1]}]})") << true;
    // A whole number is accepted as a ticket id, while the 5.5 in the next row is refused.
    QTest::newRow("history: ticket id number")
        << "history" << QByteArray(R"({"history_rerurazodaru":[{"ticket_id":5}]})") << true;
    QTest::newRow("history: ticket id fractional")
        << "history" << QByteArray(R"({"history_rerurazodaru":[{"ticket_id":5.5}]})") << false;
    QTest::newRow("history: total bet text")
        << "history" << QByteArray(R"({"history_rerurazodaru":[{"total_bet":"5"}]})") << true;
    QTest::newRow("history: message number")
        << "history" << QByteArray(R"({"message":1})") << false;
    QTest::newRow("history: rows null")
        << "history" << QByteArray(R"({"history_rerurazodaru":null})") << true;
    QTest::newRow("unclaimed: success number")
        << "unclaimed" << QByteArray(R"({"success":1})") << false;
    QTest::newRow("report: data array") << "report" << QByteArray(R"({"data":[]})") << false;
    QTest::newRow("report: name number")
        << "report" << QByteArray(R"({"data":{"name":3}})") << false;
    QTest::newRow("report: start date bool")
        << "report" << QByteArray(R"({"start_date":true})") << false;
    // Text and null pass as report amounts, though a win_amount sent as text fails a result reply.
    QTest::newRow("report: amounts any")
        << "report" << QByteArray(R"({"data":{"total_bet":"1.50","ntp":null}})") << true;
  }
  void malformedRepliesFailTheReadOrKeepTheValue() {
    QFETCH(QString, record);
    QFETCH(QByteArray, json);
    QFETCH(bool, reads);
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    QString error;
    bool ok = false;
    if (record == "result") ok = ReruraZodaruResultModel::fromJson(o, &error).has_value();
    if (record == "history") ok = ReruraZodaruHistoryModel::fromJson(o, &error).has_value();
    if (record == "unclaimed") ok = TCUnclaimedModel::fromJson(o, &error).has_value();
    if (record == "report") ok = TcReportDetailsModel::fromJson(o, &error).has_value();
    QCOMPARE(ok, reads);
    // A message must be set exactly when the read fails. This also catches a misspelt record name,
    // where no reader runs and the error stays empty.
    QCOMPARE(error.isEmpty(), reads);
  }

  // An absent list and an empty one stay distinct: the first gives no value, the second a list of
  // size 0.
  void historyListsAreNullWhenAbsentAndEmptyWhenEmpty() {
    QVERIFY(!ReruraZodaruHistoryModel::fromJson(obj("{}"))->historyRerurazodaru);
    QCOMPARE(ReruraZodaruHistoryModel::fromJson(obj(R"({"history_rerurazodaru":[]})"))
                 ->historyRerurazodaru->size(),
             0);
    const auto row = HistoryRerurazodaru::fromJson(obj(R"({"total_bet":"5","ticket_id":"T"})"));
    QCOMPARE(row->totalBet, QJsonValue("5"));
    QCOMPARE(row->toJson().value("ticket_id").toString(), QString("T"));
    // A numeric ticket id keeps every digit, past what a double holds.
    const auto numeric = HistoryRerurazodaru::fromJson(obj(R"({"ticket_id":202601011000005021})"));
    // Above 2^53, about 9.0e15, a double cannot hold odd whole numbers, so this 18-digit odd id
    // would come out changed if it passed through one.
    QCOMPARE(numeric->ticketId, QString("202601011000005021"));
    QVERIFY(!TcReportDetailsModel::fromJson(obj(R"({"start_date":"a"})"))->data);
    const auto report = TcReportDetailsModel::fromJson(obj(R"({"data":{"total_bet":12.5}})"));
    QCOMPARE(report->data->totalBet.toDouble(), 12.5);
    QVERIFY(report->toJson().contains("data"));
  }

  void theCallsUseTheirPathsAndEncodeTheQueryValues() {
    Repo r;
    r.rest.server.on("GET", ReruraZodaruRepositoryImpl::kHistoryPath)
        .reply(200, R"({"success":true,"history_rerurazodaru":[]})");
    const auto history = r.wait<ReruraZodaruHistoryModel>([&](auto done) {
      r.repo.reruraZodaruHistoryApi("101", 20, 30, "2026-01-01", "2026-01-02&x=1", "rerurazodaru",
                                    nullptr, done);
    });
    QVERIFY(history.ok());
    const auto sent = r.rest.server.requests(ReruraZodaruRepositoryImpl::kHistoryPath).first();
    // The 20 passed as limit goes out as 10, while the offset is sent as given. The & and = inside
    // to_date are percent-encoded; sent raw they would end the date and add a parameter x.
    QCOMPARE(sent.rawQuery, QString("user_id=101&limit=10&offset=30&from_date=2026-01-01&to_date="
                                    "2026-01-02%26x%3D1&type=rerurazodaru"));

    r.rest.server.on("GET", ReruraZodaruRepositoryImpl::kResultPath)
        .reply(200, R"({"success":true})");
    r.wait<ReruraZodaruResultModel>([&](auto done) {
      r.repo.reruraZodaruResultApi("101", 6, 0, "", "rerurazodarutimer", nullptr, done);
    });
    // This call sends the limit it is given, and an empty date still appears as date= instead of
    // being left out.
    QCOMPARE(r.rest.server.requests(ReruraZodaruRepositoryImpl::kResultPath).first().rawQuery,
             QString("user_id=101&limit=6&offset=0&date=&type=rerurazodarutimer"));

    const QJsonObject body{{"user_id", "101"}, {"ticket_id", "RZ1"}};
    for (const char* path :
         {ReruraZodaruRepositoryImpl::kBetPath, ReruraZodaruRepositoryImpl::kReportPath,
          ReruraZodaruRepositoryImpl::kUnclaimedPath,
          ReruraZodaruRepositoryImpl::kCheckTicketPath}) {
      r.rest.server.on("POST", path).reply(200, "{}");
    }
    r.wait<QJsonObject>([&](auto done) { r.repo.reruraZodaruBetApi(body, nullptr, done); });
    r.wait<TcReportDetailsModel>(
        [&](auto done) { r.repo.tcReportHistoryApi(body, nullptr, done); });
    r.wait<TCUnclaimedModel>([&](auto done) { r.repo.unclaimedTCHistoryApi(body, nullptr, done); });
    r.wait<QJsonObject>([&](auto done) { r.repo.checkTicketTcApi(body, nullptr, done); });
    // Spelling the paths out here pins the constants: the server was set up through them, so a
    // changed constant shows up as a missing request.
    QCOMPARE(r.rest.server.requests("/api/rerura_zodaru/bet").first().json().toObject(), body);
    QCOMPARE(r.rest.server.requests("/api/rerura_zodaru/user-bets").size(), 1);
    QCOMPARE(r.rest.server.requests("/api/rerurazodaru_uncailm_history").size(), 1);
    QCOMPARE(r.rest.server.requests("/api/rerura_zodaru/check-ticket").size(), 1);
  }

  // A ticket id written as a bare number past 2^63 is more than a double holds: the bet and claim
  // replies read it as 9223372036854776000, and a history or unclaimed reply holding one did not
  // read at all. Each keeps the number's own digits.
  void ticketIdsPastADoubleKeepEveryDigit_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("bet") << QString(ReruraZodaruRepositoryImpl::kBetPath);
    QTest::newRow("check ticket") << QString(ReruraZodaruRepositoryImpl::kCheckTicketPath);
    QTest::newRow("history") << QString(ReruraZodaruRepositoryImpl::kHistoryPath);
    QTest::newRow("unclaimed") << QString(ReruraZodaruRepositoryImpl::kUnclaimedPath);
  }
  void ticketIdsPastADoubleKeepEveryDigit() {
    QFETCH(QString, path);
    Repo r;
    // This is 2^63 plus 1: one past a value a double holds exactly and too big for a signed 64-bit
    // integer, so neither can carry it unchanged.
    const QByteArray id = "9223372036854775809";
    // The id is spliced in as raw text because building the row from a QJsonObject would already
    // round it.
    const QByteArray row = R"({"ticket_id":)" + id + R"(,"games_no":1001,"total_bet":5})";
    const QByteArray list = R"({"success":true,"history_rerurazodaru":[)" + row + "]}";
    const bool isList = path == ReruraZodaruRepositoryImpl::kHistoryPath ||
                        path == ReruraZodaruRepositoryImpl::kUnclaimedPath;
    r.rest.server.on(path == ReruraZodaruRepositoryImpl::kHistoryPath ? "GET" : "POST", path)
        .reply(200, isList ? list : R"({"status":200,"data":)" + row + "}");
    // Stays without a value if the call fails, so a failed reply cannot pass as an id.
    std::optional<QString> read;
    auto fromList = [&](const auto& reply) {
      if (reply.ok() && reply.value->historyRerurazodaru) {
        read = reply.value->historyRerurazodaru->first().ticketId;
      }
    };
    // Bet and check-ticket calls hand back the raw object, so the id is turned into text here by
    // jsonText.
    auto fromData = [&](const RepoReply<QJsonObject>& reply) {
      if (reply.ok()) read = jsonText(reply.value->value("data").toObject().value("ticket_id"));
    };
    if (path == ReruraZodaruRepositoryImpl::kHistoryPath) {
      fromList(r.wait<ReruraZodaruHistoryModel>([&](auto done) {
        r.repo.reruraZodaruHistoryApi("101", 10, 0, "", "", "rerurazodaru", nullptr, done);
      }));
    } else if (path == ReruraZodaruRepositoryImpl::kUnclaimedPath) {
      fromList(r.wait<TCUnclaimedModel>(
          [&](auto done) { r.repo.unclaimedTCHistoryApi({}, nullptr, done); }));
    } else if (path == ReruraZodaruRepositoryImpl::kBetPath) {
      fromData(
          r.wait<QJsonObject>([&](auto done) { r.repo.reruraZodaruBetApi({}, nullptr, done); }));
    } else {
      fromData(r.wait<QJsonObject>([&](auto done) { r.repo.checkTicketTcApi({}, nullptr, done); }));
    }
    QCOMPARE(read, std::optional<QString>(QString::fromLatin1(id)));
  }

  void aReplyThatIsNoObjectOrFailsIsAFailedCall_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("error");
    QTest::newRow("array") << 200 << QByteArray("[]") << "the reply is not a JSON object";
    QTest::newRow("text") << 200 << QByteArray("hello") << "the reply is not a JSON object";
    // A proper object whose start_date has the wrong type: it passes the object check and fails in
    // the record's reader.
    QTest::newRow("unreadable") << 200 << QByteArray(R"({"start_date":1})") << "unreadable reply";
    // The body is a valid object here, so the failure comes from the status.
    QTest::newRow("not found") << 404 << QByteArray("{}") << "Unauthorised Request";
  }
  void aReplyThatIsNoObjectOrFailsIsAFailedCall() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, error);
    Repo r;
    r.rest.server.on("POST", ReruraZodaruRepositoryImpl::kReportPath).reply(status, body);
    const auto reply = r.wait<TcReportDetailsModel>(
        [&](auto done) { r.repo.tcReportHistoryApi({}, nullptr, done); });
    QVERIFY(!reply.ok());
    // Compares the start alone, so a reason may follow the fixed text; the full message is printed
    // if this fails.
    QVERIFY2(reply.error.startsWith(error), qPrintable(reply.error));
  }
};

QTEST_MAIN(RecordsRepositoryTest)
#include "tst_records_repository.moc"
