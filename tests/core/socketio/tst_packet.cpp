/*
 * Checks the text codec for Socket.IO packets and for the Engine.IO frames that carry them. The
 * two layers nest: the frame 42["e"] is an engine message, type 4, whose data 2["e"] is in turn an
 * event for decodePacket. Decoders answer an empty result for text they refuse, so the refusal
 * tests need only check for that. The work is on strings alone, with no socket, clock or event
 * loop, and most cases are rows of a table with one short test body.
 */
#include "core/socketio/packet.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace tamvi::sio;

namespace {

// QJsonDocument takes an array or object at the top, so the text is wrapped in brackets and the
// first element taken out again. That way a bare string such as "Not authorized" can be an
// expected value too. Text that does not parse gives an undefined value.
QJsonValue json(const char* text) {
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray("[") + text + "]");
  return doc.array().at(0);
}

}  // namespace

class PacketTest : public QObject {
  Q_OBJECT

 private slots:
  void decodesWhatTheServerSends_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("nsp");
    QTest::addColumn<qint64>("id");     // -1: none
    QTest::addColumn<QString>("data");  // JSON, empty: none

    QTest::newRow("namespace joined")
        << "0{\"sid\":\"abc\"}" << 0 << "/" << -1LL << "{\"sid\":\"abc\"}";
    // A namespace other than the default stands between the type digit and a comma; without one
    // the packet belongs to "/".
    QTest::newRow("joined other namespace")
        << "0/admin,{\"sid\":\"x\"}" << 0 << "/admin" << -1LL << "{\"sid\":\"x\"}";
    QTest::newRow("server disconnect") << "1" << 1 << "/" << -1LL << "";
    QTest::newRow("server disconnect of namespace") << "1/admin," << 1 << "/admin" << -1LL << "";
    // The second argument is a string that happens to hold JSON. The decoder must hand it on as a
    // string; parsing it is left to the receiver of the event.
    QTest::newRow("tick as JSON text")
        << "2[\"broviktc\",\"{\\\"timerBetTime\\\":120,\\\"timerStatus\\\":1}\"]" << 2 << "/"
        << -1LL << "[\"broviktc\",\"{\\\"timerBetTime\\\":120,\\\"timerStatus\\\":1}\"]";
    // Read from the left: type 2, namespace up to the comma, then the digits 13 before the bracket
    // as ack id.
    QTest::newRow("event with object and ack id")
        << "2/admin,13[\"e\",{\"a\":[1,2]},null]" << 2 << "/admin" << 13LL
        << "[\"e\",{\"a\":[1,2]},null]";
    QTest::newRow("refused namespace") << "4{\"message\":\"Invalid namespace\"}" << 4 << "/" << -1LL
                                       << "{\"message\":\"Invalid namespace\"}";
    QTest::newRow("refusal as text")
        << "4\"Not authorized\"" << 4 << "/" << -1LL << "\"Not authorized\"";
    // Type 5, then the attachment count 2, closed by a dash. The count must not end up as the ack
    // id, which stays unset.
    QTest::newRow("binary event header")
        << "52-[\"file\",{\"_placeholder\":true,\"num\":0}]" << 5 << "/" << -1LL
        << "[\"file\",{\"_placeholder\":true,\"num\":0}]";
  }
  void decodesWhatTheServerSends() {
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(QString, nsp);
    QFETCH(qint64, id);
    QFETCH(QString, data);
    const auto packet = decodePacket(text);
    // QVERIFY leaves the test on an empty result, so the lines below may dereference the packet.
    QVERIFY(packet);
    QCOMPARE(static_cast<int>(packet->type), type);
    QCOMPARE(packet->nsp, nsp);
    QCOMPARE(packet->id.value_or(-1), id);
    // Presence is compared apart from content: an empty column demands no data at all, which is
    // not the same as a JSON null.
    QCOMPARE(packet->data.has_value(), !data.isEmpty());
    if (!data.isEmpty()) QCOMPARE(*packet->data, json(data.toUtf8().constData()));
  }

  void rejectsMalformedPackets_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("unknown type") << "9";
    QTest::newRow("not a digit") << "x[]";
    // An event needs an array whose first element is its name as text. This row and the next three
    // each break one part of that.
    QTest::newRow("event without arguments") << "2";
    QTest::newRow("event with empty array") << "2[]";
    QTest::newRow("event name not text") << "2[5,1]";
    QTest::newRow("event data not an array") << "2{\"a\":1}";
    QTest::newRow("broken JSON") << "2[\"e\",";
    // The event before the x is valid by itself, so this row shows that the whole text has to be
    // used up.
    QTest::newRow("trailing garbage") << "2[\"e\"]x";
    QTest::newRow("disconnect with data") << "1{\"a\":1}";
    // Connect data has to be an object when present, as in the joined rows above; disconnect takes
    // none.
    QTest::newRow("connect with array") << "0[1]";
    QTest::newRow("ack without id") << "3[1]";
    QTest::newRow("binary without count") << "5[\"e\"]";
  }
  void rejectsMalformedPackets() {
    QFETCH(QString, text);
    QVERIFY(!decodePacket(text));
  }

  void encodesWhatTheClientSends_data() {
    QTest::addColumn<QString>("encoded");
    QTest::addColumn<QString>("expected");

    // One packet serves two rows. It is encoded while the row is built, so changing nsp afterwards
    // leaves the first row as it was.
    Packet join;
    join.type = PacketType::Connect;
    QTest::newRow("join default namespace") << encodePacket(join) << "0";
    join.nsp = "/admin";
    // The comma closes the namespace even when nothing follows, while the default namespace is
    // left out altogether.
    QTest::newRow("join other namespace") << encodePacket(join) << "0/admin,";
    Packet leave;
    leave.type = PacketType::Disconnect;
    QTest::newRow("leave") << encodePacket(leave) << "1";
    // The user id goes out as JSON text, in quotes, and not as the number 42.
    QTest::newRow("register") << encodePacket(eventPacket("/", "brovik_register_user", {"42"}))
                              << "2[\"brovik_register_user\",\"42\"]";
    // A default QJsonValue is null and has to keep its place as the last argument.
    QTest::newRow("event with mixed arguments in namespace")
        << encodePacket(
               eventPacket("/admin", "e", {QJsonObject{{"k", "v"}}, 1.5, true, QJsonValue()}))
        << "2/admin,[\"e\",{\"k\":\"v\"},1.5,true,null]";
    // Only the quote and the backslash are escaped; ü stays a plain character.
    QTest::newRow("text needing escapes")
        << encodePacket(eventPacket("/", "e", {"quote \" and \\ and ü"}))
        << QString::fromUtf8("2[\"e\",\"quote \\\" and \\\\ and ü\"]");
  }
  void encodesWhatTheClientSends() {
    QFETCH(QString, encoded);
    QFETCH(QString, expected);
    QCOMPARE(encoded, expected);
  }

  void eventsSurviveARoundTrip() {
    // The first argument is itself JSON text, so its quotes are escaped on the way out and have to
    // come back unchanged.
    const QJsonArray args{"{\"timerBetTime\":5}", QJsonObject{{"n", QJsonArray{1, "2"}}}, -3};
    const auto packet = decodePacket(encodePacket(eventPacket("/x", "tick", args)));
    QVERIFY(packet);
    QCOMPARE(packet->nsp, QString("/x"));
    // On the wire the name is the first array element, so the decoded data is one longer than the
    // arguments.
    QJsonArray expected{"tick"};
    for (const auto& arg : args) expected.append(arg);
    QCOMPARE(packet->data->toArray(), expected);
  }

  void readsTheEngineFramesAndHandshake_data() {
    QTest::addColumn<QString>("frame");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("data");
    QTest::newRow("ping") << "2" << 2 << "";
    QTest::newRow("close") << "1" << 1 << "";
    QTest::newRow("message") << "42[\"e\"]" << 4 << "2[\"e\"]";
    QTest::newRow("noop") << "6" << 6 << "";
  }
  void readsTheEngineFramesAndHandshake() {
    QFETCH(QString, frame);
    QFETCH(int, type);
    QFETCH(QString, data);
    const auto packet = decodeEnginePacket(frame);
    QVERIFY(packet);
    QCOMPARE(static_cast<int>(packet->type), type);
    QCOMPARE(packet->data, data);
  }

  void rejectsUnknownEngineFrames() {
    QVERIFY(!decodeEnginePacket(""));
    // The noop, 6, is the highest type taken in the table above, and 7 lies just past it.
    QVERIFY(!decodeEnginePacket("7"));
    QVERIFY(!decodeEnginePacket("b4AAA"));  // base64 binary belongs to polling only
  }

  void handshakeTakesTheServersPingSettingsWithinReason() {
    const auto open = decodeOpenHandshake(
        "{\"sid\":\"s1\",\"upgrades\":[],\"pingInterval\":300,\"pingTimeout\":200,\"maxPayload\":"
        "1000000}");
    QVERIFY(open);
    QCOMPARE(open->sid, QString("s1"));
    QCOMPARE(open->pingIntervalMs, 300);
    QCOMPARE(open->pingTimeoutMs, 200);

    // Unusable ping settings do not refuse the handshake. The -5 and the "x" each give way to a
    // default, 25000 and 20000 ms.
    const auto odd =
        decodeOpenHandshake("{\"sid\":\"s2\",\"pingInterval\":-5,\"pingTimeout\":\"x\"}");
    QVERIFY(odd);
    QCOMPARE(odd->pingIntervalMs, 25000);
    QCOMPARE(odd->pingTimeoutMs, 20000);

    // The session id has no such fallback: without it the handshake is refused.
    QVERIFY(!decodeOpenHandshake("{\"pingInterval\":300}"));
    QVERIFY(!decodeOpenHandshake("not json"));
  }
};

QTEST_GUILESS_MAIN(PacketTest)
#include "tst_packet.moc"
