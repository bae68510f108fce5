/*
 * Checks how card game replies become records, how the repository asks for them and how the state
 * holders keep them. The first tests feed JSON text straight to the records' fromJson, with or
 * without a twin holding each number's written text. The later ones run once per game against a
 * scripted server: a reply is scripted, a fetch is started, the test waits for it to settle and
 * then inspects the state or the recorded requests. Scripting a route again changes what the next
 * request gets, so the order of script, fetch and wait matters throughout.
 */
#include "support/card_game_harness.h"

#include "core/services/printing/draw_time_registry.h"
#include "core/utils/json_number_text.h"

#include <QtTest>

using namespace tamvi;
using namespace tamvi::cards;
using namespace tamvi::test;

namespace {

// Broken JSON, or a top level that is no object, comes back as an empty object, so a typo in a
// test's text shows up as missing keys and not as a parse error.
QJsonObject parse(const QByteArray& text) { return QJsonDocument::fromJson(text).object(); }

// Rounds `from` down to `to`, newest first.
QList<int> periods(int from, int to) {
  // Both ends are included: periods(1016, 1007) gives ten rounds. A `from` below `to` gives an
  // empty list.
  QList<int> out;
  for (int p = from; p >= to; --p) out << p;
  return out;
}

template <typename T>
std::optional<T> read(const QByteArray& text) {
  // No number text is passed here, so numbers arrive as QJsonValue holds them. Tests that care
  // about the written form call fromJson themselves with jsonNumberTextTwin.
  return T::fromJson(parse(text));
}

}  // namespace

class CardRecordsTest final : public QObject {
  Q_OBJECT

 private slots:
  // ---------------------------------------------------------------- records

  void resultRowReads_data() {
    // The card is worked out from the number when win_card is missing or empty, as 7 gives QD and
    // 5 gives QH. Numbers without a card, 0 and 13 here, leave it empty, and a card that was sent
    // is kept whatever the number. A missing jackpot reads as 1.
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
    // A null drawtime counts as missing, so draw_time is used. In the next row drawtime is present
    // and wins although it is a number, which is read as the text 1005.
    QTest::newRow("draw_time fallback")
        << QByteArray(R"({"drawtime":null,"draw_time":"10:05","jackpot":4})") << 0ll << ""
        << "10:05" << 4ll;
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
    const auto row = read<CardResultData>(json);
    QVERIFY(row);
    QCOMPARE(row->winNumber, winNumber);
    QCOMPARE(row->winCard, winCard);
    QCOMPARE(row->drawtime, drawtime);
    QCOMPARE(row->jackpot, jackpot);
  }

  // A present value of the wrong type makes the whole reply unreadable.
  void strictTypesRefuseTheWholeReply_data() {
    // One bad field in one row is enough to make fromJson return nothing for the reply. Amounts
    // are the lenient part: they may come as numbers or as text without the record being refused.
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
    // In a result row, time has to be text, unlike drawtime, which resultRowReads accepts as a
    // number.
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
    QTest::newRow("report user_id text")
        << "report" << QByteArray(R"({"data":{"user_id":"7"}})") << false;
    QTest::newRow("report data list") << "report" << QByteArray(R"({"data":[]})") << false;
    QTest::newRow("report start_date number")
        << "report" << QByteArray(R"({"start_date":20260101})") << false;
    // Unclaimed tickets are read more loosely than history: period_no, status and result_count
    // pass with any of these types, while a history result_count sent as text is refused. The rows
    // below show what stays strict: drawtime, success and the shape of data.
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
    // The record name must match one of the four below. An unknown name leaves this false, which a
    // row expecting a refusal would accept.
    bool ok = false;
    if (record == "result") ok = read<CardResultModel>(json).has_value();
    if (record == "history") ok = read<CardHistoryModel>(json).has_value();
    if (record == "report") ok = read<CardReportModel>(json).has_value();
    if (record == "unclaimed") ok = read<CardUnclaimedModel>(json).has_value();
    QCOMPARE(ok, readable);
  }

  void missingKeysTakeTheirDefaults() {
    // Absent keys do not make a reply unreadable: the list is empty and the win is 0, so readers
    // need no check for a missing amount.
    const auto result = read<CardResultModel>(R"({"success":true,"win_amount":12.5})");
    QVERIFY(result && result->result16.isEmpty());
    QCOMPARE(QJsonValue(result->winAmount), QJsonValue(12.5));
    QCOMPARE(QJsonValue(read<CardResultModel>("{}")->winAmount), QJsonValue(0));
    // Whole numbers keep every digit, past what a double holds.
    const auto big = read<CardResultModel>(R"({"result_16":[{"id":9007199254740993}]})");
    QVERIFY(big && big->result16.size() == 1);
    // The id is 2^53 + 1. Passing through a double would turn it into 9007199254740992, so this
    // holds only while ids are read as integers.
    QCOMPARE(big->result16.first().id, Q_INT64_C(9007199254740993));
    // 1e300 is a whole number too, but it does not fit 64 bits; the reply is refused instead of
    // the id being clamped.
    QVERIFY(!read<CardResultModel>(R"({"result_16":[{"id":1e300}]})"));
    const auto history = read<CardHistoryModel>(R"({"data":[{"ticket_id":1234}]})");
    QCOMPARE(history->data.first().ticketId, QString("1234"));
    QCOMPARE(QJsonValue(history->data.first().amount), QJsonValue(0));
    // A null data is allowed and means a report without figures, whereas a list in its place is
    // refused above.
    const auto report = read<CardReportModel>(R"({"data":null})");
    QVERIFY(report && !report->data);
    QCOMPARE(report->startDate, QString());
    const auto unclaimed = read<CardUnclaimedModel>(R"({"success":true})");
    QVERIFY(unclaimed && !unclaimed->data);
    // When there is no list, the data key is left out altogether, while message and result_count
    // are still written as null. Code reading this JSON back has to tell the two apart.
    QCOMPARE(unclaimed->toJson(), (QJsonObject{{"success", true},
                                               {"message", QJsonValue::Null},
                                               {"result_count", QJsonValue::Null}}));
    const auto entry = read<CardUnclaimedModel>(R"({"data":[{"ticket_id":9}]})");
    QCOMPARE(entry->toJson().value("data").toArray().first().toObject().value("ticket_id"),
             QJsonValue("9"));
    // All nine keys of a ticket are written although ticket_id was the only one given.
    QCOMPARE(entry->toJson().value("data").toArray().first().toObject().size(), 9);
  }

  // Read as the repository reads a reply: with its numbers' written text.
  void ticketIdsKeepEveryDigitAndNoNumberIsNoAmount_data() {
    // Ids are text to the program, so they may exceed any integer type. 9223372036854775808 is one
    // more than the largest signed 64-bit value; as a plain JSON number it would become a double,
    // and longer ids would lose digits. An amount that is no number falls back to 0 instead of
    // refusing the reply.
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("ticketId");
    QTest::addColumn<QString>("amount");  // its text form; "" for none
    QTest::newRow("id past 2^63") << QByteArray(R"({"ticket_id":9223372036854775808})")
                                  << "9223372036854775808"
                                  << "0";
    QTest::newRow("id past 2^64") << QByteArray(R"({"ticket_id":123456789012345678901234})")
                                  << "123456789012345678901234"
                                  << "0";
    QTest::newRow("id as text") << QByteArray(R"({"ticket_id":"T-9"})") << "T-9"
                                << "0";
    QTest::newRow("amount that is no number: as missing")
        << QByteArray(R"({"ticket_id":1,"amount":"abc"})") << "1"
        << "0";
    QTest::newRow("amount true: as missing")
        << QByteArray(R"({"ticket_id":1,"amount":true})") << "1"
        << "0";
    QTest::newRow("amount as a number's text")
        << QByteArray(R"({"ticket_id":1,"amount":"10.50"})") << "1"
        << "10.50";
    QTest::newRow("amount as sent") << QByteArray(R"({"ticket_id":1,"amount":100.0})") << "1"
                                    << "100.0";
  }
  void ticketIdsKeepEveryDigitAndNoNumberIsNoAmount() {
    QFETCH(QByteArray, entry);
    QFETCH(QString, ticketId);
    QFETCH(QString, amount);
    const QByteArray history = R"({"data":[)" + entry + "]}";
    // The object and the twin are made from the same bytes, since the twin supplies the written
    // text for numbers found in the object.
    const auto model =
        CardHistoryModel::fromJson(parse(history), nullptr, jsonNumberTextTwin(history).toObject());
    QVERIFY(model && model->data.size() == 1);
    QCOMPARE(model->data.first().ticketId, ticketId);
    QCOMPARE(jsonText(model->data.first().amount).value_or(QString()), amount);

    const QByteArray unclaimed = QByteArray(R"({"data":[)") + entry + "]}";
    const auto tickets = CardUnclaimedModel::fromJson(parse(unclaimed), nullptr,
                                                      jsonNumberTextTwin(unclaimed).toObject());
    QVERIFY(tickets && tickets->data && tickets->data->size() == 1);
    // The unclaimed record is checked for the same id, which is optional there and plain text in
    // the history record.
    QCOMPARE(tickets->data->first().ticketId.value_or(QString()), ticketId);
  }

  void betRequestWritesItsKeysInOrder() {
    CardBetRequest request{"101", {{1, 10}, {12, 5}}, "2026-01-01 10:00", "2026-01-01 10:00", true};
    // Compared as text because the order of keys is the point. QJsonObject sorts its keys, so an
    // object comparison could not notice a changed order, and toJson cannot promise this one.
    QCOMPARE(
        request.toJsonText(),
        QString(
            R"({"user_id":"101","bets":[{"game_id":1,"amount":10},{"game_id":12,"amount":5}],)"
            R"("ticket_time":"2026-01-01 10:00","drawtime":"2026-01-01 10:00","isprinter":true})"));
    // The two ways of writing the request must agree in content, so a field added to one has to be
    // added to the other.
    QCOMPARE(QJsonDocument(request.toJson()).object(),
             QJsonDocument::fromJson(request.toJsonText().toUtf8()).object());
  }

  // Amounts used to lose the form they were sent in: QJsonDocument reads 100.0 as 100.
  void amountsKeepTheTextTheyWereSentIn_data() {
    // The shown text is the literal itself, so 1e2 stays 1e2 and does not become 100. For an
    // amount sent as text, the outer quotes go and the rest is kept.
    QTest::addColumn<QByteArray>("literal");
    QTest::addColumn<QString>("shown");
    QTest::newRow("decimal with zero") << QByteArray("100.0") << "100.0";
    QTest::newRow("two decimals") << QByteArray("12.50") << "12.50";
    QTest::newRow("integer") << QByteArray("40") << "40";
    QTest::newRow("exponent") << QByteArray("1e2") << "1e2";
    QTest::newRow("text stays text") << QByteArray("\"7.0\"") << "7.0";
  }
  void amountsKeepTheTextTheyWereSentIn() {
    QFETCH(QByteArray, literal);
    QFETCH(QString, shown);
    // A quote inside a text is no number.
    const QByteArray history = QByteArray("{\"data\":[{\"ticket_id\":\"a\\\"1\",\"amount\":") +
                               literal + R"(,"win_amount":)" + literal + "}]}";
    // The ticket id is a"1, written with an escaped quote. A scan that ended the text at that
    // quote would take the 1 after it for a number and shift the texts of the amounts that follow.
    const QJsonObject twin = jsonNumberTextTwin(history).toObject();
    const auto model = CardHistoryModel::fromJson(parse(history), nullptr, twin);
    QVERIFY(model);
    QCOMPARE(jsonText(model->data.first().amount), std::optional<QString>(shown));
    QCOMPARE(jsonText(model->data.first().winAmount), std::optional<QString>(shown));
    QCOMPARE(model->data.first().ticketId, QString("a\"1"));
    // The report nests its figures in an object where history has a list, so this covers the
    // twin's other path down to a number.
    const QByteArray report = R"({"data":{"total_bet":)" + literal + "}}";
    const auto totals =
        CardReportModel::fromJson(parse(report), nullptr, jsonNumberTextTwin(report).toObject());
    QCOMPARE(jsonText(totals->data->totalBet), std::optional<QString>(shown));
    const QByteArray unclaimed = R"({"data":[{"total_win_amount":)" + literal + "}]}";
    const auto tickets = CardUnclaimedModel::fromJson(parse(unclaimed), nullptr,
                                                      jsonNumberTextTwin(unclaimed).toObject());
    QCOMPARE(jsonText(*tickets->data->first().totalWinAmount), std::optional<QString>(shown));
    // Read as numbers they are still the numbers.
    if (!literal.startsWith('"'))
      QCOMPARE(model->data.first().amount.toDouble(), literal.toDouble());
  }

  // ---------------------------------------------------------------- repository

  void repositorySendsPathsAndBodies_data() { bothGames(); }
  void repositorySendsPathsAndBodies() {
    QFETCH(CardGame, game);
    // onGame hands the lambda a value whose type stands for the game; decltype(g) then picks the
    // harness, holders and prefix at compile time. A failing QVERIFY or QCOMPARE inside returns
    // from the lambda only, which is why the test's whole body sits in it.
    onGame(game, [&](auto g) {
      CardGameHarness<decltype(g)> h;
      CardGameRepository& repo = h.container.read(decltype(g)::holders().repository);
      int done = 0;
      // Generic, because the four calls that share it reply with different types. It counts
      // failures as well as successes, so the wait for six ends even when a reply is unreadable.
      auto count = [&done](const auto&) { ++done; };
      // The routes are matched by their exact text, including the spelling unclaimd_history.
      for (const char* route : {"user-bets", "unclaimd_history", "check-ticket", "bet"}) {
        h.server.on("POST", h.path(route)).reply(200, "{}");
      }
      h.server.on("GET", h.path("result")).reply(200, R"({"win_amount":100.0})");
      h.server.on("GET", h.path("bet_history")).reply(200, "[]");
      // An optional around the reply keeps "no callback yet" apart from "a callback with a
      // failure".
      std::optional<RepoReply<CardResultModel>> result;
      repo.resultApi("101", 10, 0, "2026-01-01", &h.server, [&](const auto& r) {
        result = r;
        ++done;
      });
      std::optional<RepoReply<CardHistoryModel>> history;
      repo.historyApi("101", 20, 40, "2026-01-01", "2026-01-31", &h.server, [&](const auto& r) {
        history = r;
        ++done;
      });
      repo.reportApi({{"user_id", "101"}}, &h.server, count);
      repo.unclaimedHistoryApi({{"user_id", "101"}}, &h.server, count);
      repo.checkTicketApi({{"ticket_id", "T1"}}, &h.server, count);
      repo.betApi({{"bets", QJsonArray{}}}, &h.server, count);
      QVERIFY(h.settle([&] { return done == 6; }));
      // Every call goes under the game's own prefix.
      QCOMPARE(h.server.requests().size(), 6);
      for (const RecordedRequest& r : h.server.requests()) {
        QVERIFY(r.path.startsWith(QLatin1String(decltype(g)::kPrefix)));
      }
      // The raw query is compared, so the names, the order and the formatting of the parameters
      // are all fixed here.
      QCOMPARE(h.server.requests(h.path("result")).first().rawQuery,
               QString("user_id=101&limit=10&offset=0&date=2026-01-01"));
      QCOMPARE(h.server.requests(h.path("bet_history")).first().rawQuery,
               QString("user_id=101&limit=20&offset=40&from_date=2026-01-01&to_date=2026-01-31"));
      QCOMPARE(h.server.requests(h.path("check-ticket")).first().json().toObject(),
               (QJsonObject{{"ticket_id", "T1"}}));
      QVERIFY(history && !history->ok());  // a list is not the record
      QVERIFY(result && result->ok());
      // No twin is passed by this test, so the repository itself must carry the number's written
      // text into the record.
      QCOMPARE(jsonText(result->value->winAmount), std::optional<QString>("100.0"));
    });
  }

  // ---------------------------------------------------------------- result holder

  void resultListTakesFetchesAndGrowsByAnimation_data() { bothGames(); }
  void resultListTakesFetchesAndGrowsByAnimation() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      CardGameHarness<decltype(g)> h;
      CardResultNotifier& r = h.results();
      QJsonArray ten;
      // Newest first, as the holder expects: the first row becomes the latest round.
      for (int id = 10; id >= 1; --id) ten.append(h.row(id, id, 1, id));
      h.scriptResults(ten, 40.5);
      r.fetchResult("101", "2026-01-01");
      QVERIFY(h.resultsSettled());
      QCOMPARE(r.state().historyList.size(), 10);
      QCOMPARE(r.state().latestRoundResult->id, 10ll);
      QCOMPARE(QJsonValue(r.state().winAmount), QJsonValue(40.5));
      // The latest round is already first in the list, so calling this again must not list it
      // twice.
      r.updateHistoryAfterAnimation();  // already at the head
      QCOMPARE(r.state().historyList.size(), 10);
      // The round the wheel is to turn to joins the list when it lands.
      h.scriptResults({h.row(11, 3, 1, 11)}, 0);
      // With waitsForTheWheel the new round becomes the latest at once but stays out of the list,
      // so the strip does not give the result away while the wheel turns.
      // updateHistoryAfterAnimation then puts it at the head.
      r.fetchResult("101", "2026-01-01", CardResultNotifier::Latest::waitsForTheWheel);
      QVERIFY(h.resultsSettled());
      QCOMPARE(r.state().historyList.size(), 10);
      QCOMPARE(r.state().historyList.first().id, 10ll);
      QCOMPARE(r.state().latestRoundResult->id, 11ll);
      r.updateHistoryAfterAnimation();
      // Joining after the animation does not trim: ten held rounds become eleven. The next fetch
      // cuts the list back to ten.
      QCOMPARE(r.state().historyList.size(), 11);
      QCOMPARE(r.state().historyList.first().id, 11ll);
      r.clearWinAmount();
      QCOMPARE(QJsonValue(r.state().winAmount), QJsonValue(0));
      // The ticket printer's draw-time fallback reads this holder.
      QCOMPARE(h.container.read(drawTimeRegistryProvider).firstDrawTime(), QString("10:02"));
      // A win sent as 100.0 is shown as 100.0.
      h.scriptResultsText(
          R"({"result_16":[{"id":12,"period_no":12,"win_number":1}],"win_amount":100.0})");
      // The reply was scripted as text because building it from QJson values would write 100.0 as
      // 100.
      r.fetchResult("101", "2026-01-01");
      QVERIFY(h.resultsSettled());
      QCOMPARE(jsonText(r.state().winAmount), std::optional<QString>("100.0"));
      // Eleven held rounds plus round 12 make twelve; the ten newest stay, 12 down to 3.
      QCOMPARE(r.state().historyList.size(), 10);  // a fetch keeps the strip's ten
      QCOMPARE(r.state().historyList.first().id, 12ll);
    });
  }

  // Ruror12's holder outlives a visit, and a fetch used to fill its list only while it was
  // empty: back from the lobby, the strip and its draw time missed every round drawn meanwhile.
  // Rounds: the periods of the first reply, then of the second (none: a 500), newest first.
  void liveFetchesMergeIntoTheStrip_data() {
    addGameColumn();
    QTest::addColumn<QList<int>>("first");
    QTest::addColumn<QList<int>>("second");
    QTest::addColumn<int>("secondStatus");
    QTest::addColumn<bool>("waitsForTheWheel");
    QTest::addColumn<QList<int>>("strip");
    QTest::addColumn<int>("latest");
    // Ten rounds, the length a fetch keeps, so each new round pushes out the oldest held one.
    const QList<int> away = periods(1016, 1007);
    for (CardGame game : {CardGame::Ruror12, CardGame::QuorloJoker}) {
      gameRow(game, "rounds drawn while away")
          << away << periods(1020, 1011) << 200 << false << periods(1020, 1011) << 1020;
      // 1018 and 1017 join 1016 to 1007, making twelve rounds; 1008 and 1007 drop off the end.
      gameRow(game, "a reply of fewer rounds tops up the held ones")
          << away << periods(1018, 1017) << 200 << false << periods(1018, 1009) << 1018;
      // 1015 is in both lists. The union has four rounds, sorted newest first, although the reply
      // skips 1016, which is kept from before.
      gameRow(game, "a round held and replied is listed once")
          << periods(1016, 1014) << QList<int>{1017, 1015} << 200 << false
          << QList<int>{1017, 1016, 1015, 1014} << 1017;
      // The reply contains 1017, yet the strip stays as it was; only the latest round moves on to
      // 1017.
      gameRow(game, "the wheel's round waits for the wheel")
          << away << periods(1017, 1008) << 200 << true << away << 1017;
      gameRow(game, "a reply without rows keeps the strip")
          << away << QList<int>{} << 200 << false << away << 1016;
      gameRow(game, "a failed fetch keeps the strip")
          << away << QList<int>{} << 500 << false << away << 1016;
    }
  }
  void liveFetchesMergeIntoTheStrip() {
    QFETCH(CardGame, game);
    QFETCH(QList<int>, first);
    QFETCH(QList<int>, second);
    QFETCH(int, secondStatus);
    QFETCH(bool, waitsForTheWheel);
    QFETCH(QList<int>, strip);
    QFETCH(int, latest);
    onGame(game, [&](auto g) {
      using H = CardGameHarness<decltype(g)>;
      H h;
      CardResultNotifier& r = h.results();
      // Each round's own id, apart from its period, as the server numbers them.
      auto rows = [](const QList<int>& list) {
        QJsonArray out;
        // The id is the period less 900, so 1016 has id 116 and a mix-up of the two fields would
        // show. period % 12 + 1 stays within 1 to 12; 1016 gives 9.
        for (int period : list) out.append(H::row(period - 900, period % 12 + 1, 1, period));
        return out;
      };
      h.scriptResults(rows(first), 10);
      r.fetchResult("101", "2026-01-01");
      QVERIFY(h.resultsSettled());
      if (secondStatus == 200) {
        h.scriptResults(rows(second), 20);
      } else {
        // The failure is scripted on the route directly, replacing the first reply, since the
        // second list is empty in this case.
        h.server.on("GET", h.path("result")).reply(secondStatus, "{}");
      }
      r.fetchResult("101", "2026-01-01",
                    waitsForTheWheel ? CardResultNotifier::Latest::waitsForTheWheel
                                     : CardResultNotifier::Latest::joinsTheList);
      QVERIFY(h.resultsSettled());
      // Proves the second fetch reached the server. Without it, the rows that expect an unchanged
      // strip would also pass if no request had been made.
      QCOMPARE(h.server.requests(h.path("result")).size(), 2);
      QList<int> shown;
      for (const CardResultData& d : r.state().historyList) shown << int(d.periodNo);
      QCOMPARE(shown, strip);
      QCOMPARE(r.state().historyList.first().id, qint64(strip.first() - 900));
      QCOMPARE(r.state().latestRoundResult->periodNo, qint64(latest));
    });
  }

  void failedFetchKeepsTheLatestRound_data() { bothGames(); }
  void failedFetchKeepsTheLatestRound() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      CardGameHarness<decltype(g)> h;
      CardResultNotifier& r = h.results();
      h.scriptResults({h.row(4, 4)}, 20);
      r.fetchResult("101", "2026-01-01");
      QVERIFY(h.resultsSettled());
      // A failure with status 200: the text in status makes the record unreadable, so the holder
      // has to treat it like a failed request.
      h.server.on("GET", h.path("result")).reply(200, R"({"result_16":[{"status":"1"}]})");
      // Even after this call, the failed fetch must leave round 4 as the latest and the win at 20.
      r.clearLatestResult();
      r.fetchResult("101", "2026-01-01");
      QVERIFY(h.resultsSettled());
      QCOMPARE(r.state().latestRoundResult->id, 4ll);
      QCOMPARE(QJsonValue(r.state().winAmount), QJsonValue(20));
    });
  }

  // Overlapping fetches used to apply in the order they arrived: a slow older reply put an older
  // round back as the wheel's target.
  void onlyTheNewestFetchCounts_data() { bothGames(); }
  void onlyTheNewestFetchCounts() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      CardGameHarness<decltype(g)> h;
      CardResultNotifier& r = h.results();
      h.scriptResults({h.row(1, 1)}, 0, 250);
      r.fetchResult("101", "2026-01-01");
      // Waits until the server has the first request before the route is scripted again; otherwise
      // that request could be answered with round 2 and there would be no slow reply to ignore.
      QVERIFY(h.settle([&] { return h.server.requests(h.path("result")).size() == 1; }));
      h.scriptResults({h.row(2, 2)}, 0, 0);
      r.fetchResult("101", "2026-01-01");
      // The first reply is held for 250 ms, so the value that appears here comes from the second
      // fetch.
      QVERIFY(h.settle([&] { return r.state().latestRoundResult.has_value(); }));
      QVERIFY(!r.state().isLoading);  // the newest has ended
      QTest::qWait(350);              // the older, slower reply arrives now and is ignored
      QCOMPARE(r.state().latestRoundResult->id, 2ll);
      QCOMPARE(r.state().historyList.first().id, 2ll);
    });
  }

  // A search of another date used to replace the live latest round, win and strip (and so
  // retarget the wheel during the draw).
  void searchKeepsItsOwnList_data() { bothGames(); }
  void searchKeepsItsOwnList() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      CardGameHarness<decltype(g)> h;
      CardResultNotifier& r = h.results();
      h.scriptResults({h.row(5, 5), h.row(4, 4)}, 30);
      r.fetchResult("101", "2026-01-01");
      QVERIFY(h.resultsSettled());
      // A copy, taken before the searches, so later changes to the holder cannot alter what they
      // are compared with.
      const CardResultState live = r.state();
      // The second pass finds nothing: the search list must become empty instead of keeping the
      // two hits of the first pass, and the live state must stay untouched both times.
      for (const QJsonArray& rows : {QJsonArray{h.row(90, 9), h.row(89, 8)}, QJsonArray{}}) {
        // The replies carry a win of 500, which must not replace the live 30.
        h.scriptResults(rows, 500);
        r.fetchResult("101", "2025-12-24");
        // A search has its own flag, separate from the isLoading of live fetches.
        QVERIFY(h.settle([&] { return !r.state().isSearching; }));
        QCOMPARE(r.state().searchList.size(), rows.size());
        QCOMPARE(r.state().searchDate, QString("2025-12-24"));
        QCOMPARE(r.state().historyList, live.historyList);
        QCOMPARE(r.state().latestRoundResult, live.latestRoundResult);
        QCOMPARE(QJsonValue(r.state().winAmount), QJsonValue(30));
      }
      QCOMPARE(h.server.requests(h.path("result")).last().rawQuery,
               QString("user_id=101&limit=10&offset=0&date=2025-12-24"));
    });
  }

  // ---------------------------------------------------------------- records holders

  void historyKeepsOnlyTheNewestRequestsPage_data() { bothGames(); }
  void historyKeepsOnlyTheNewestRequestsPage() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      CardGameHarness<decltype(g)> h;
      auto& info = h.container.read(decltype(g)::holders().info);
      const QString path = h.path("bet_history");
      // The slow first page has two rows and the later one has one, so the size checked below
      // tells which page was kept.
      h.server.on("GET", path)
          .reply(200, R"({"success":true,"data":[{"period_no":1},{"period_no":2}]})")
          .delay(300);
      info.fetchHistory(0, "2026-01-01", "2026-01-01");
      QVERIFY(h.settle([&] { return h.server.requests(path).size() == 1; }));
      h.server.on("GET", path).reply(200, R"({"success":true,"data":[{"amount":2.50}]})");
      info.fetchHistory(20, "2026-01-01", "2026-01-01");
      QVERIFY(h.settle([&] { return !info.state().isHistoryLoading; }));
      // The wait has to outlast the 300 ms delay above, or the test would end before the old page
      // could do harm.
      QTest::qWait(400);  // the older, slower page arrives now and is ignored
      QVERIFY(info.state().historyData);
      QCOMPARE(info.state().historyData->data.size(), 1);
      QCOMPARE(jsonText(info.state().historyData->data.first().amount),
               std::optional<QString>("2.50"));
      QCOMPARE(h.server.requests(path).last().rawQuery,
               QString("user_id=101&limit=20&offset=20&from_date=2026-01-01&to_date=2026-01-01"));
    });
  }

  void reportPostsTheRangeAndKeepsAReportWithoutData_data() { bothGames(); }
  void reportPostsTheRangeAndKeepsAReportWithoutData() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      CardGameHarness<decltype(g)> h;
      auto& info = h.container.read(decltype(g)::holders().info);
      h.server.on("POST", h.path("user-bets")).reply(200, R"({"data":null})");
      info.fetchReport("2026-01-01", "2026-01-31");
      QVERIFY(h.settle([&] { return !info.state().isReportLoading; }));
      // The report is present and its data is absent, which differs from having no report at all.
      QVERIFY(info.state().reportData && !info.state().reportData->data);
      // The body is compared byte for byte, so the order of its keys counts too.
      QCOMPARE(
          h.server.requests(h.path("user-bets")).first().body,
          QByteArray(R"({"user_id":"101","start_date":"2026-01-01","end_date":"2026-01-31"})"));
    });
  }

  void unclaimedSendsOnlyGivenDatesAndKeepsThePageOnFailure_data() { bothGames(); }
  void unclaimedSendsOnlyGivenDatesAndKeepsThePageOnFailure() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      CardGameHarness<decltype(g)> h;
      auto& unclaimed = h.container.read(decltype(g)::holders().unclaimed);
      const QString path = h.path("unclaimd_history");
      h.server.on("POST", path).reply(200, R"({"success":true,"data":[{"ticket_id":"T1"}]})");
      // The middle argument is the offset, between the from and to dates. Empty dates are left out
      // of the body instead of being sent as empty text.
      unclaimed.fetchUnclaimedHistory("", 10, "");
      QVERIFY(h.settle([&] { return !unclaimed.state().isLoading; }));
      QCOMPARE(h.server.requests(path).first().body,
               QByteArray(R"({"user_id":"101","limit":10,"offset":10})"));
      QCOMPARE(unclaimed.state().unclaimedModel->data->size(), 1);
      // After a failure the ticket fetched before is still there beside the error message, so a
      // lost connection does not blank the page.
      h.server.on("POST", path).reply(500, "{}");
      unclaimed.fetchUnclaimedHistory("2026-01-01", 0, "2026-01-02");
      QVERIFY(h.settle([&] { return !unclaimed.state().isLoading; }));
      QCOMPARE(h.server.requests(path).last().body,
               QByteArray(R"({"user_id":"101","limit":10,"offset":0,)"
                          R"("from_date":"2026-01-01","to_date":"2026-01-02"})"));
      QCOMPARE(unclaimed.state().errorMessage,
               std::optional<QString>(CardUnclaimedNotifier::kFailed));
      QCOMPARE(unclaimed.state().unclaimedModel->data->size(), 1);
      // A successful reply without data does replace the page, unlike the failure above.
      h.server.on("POST", path).reply(200, R"({"success":true})");
      unclaimed.fetchUnclaimedHistory("", 0, "");
      QVERIFY(h.settle([&] { return !unclaimed.state().isLoading; }));
      QVERIFY(!unclaimed.state().unclaimedModel->data);
    });
  }

  void recordsNeedAUser_data() { bothGames(); }
  void recordsNeedAUser() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) {
      // An empty user id stands for nobody being signed in.
      CardGameHarness<decltype(g)> h({.userId = ""});
      auto& info = h.container.read(decltype(g)::holders().info);
      info.fetchHistory(0, "2026-01-01", "2026-01-01");
      info.fetchReport("2026-01-01", "2026-01-01");
      h.container.read(decltype(g)::holders().unclaimed).fetchUnclaimedHistory("", 0, "");
      // A request that must not happen gives no condition to wait for, so the event loop runs for
      // a short fixed time before the server is checked.
      QTest::qWait(50);
      // A refused fetch must not leave a loading flag set, since no reply would come to clear it.
      QVERIFY(!info.state().isHistoryLoading && !info.state().isReportLoading);
      QVERIFY(h.server.requests().isEmpty());
    });
  }
};

QTEST_MAIN(CardRecordsTest)
#include "tst_records.moc"
