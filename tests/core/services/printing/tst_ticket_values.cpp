/*
 * Checks how game names, bet lines, replies and sale records turn into the texts that a ticket or
 * report prints. A game name is resolved first, and the result decides how the bet ids are
 * written. A missing ticket time falls back to the clock, a missing draw time first to the results
 * in a DrawTimeRegistry and then to the clock. Report totals are read in a fixed order and must
 * fit the printed line. The current time is passed in as a constant, so the expected times never
 * move.
 */
#include "core/services/printing/draw_time_registry.h"
#include "core/services/printing/sale_report.h"
#include "core/services/printing/ticket_values.h"
#include "core/utils/json_number_text.h"

#include <QJsonDocument>
#include <QtTest>

using namespace tamvi;
using namespace tamvi::ticket_values;

namespace {

// Text that does not parse gives an empty object and no failure, so a typo in a literal shows up
// as missing keys.
QJsonObject json(const char* text) { return QJsonDocument::fromJson(text).object(); }
QJsonArray jsonArray(const char* text) { return QJsonDocument::fromJson(text).array(); }

// The fallback times count from here: 10:00:00 for the ticket, and 140 seconds later, 10:02:20,
// for the draw.
const QDateTime kNow(QDate(2026, 1, 1), QTime(10, 0, 0));

// A row of the bet-cell table, one line each: the game, the bet line as sent, and the id and
// amount its cell prints.
void betLine(const char* name, const char* gameName, const char* line, const char* id,
             const char* amount) {
  // The order must match the columns added in betCellsFollowTheTicketForm_data: gameName, line,
  // id, amount.
  QTest::newRow(name) << QString(gameName) << QString(line) << QString(id) << QString(amount);
}

}  // namespace

class TicketValuesTest : public QObject {
  Q_OBJECT

 private slots:
  void gameIsDecidedByTheCallersName_data() {
    QTest::addColumn<QString>("given");
    QTest::addColumn<int>("game");
    QTest::addColumn<QString>("printed");
    const int rz = int(TicketGame::ReruraZodaru), r12 = int(TicketGame::Ruror12),
              qj = int(TicketGame::QuorloJoker), other = int(TicketGame::Other);
    QTest::newRow("Rerura Zodaru ticket") << "DADERI DOVUDI VIZ" << rz << "Deduvi Zuzizo Deviv";
    QTest::newRow("Rerura Zodaru report") << "Deduvi Zuzizo Deviv" << rz << "Deduvi Zuzizo Deviv";
    QTest::newRow("Ruror12 ticket, trimmed, any case") << " quorlo joker " << r12 << "QUORLO JOKER";
    // The whole name counts: with the 12 it is Ruror12, without it QuorloJoker. Matching on the
    // start of the name would mix the two.
    QTest::newRow("Ruror12 report") << "Zodir Idiz 12" << r12 << "QUORLO JOKER";
    QTest::newRow("QuorloJoker ticket") << "ZODIR IDIZ" << qj << "ZODIR IDIZ";
    QTest::newRow("QuorloJoker report") << "Zodir Idiz" << qj << "ZODIR IDIZ";
    // The underscore changes the game: with a blank the same words give Ruror12. Turning
    // underscores into blanks before the lookup would break this row.
    QTest::newRow("older spelling with an underscore") << "quorlo_joker" << qj << "ZODIR IDIZ";
    QTest::newRow("older triple spelling") << "Triple Chance" << rz << "Deduvi Zuzizo Deviv";
    // An unknown name is no error; it is trimmed, put in capitals and marked Other.
    QTest::newRow("unknown name prints in capitals") << " lucky joker " << other << "LUCKY JOKER";
  }

  void gameIsDecidedByTheCallersName() {
    QFETCH(QString, given);
    QFETCH(int, game);
    QFETCH(QString, printed);
    const ResolvedGame resolved = resolveGameName(given);
    QCOMPARE(int(resolved.game), game);
    QCOMPARE(resolved.name, printed);
  }

  void betCellsFollowTheTicketForm_data() {
    QTest::addColumn<QString>("gameName");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("amount");
    // The expected cells fit four ids to a letter, J, Q, K, counted from 1. Id 11 gives (11 - 1) /
    // 4 = 2, the K, and remainder 2, the D; id 12 has remainder 3, the C.
    betLine("card game 1", "QUORLO JOKER", R"({"game_id":1,"amount":10})", "J-H", "10");
    betLine("card game 12 as text", "QUORLO JOKER", R"({"game_id":"12","amount":"20"})", "K-C",
            "20");
    betLine("card game 5", "ZODIR IDIZ", R"({"game_id":5,"amount":1})", "Q-H", "1");
    betLine("ZODIR IDIZ uses card notation too", "ZODIR IDIZ", R"({"game_id":11,"amount":2})",
            "K-D", "2");
    // 13 and 0 lie just outside the card range of 1 to 12 and print as plain numbers.
    betLine("card game 13 prints 13", "QUORLO JOKER", R"({"game_id":13,"amount":1})", "13", "1");
    betLine("card game 0 prints 0", "QUORLO JOKER", R"({"game_id":0,"amount":1})", "0", "1");
    betLine("group spot unchanged", "ZODIR IDIZ", R"({"game_id":"ROW_K","amount":5})", "ROW_K",
            "5");
    // The fallback to gameId holds for Rerura Zodaru but not for this card game, whose id cell
    // stays empty while the amount still prints.
    betLine("card game ignores gameId", "QUORLO JOKER", R"({"gameId":3,"amount":5})", "", "5");
    betLine("Rerura Zodaru prints ids as they are", "DADERI DOVUDI VIZ",
            R"({"game_id":7,"wheel_no":1,"amount":10})", "7", "10");
    betLine("Rerura Zodaru falls back to gameId", "DADERI DOVUDI VIZ",
            R"({"gameId":123,"amount":5.5})", "123", "5.5");
    // An empty bet line still yields a cell, with both texts empty, and is not dropped.
    betLine("no id, no amount", "DADERI DOVUDI VIZ", R"({})", "", "");
    betLine("other game: no card notation", "LUCKY JOKER", R"({"game_id":1,"amount":1})", "1", "1");
  }

  void betCellsFollowTheTicketForm() {
    QFETCH(QString, gameName);
    QFETCH(QString, line);
    QFETCH(QString, id);
    QFETCH(QString, amount);
    const QJsonArray bets{QJsonDocument::fromJson(line.toUtf8()).object()};
    const QList<BetCell> cells = betCells(bets, resolveGameName(gameName));
    // A failed QCOMPARE leaves the slot, so cells[0] is not read from an empty list.
    QCOMPARE(cells.size(), 1);
    QCOMPARE(cells[0].id, id);
    QCOMPARE(cells[0].amount, amount);
  }

  void totalCountsOnlyWholeAmounts() {
    // 10 and the text "20" make 30; 5.5 is left out whole, neither rounded nor cut to 5.
    QCOMPARE(totalPoint(jsonArray(R"([{"amount":10},{"amount":"20"},{"amount":5.5}])")), 30);
    // Unreadable, absent and null amounts add nothing, and blanks around a number are ignored,
    // which leaves 7.
    QCOMPARE(totalPoint(jsonArray(R"([{"amount":"abc"},{},{"amount":null},{"amount":" 7 "}])")), 7);
  }

  void ticketAndDrawTimesComeFromTheReplyFirst_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("ticketTime");
    QTest::addColumn<QString>("drawTime");
    QTest::newRow("snake keys")
        << R"({"ticket_time":"T1","tickettime":"T2","drawtime":"D1","draw_time":"D2"})"
        << "T1"
        << "D1";
    // Keys are tried in order: ticket_time, tickettime for the ticket, and drawtime, draw_time,
    // drawTime for the draw.
    QTest::newRow("second keys") << R"({"tickettime":"T2","draw_time":"D2","drawTime":"D3"})"
                                 << "T2"
                                 << "D2";
    QTest::newRow("camel draw key") << R"({"drawTime":"D3"})"
                                    << "2026-01-01 10:00:00"
                                    << "D3";
    // A null does not end the search; the next key is tried.
    QTest::newRow("null counts as absent")
        << R"({"ticket_time":null,"tickettime":"T2","drawtime":null,"drawTime":"D3"})"
        << "T2"
        << "D3";
    QTest::newRow("empty falls back: now, now + 140 s") << R"({"ticket_time":"","drawtime":""})"
                                                        << "2026-01-01 10:00:00"
                                                        << "2026-01-01 10:02:20";
  }

  void ticketAndDrawTimesComeFromTheReplyFirst() {
    QFETCH(QString, reply);
    QFETCH(QString, ticketTime);
    QFETCH(QString, drawTime);
    const QJsonObject response = QJsonDocument::fromJson(reply.toUtf8()).object();
    // Without registered games a missing draw time can only come from the clock.
    DrawTimeRegistry none;
    QCOMPARE(resolveTicketTime(response, kNow), ticketTime);
    QCOMPARE(resolveDrawTime(response, none, kNow), drawTime);
  }

  // Results are asked in the order Ruror12, QuorloJoker, ReruraZodaru, here the reverse of
  // registration. Within one game the first entry of the list goes before the second, and empty
  // texts are passed over.
  void missingDrawTimeTakesTheFirstGameResultInFixedOrder() {
    DrawTimeRegistry registry;
    QStringList rz{"RZ latest", "RZ first"}, qj{"", ""}, r12{"", "R12 first"};
    // The callbacks capture the lists by reference, so each later assignment changes what the next
    // resolveDrawTime call sees.
    registry.registerGame(ResultGame::ReruraZodaru, [&] { return rz; });
    registry.registerGame(ResultGame::QuorloJoker, [&] { return qj; });
    registry.registerGame(ResultGame::Ruror12, [&] { return r12; });
    const QJsonObject reply = json(R"({"drawtime":""})");
    QCOMPARE(resolveDrawTime(reply, registry, kNow), QString("R12 first"));
    r12 = {"R12 latest", "R12 first"};
    QCOMPARE(resolveDrawTime(reply, registry, kNow), QString("R12 latest"));
    // A game may return a list with no entries at all, so its entries cannot be read without a
    // size check.
    r12 = {};
    qj = {"", "QJ first"};
    QCOMPARE(resolveDrawTime(reply, registry, kNow), QString("QJ first"));
    qj = {};
    QCOMPARE(resolveDrawTime(reply, registry, kNow), QString("RZ latest"));
    rz = {"", ""};
    QCOMPARE(resolveDrawTime(reply, registry, kNow), QString("2026-01-01 10:02:20"));
  }

  void ticketPrintsPlaceholdersForMissingValues() {
    DrawTimeRegistry none;
    // The empty user name gives s0004, and the number 77 from period_no becomes the game id as
    // text.
    const TicketContent t =
        resolveTicket(json(R"({"period_no":77})"), {}, "ZODIR IDIZ", "", none, kNow);
    QCOMPARE(t.terminal, QString("s0004"));
    QCOMPARE(t.gameId, QString("77"));
    QCOMPARE(t.ticketId, QString("N/A"));
    QVERIFY(!t.threeBetsARow());
    const TicketContent named =
        resolveTicket(json(R"({"ticket_id":"A1"})"), {}, "DADERI DOVUDI VIZ", "ret01", none, kNow);
    QCOMPARE(named.terminal, QString("ret01"));
    QCOMPARE(named.gameId, QString("N/A"));
    QCOMPARE(named.ticketId, QString("A1"));
    QVERIFY(named.threeBetsARow());
  }

  void jsonValuesPrintInTheirTextForm() {
    QCOMPARE(jsonText(QJsonValue(1234567)), QString("1234567"));
    QCOMPARE(jsonText(QJsonValue(5.5)), QString("5.5"));
    // QString::number with its default precision would give 1.23457e+06.
    QCOMPARE(jsonText(QJsonValue(1234567.25)), QString("1234567.25"));  // no rounding to 6 digits
    // Integer literals keep every digit, also beyond what a double holds.
    const QJsonObject ids =
        json(R"({"ticket":202601011000005021,"max":9223372036854775807,"min":-9223372036854775808,)"
             R"("whole":12.0,"exponent":1e3,"huge":1e300,"zero":-0.0})");
    // Doubles of this size lie 32 apart, so a detour through double would change the last digits
    // of the ticket id.
    QCOMPARE(jsonText(ids.value("ticket")), QString("202601011000005021"));
    QCOMPARE(jsonText(ids.value("max")), QString("9223372036854775807"));
    QCOMPARE(jsonText(ids.value("min")), QString("-9223372036854775808"));
    QCOMPARE(jsonText(ids.value("whole")), QString("12"));
    QCOMPARE(jsonText(ids.value("exponent")), QString("1000"));
    QCOMPARE(jsonText(ids.value("huge")), QString("1e+300"));
    // The sign of a negative zero is dropped.
    QCOMPARE(jsonText(ids.value("zero")), QString("0"));
    QCOMPARE(jsonText(QJsonValue(true)), QString("true"));
    QCOMPARE(jsonText(QJsonValue("x")), QString("x"));
    // Null and undefined give a result that tests false, so they cannot be taken for a printable
    // text.
    QVERIFY(!jsonText(QJsonValue(QJsonValue::Null)));
    QVERIFY(!jsonText(QJsonValue(QJsonValue::Undefined)));
  }

  void reportTotalsStopAtTheFirstUnreadableOne_data() {
    QTest::addColumn<QString>("record");  // empty: no record
    QTest::addColumn<QStringList>("totals");
    QTest::addColumn<bool>("failed");
    QTest::newRow("no record") << "" << QStringList{"0", "0", "0", "0", "0"} << false;
    // An absent total prints as 0, but a sent zero as 0.00. 3.456 rounds to 3.46.
    QTest::newRow("1250 and an absent win")
        << R"({"total_bet":1250,"claim":3.456,"commission":-2,"ntp":0})"
        << QStringList{"1250.00", "0", "3.46", "-2.00", "0.00"} << false;
    // Null does not stop the reading, so the win after it is still taken.
    QTest::newRow("null is absent") << R"({"total_bet":null,"total_win":7})"
                                    << QStringList{"0", "7.00", "0", "0", "0"} << false;
    QTest::newRow("total bet as text: every total 0")
        << R"({"total_bet":"1250","total_win":10,"claim":1,"commission":1,"ntp":1})"
        << QStringList{"0", "0", "0", "0", "0"} << true;
    // Commission and ntp are valid numbers here, yet stay 0 because reading ended at claim.
    QTest::newRow("claim as text keeps the totals before it")
        << R"({"total_bet":1,"total_win":2,"claim":"x","commission":4,"ntp":5})"
        << QStringList{"1.00", "2.00", "0", "0", "0"} << true;
  }

  // A total of 1e308 printed with two decimals is 312 characters on a 32-character line.
  void longTotalsPrintAsSentWithinTheLine_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("sale");
    QTest::newRow("1e308 as written") << QByteArray(R"({"total_bet":1e308})") << "1e308";
    // Two decimals would make 19 characters. The longest label, "Claim Point : ", has 14, which
    // leaves 18 of the 32, exactly the length of this number as written.
    QTest::newRow("as written, a decimal")
        << QByteArray(R"({"total_bet":1234567890123456.5})") << "1234567890123456.5";
    QTest::newRow("spelt out too long: shortest form")
        << QByteArray(R"({"total_bet":1000000000000000000000000})") << "1e+24";
    // Sign, eleven digits, the point and e+300 come to 1 + 11 + 1 + 5 = 18 characters, the most
    // that fits.
    QTest::newRow("no form fits: eleven digits")
        << QByteArray(R"({"total_bet":-1.2345678901234567e300})") << "-1.2345678901e+300";
    QTest::newRow("short totals keep two decimals")
        << QByteArray(R"({"total_bet":123456789012345})") << "123456789012345.00";
  }
  void longTotalsPrintAsSentWithinTheLine() {
    QFETCH(QByteArray, record);
    QFETCH(QString, sale);
    // The parsed double no longer knows how the number was spelt, so the twin made from the raw
    // bytes supplies that text. Without it 1e308 could not print as written.
    const SaleReportTotals read = SaleReportTotals::read(SaleReportRecord::fromJson(
        QJsonDocument::fromJson(record).object(), jsonNumberTextTwin(record).toObject()));
    QCOMPARE(read.sale, sale);
    QVERIFY(read.error.isEmpty());
    // Measured against the longest label although the value is the sale total, so the same text
    // would fit on any of the five lines.
    QVERIFY(QStringLiteral("Claim Point : ").size() + read.sale.size() <= 32);
  }

  void reportTotalsStopAtTheFirstUnreadableOne() {
    QFETCH(QString, record);
    QFETCH(QStringList, totals);
    QFETCH(bool, failed);
    // Stays without a value for the "no record" row, which is a different input from a record with
    // no keys.
    std::optional<SaleReportRecord> report;
    if (!record.isEmpty()) {
      report = SaleReportRecord::fromJson(QJsonDocument::fromJson(record.toUtf8()).object());
    }
    const SaleReportTotals read = SaleReportTotals::read(report);
    // Listed in reading order to match the totals column. The extra parentheses keep the commas
    // inside the braces from splitting the macro's arguments.
    QCOMPARE((QStringList{read.sale, read.win, read.claim, read.commission, read.ntp}), totals);
    QCOMPARE(!read.error.isEmpty(), failed);
  }
};

QTEST_MAIN(TicketValuesTest)
#include "tst_ticket_values.moc"
