/*
 * Checks the exact bytes jsonWritten() and JsonBody produce, as comparing parsed objects would
 * miss key order, escapes and number format. A table of values is written alone and as a body's
 * member, then parsed by Qt to see that nothing was lost. The second test covers member order,
 * replacement, nesting and conversion to and from Qt's objects.
 */
#include "core/utils/json_body.h"

#include <QJsonDocument>
#include <QtTest>

#include <limits>

using namespace tamvi;

class JsonBodyTest final : public QObject {
  Q_OBJECT

 private slots:
  // Each value as a body carries it; every written string and number must read back as the
  // value it was made from.
  void valuesAreWrittenAsJsonRequires_data() {
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<bool>("readsBack");
    // readsBack is false for values JSON cannot express: they are written as null and so cannot
    // return as themselves.
    auto row = [](const char* name, const QJsonValue& value, const QByteArray& written,
                  bool readsBack = true) { QTest::newRow(name) << value << written << readsBack; };
    row("plain text", QString("SHOP 1"), R"("SHOP 1")");
    row("empty text", QString(), R"("")");
    row("quote", QString("a\"b"), "\"a\\\"b\"");
    row("backslash", QString("a\\b"), "\"a\\\\b\"");
    row("slash kept", QString("2026/01/01"), R"("2026/01/01")");
    row("short escapes", QString("\b\f\n\r\t"), "\"\\b\\f\\n\\r\\t\"");
    // Joined from QChars so that the NUL is a character of the string and does not end a literal.
    row("other control characters", QString(QChar(1)) + QChar(0x1f) + QChar(0),
        "\"\\u0001\\u001f\\u0000\"");
    row("delete kept", QString(QChar(0x7f)), "\"\x7f\"");
    row("non-ASCII as UTF-8", QString::fromUtf8("₹ é"), "\"\xe2\x82\xb9 \xc3\xa9\"");
    row("outside the basic plane", QString::fromUtf8("\xf0\x9f\x83\x8f"), "\"\xf0\x9f\x83\x8f\"");
    row("integer", 10, "10");
    row("negative integer", -5, "-5");
    row("whole double", 100.0, "100");
    row("whole double past 2^53", 1e15, "1000000000000000");
    // 1e21 is beyond the qint64 maximum of about 9.2e18, so a cast to an integer cannot produce
    // these digits.
    row("whole double past qint64, without exponent", 1e21, "1000000000000000000000");
    row("fraction", 12.5, "12.5");
    row("shortest fraction", 0.1, "0.1");
    row("small fraction without exponent", 1e-7, "0.0000001");
    row("negative fraction", -3.25, "-3.25");
    // The sign is dropped, but the value still reads back because -0.0 and 0 compare equal.
    row("negative zero", -0.0, "0");
    // This is 2^53 + 1, which a double would round to 9007199254740992, so the integer must not
    // pass through one.
    row("id past 2^53 keeps its digits", qint64(9007199254740993), "9007199254740993");
    row("largest id", std::numeric_limits<qint64>::max(), "9223372036854775807");
    row("not a number", std::numeric_limits<double>::quiet_NaN(), "null", false);
    row("infinity", std::numeric_limits<double>::infinity(), "null", false);
    row("true", true, "true");
    row("false", false, "false");
    row("null", QJsonValue(QJsonValue::Null), "null");
    // The member stays in the body as null, whereas inserting an undefined value into a
    // QJsonObject removes the key.
    row("undefined", QJsonValue(QJsonValue::Undefined), "null", false);
  }
  void valuesAreWrittenAsJsonRequires() {
    QFETCH(QJsonValue, value);
    QFETCH(QByteArray, written);
    QFETCH(bool, readsBack);
    QCOMPARE(jsonWritten(value), written);
    const JsonBody body{{"v", value}};
    QCOMPARE(body.toJson(), "{\"v\":" + written + "}");
    if (!readsBack) return;
    QJsonParseError error;
    const QJsonDocument read = QJsonDocument::fromJson(body.toJson(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(read.object().value("v"), value);
  }

  void membersKeepTheOrderTheyAreGiven() {
    JsonBody line{{"game_id", "007"}, {"amount", 10}, {"wheel_no", 3}};
    JsonBody body{{"user_id", "101"}, {"bets", QList<JsonBody>{line, line}}, {"drawtime", "x"}};
    // A new key goes to the end. Adding isprinter before drawtime is set again shows a moved key,
    // which would then come after isprinter.
    body.insert("isprinter", false);
    body.insert("drawtime", "10:00 AM");  // keeps its place
    // These keys are not in alphabetical order, so a line passed through QJsonObject, which sorts
    // them, would start with amount and fail.
    const QByteArray lineText = R"({"game_id":"007","amount":10,"wheel_no":3})";
    QCOMPARE(body.toJson(), R"({"user_id":"101","bets":[)" + lineText + "," + lineText +
                                R"(],"drawtime":"10:00 AM","isprinter":false})");
    QCOMPARE(body.keys(), (QStringList{"user_id", "bets", "drawtime", "isprinter"}));
    // Read back for the holders that look into what they sent.
    QCOMPARE(body.value("bets").toArray().first().toObject().value("game_id"), QJsonValue("007"));
    // A missing key gives undefined, which a caller can tell from a member that holds null.
    QVERIFY(body.value("none").isUndefined());
    QCOMPARE(body.toObject(), QJsonDocument::fromJson(body.toJson()).object());
    // A Qt object nested or converted keeps Qt's own key order.
    const JsonBody converted = QJsonObject{{"b", 1}, {"a", QJsonObject{{"d", 2}, {"c", 3}}}};
    QCOMPARE(converted.toJson(), QByteArray(R"({"a":{"c":3,"d":2},"b":1})"));
    QCOMPARE(JsonBody().toJson(), QByteArray("{}"));
    QCOMPARE((JsonBody{{"list", QList<JsonBody>{}}}).toJson(), QByteArray(R"({"list":[]})"));
    // Keys need the same escaping as string values, or the quote would end the key early.
    QCOMPARE((JsonBody{{"a\"b", 1}}).toJson(), QByteArray("{\"a\\\"b\":1}"));
  }
};

QTEST_MAIN(JsonBodyTest)
#include "tst_json_body.moc"
