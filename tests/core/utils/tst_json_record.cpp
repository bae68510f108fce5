/*
 * Checks record reading and writing driven by one field list per type: the same generic lambda
 * goes to readRecord and to writeRecord, so a key is spelled once for both directions. Each JSON
 * text is parsed twice, by QJsonDocument for the values and by jsonNumberTextTwin for how the
 * numbers were written, and both trees enter JsonRead together. The round trip, the check of each
 * member's type and the table of faults all read through readReply.
 */
#include "core/utils/json_record.h"

#include <QJsonDocument>
#include <QtTest>

using namespace tamvi;

namespace {

// A ticket and a reply that holds a list of them and a nested total: every kind of member the
// records of the games and the account keep.
struct Line {
  qint64 period = 0;
  std::optional<QString> ticketId;
  QJsonValue raw;
  SentValue amount = 0;

  bool operator==(const Line&) const = default;
  static std::optional<Line> fromJson(const QJsonObject& json, QString* error,
                                      const QJsonObject& twin = {});
  QJsonObject toJson() const;
};

// Both parameters are generic so that one list fills a Line when reading and walks a const one
// when writing. A third argument picks the conversion: with JsonAs::id the number 12 becomes the
// text "12", while 1.5 is refused.
constexpr auto kLineFields = [](auto& l, auto& io) {
  io("period_no", l.period);
  io("ticket_id", l.ticketId, JsonAs::id);
  io("raw", l.raw, JsonAs::asSent);
  io("amount", l.amount);
};

std::optional<Line> Line::fromJson(const QJsonObject& json, QString* error,
                                   const QJsonObject& twin) {
  return readRecord<Line>(JsonRead(json, twin), kLineFields, error);
}

QJsonObject Line::toJson() const { return writeRecord(*this, kLineFields); }

struct Total {
  std::optional<int> sum;
  bool operator==(const Total&) const = default;
  static std::optional<Total> fromJson(const QJsonObject& json, QString* error);
  QJsonObject toJson() const;
};

// The table feeds this int a fractional 3.9, which is accepted; 1e300 lies outside int's range and
// fails the record.
constexpr auto kTotalFields = [](auto& t, auto& io) { io("sum", t.sum, JsonAs::truncated); };

// The name given to JsonRead goes in front of a fault, so a bad sum is reported as total: "sum"
// and so on. Line gives no such name, and its faults start with the key itself.
std::optional<Total> Total::fromJson(const QJsonObject& json, QString* error) {
  return readRecord<Total>(JsonRead(json, QStringLiteral("total")), kTotalFields, error);
}

QJsonObject Total::toJson() const { return writeRecord(*this, kTotalFields); }

struct Reply {
  std::optional<bool> success;
  std::optional<QList<Line>> lines;
  std::optional<Total> total;
  bool operator==(const Reply&) const = default;
};

constexpr auto kReplyFields = [](auto& r, auto& io) {
  io("success", r.success);
  io("lines", r.lines);
  io("total", r.total);
};

// QJsonDocument yields an empty object for text that does not parse or whose root is no object, so
// a row's JSON must be well formed to test what it means to.
std::optional<Reply> readReply(const QByteArray& text, QString* error = nullptr) {
  return readRecord<Reply>(
      JsonRead(QJsonDocument::fromJson(text).object(), jsonNumberTextTwin(text).toObject()),
      kReplyFields, error);
}

}  // namespace

class JsonRecordTest final : public QObject {
  Q_OBJECT

 private slots:
  // What is missing as a whole stays missing when written back; what is empty stays empty.
  void aRecordWrittenByItsFieldsReadsBackTheSame_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("nothing") << QByteArray("{}");
    QTest::newRow("empty list") << QByteArray(R"({"lines":[],"success":false})");
    // The ticket id has 18 digits. Doubles of that size lie 32 apart and this id is odd, so a trip
    // through a double would change it; kept as text it has to come back digit for digit.
    QTest::newRow("full") << QByteArray(
        R"({"lines":[{"period_no":7,"ticket_id":202601011000005021,"raw":"x","amount":"2.5"}],)"
        R"("total":{"sum":3.9}})");
  }
  void aRecordWrittenByItsFieldsReadsBackTheSame() {
    QFETCH(QByteArray, json);
    const std::optional<Reply> reply = readReply(json);
    QVERIFY(reply);
    const QJsonObject written = writeRecord(*reply, kReplyFields);
    QCOMPARE(written.contains("lines"), reply->lines.has_value());
    QCOMPARE(written.contains("total"), reply->total.has_value());
    const std::optional<Reply> again = readReply(QJsonDocument(written).toJson());
    QVERIFY(again);
    QCOMPARE(again->lines.has_value(), reply->lines.has_value());
    // The rows without lines or with an empty list stop here, since first() needs an element.
    if (reply->lines && !reply->lines->isEmpty()) {
      // Values come back; the written spelling of a number does not travel through toJson.
      QCOMPARE(again->lines->first().ticketId, reply->lines->first().ticketId);
      QCOMPARE(again->lines->first().period, reply->lines->first().period);
      QCOMPARE(again->total, reply->total);
    }
  }

  void membersReadAsTheirTypeSays() {
    const auto reply = readReply(
        R"({"lines":[{"period_no":7,"ticket_id":12,"amount":100.0},{"raw":null}],"total":{}})");
    QVERIFY(reply);
    const Line& first = reply->lines->at(0);
    QCOMPARE(first.period, 7);
    QCOMPARE(first.ticketId, QString("12"));
    QCOMPARE(first.amount.writtenText(), QString("100.0"));  // as the server wrote it
    QVERIFY(first.raw.isUndefined());                        // absent, not null
    QVERIFY(reply->lines->at(1).raw.isNull());
    // A missing plain member is no fault: the second line has no period_no and keeps the initial
    // 0.
    QCOMPARE(reply->lines->at(1).period, 0);
    // The comparison also demands that total is present: an empty object makes a Total without a
    // sum, not a missing total.
    QCOMPARE(reply->total, Total{});
    // An empty optional member is written as null; a missing nested record is left out.
    const QJsonObject line = Line{}.toJson();
    // value() gives undefined for an absent key, and isNull() is false for that, so these two
    // checks also prove that the keys were written.
    QVERIFY(line.value("ticket_id").isNull());
    QVERIFY(line.value("raw").isNull());
  }

  // The whole record fails on its first fault, and a nested one says where it was.
  void theFirstFaultFailsTheWholeRecord_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");
    // Both members are wrong here; success is reported because kReplyFields lists it before lines.
    QTest::newRow("success as text")
        << QByteArray(R"({"success":"yes","lines":{}})") << R"("success" is text, not a boolean)";
    QTest::newRow("lines not a list")
        << QByteArray(R"({"lines":{}})") << R"("lines" is object, not a list)";
    QTest::newRow("a line no object")
        << QByteArray(R"({"lines":[{},3]})") << R"("lines" holds number, not an object)";
    // The empty first line passes, as no member is required, so the fault comes from the second
    // one.
    QTest::newRow("a fractional ticket id") << QByteArray(R"({"lines":[{},{"ticket_id":1.5}]})")
                                            << R"("ticket_id" is number, not text)";
    QTest::newRow("total not an object")
        << QByteArray(R"({"total":[]})") << R"("total" is array, not an object)";
    QTest::newRow("a sum past int")
        << QByteArray(R"({"total":{"sum":1e300}})") << R"(total: "sum" is number, not a number)";
  }
  void theFirstFaultFailsTheWholeRecord() {
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    QString fault;
    QVERIFY(!readReply(json, &fault));
    QCOMPARE(fault, error);
  }
};

QTEST_MAIN(JsonRecordTest)
#include "tst_json_record.moc"
