/*
 * Checks the exact printer bytes that ReceiptLayout produces for a ticket and for a sale report.
 * Small helpers build the expected ticket from hex codes and plain text: the head, the dashed line
 * and the end, with the bets table spelt out in each data row. The ticket slot takes content and
 * expected bytes from the _data slot of the same name, while the report slot holds its single case
 * itself. Style codes appear only where the style changes, so each piece depends on the style left
 * by the piece before it.
 */
#include "core/services/printing/receipt_layout.h"

#include <QtTest>

using namespace tamvi;

namespace {

// fromHex skips characters that are not hex digits, so the blanks in the literals only set codes
// apart and add no bytes.
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// The total is passed in, not summed from the bets, so a new row must give both in agreement. The
// fixed ids and times reappear as literals in top() and bottom() and have to be changed there too.
TicketContent ticket(ResolvedGame game, QList<BetCell> bets, qint64 total) {
  TicketContent t;
  t.game = std::move(game);
  t.terminal = "s0004";
  t.gameId = "1234";
  t.ticketId = "TK1";
  t.drawTime = "2026-01-01 10:02:20";
  t.ticketTime = "2026-01-01 10:00:00";
  t.totalPoint = total;
  t.bets = std::move(bets);
  return t;
}

// The receipt down to the total's value, with the bytes of the game name's value column; the
// style at its end is left, normal, size 1.
QByteArray top(const QByteArray& gameNameValue) {
  // The value column starts at dot 191, written bf 00 with the low byte first. Label and value
  // switch 1b45 on and off in turn, so both codes return on every row, even where a wrapped value
  // has an empty label.
  const QByteArray rowLabel = hex("1b240000 1b4501 1c2e");
  const QByteArray rowValue = hex("1b24bf00 1b4500 1c2e");
  // GAME NAME needs no 1b4501 because the headline above left it on. The value column takes 15
  // characters, so ": " and a time break after the hour, and ":02:20" follows on the next line.
  return hex("1b240000 1b6101 1c2e") + "For Amusement Only" + hex("0a") +
         hex("1b240000 1b4501 1d2111 1c2e") + "TAMVI INDIA" + hex("0a") + hex("1b6401") +
         hex("1b240000 1b6100 1d2100 1c2e") + "GAME NAME" + rowValue + gameNameValue + rowLabel +
         "Terminal" + rowValue + ": s0004" + hex("0a") +            //
         rowLabel + "Game ID" + rowValue + ": 1234" + hex("0a") +   //
         rowLabel + "Ticket ID" + rowValue + ": TK1" + hex("0a") +  //
         rowLabel + "Draw Time" + rowValue + ": 2026-01-01 10" + hex("0a") + rowLabel + rowValue +
         ":02:20" + hex("0a") +  //
         rowLabel + "Ticket Time" + rowValue + ": 2026-01-01 10" + hex("0a") + rowLabel + rowValue +
         ":00:00" + hex("0a") +  //
         rowLabel + "Total Point" + rowValue;
}

// The 06 in the last code before the first TK1 is a length: the three bytes 31 50 30 plus the
// three characters of TK1. An id of another length in ticket() needs another number here.
QByteArray bottom() {
  return hex("1b6401") + hex("1b6101 1c2e 1d286b0300314304 1d286b0300314530 1d286b0600315030") +
         "TK1" + hex("1d286b0300315130") + hex("1b240000 1c2e") + "*TK1*" + hex("0a") +
         hex("1b6401") + hex("1b240000 1c2e") + "**Ticket not for sale**" + hex("0a") +
         hex("1b6402") + hex("0a0a0a0a0a 1d5630");
}

// Thirty-two dashes fill one printed line.
QByteArray rule() { return hex("1b240000 1c2e") + QByteArray(32, '-') + hex("0a"); }

}  // namespace

class ReceiptLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void ticketBytesMatchTheGoldenReceipt_data() {
    QTest::addColumn<TicketContent>("content");
    QTest::addColumn<QByteArray>("expected");

    // Card-game ticket: two bets a row on four width-3 columns (dots 0, 95, 191, 287).
    const QByteArray c1 = hex("1b245f00 1c2e"), c2 = hex("1b24bf00 1c2e"),
                     c3 = hex("1b241f01 1c2e");
    // The second row still moves to dots 191 and 287 for its empty cells. 1b4500 stands only
    // before J-H: it ends the header's style, and the rows after it keep the new one.
    QTest::newRow("card game, three bets: the last row holds one bet and two empty cells")
        << ticket({TicketGame::Ruror12, "QUORLO JOKER"},
                  {{"J-H", "10"}, {"K-C", "20"}, {"ROW_K", "5"}}, 35)
        << top(": QUORLO JOKER" + hex("0a")) + ": 35" + hex("0a") + rule() +
               hex("1b240000 1b4501 1c2e") + "Item" + c1 + "point" + c2 + "Item" + c3 + "point" +
               hex("0a") + hex("1b240000 1b4500 1c2e") + "J-H" + c1 + "10" + c2 + "K-C" + c3 +
               "20" + hex("0a") + hex("1b240000 1c2e") + "ROW_K" + c1 + "5" + c2 + c3 + hex("0a") +
               bottom();

    // Rerura Zodaru ticket: three bets a row on six width-2 columns (4 characters each).
    const QByteArray d1 = hex("1b243f00 1c2e"), d2 = hex("1b247f00 1c2e"),
                     d3 = hex("1b24bf00 1c2e"), d4 = hex("1b24ff00 1c2e"),
                     d5 = hex("1b243f01 1c2e");
    // A text over four characters goes on in an extra line that again visits all six columns:
    // "point" leaves a "t" below, and 10000 prints as 1000 with a 0 under it.
    QTest::newRow("Rerura Zodaru, seven bets: three rows, the last with one bet")
        << ticket({TicketGame::ReruraZodaru, "Deduvi Zuzizo Deviv"},
                  {{"7", "10"},
                   {"45", "20"},
                   {"123", "10000"},
                   {"1", "5"},
                   {"2", "5"},
                   {"3", "5"},
                   {"999", "1"}},
                  10046)
        << top(": Deduvi Zuzizo" + hex("0a 1b240000 1b4501 1c2e 1b24bf00 1b4500 1c2e") + " Deviv" +
               hex("0a")) +
               ": 10046" + hex("0a") + rule() + hex("1b240000 1b4501 1c2e") + "Item" + d1 + "poin" +
               d2 + "Item" + d3 + "poin" + d4 + "Item" + d5 + "poin" + hex("0a") +
               hex("1b240000 1c2e") + d1 + "t" + d2 + d3 + "t" + d4 + d5 + "t" + hex("0a") +
               hex("1b240000 1b4500 1c2e") + "7" + d1 + "10" + d2 + "45" + d3 + "20" + d4 + "123" +
               d5 + "1000" + hex("0a") + hex("1b240000 1c2e") + d1 + d2 + d3 + d4 + d5 + "0" +
               hex("0a") + hex("1b240000 1c2e") + "1" + d1 + "5" + d2 + "2" + d3 + "5" + d4 + "3" +
               d5 + "5" + hex("0a") + hex("1b240000 1c2e") + "999" + d1 + "1" + d2 + d3 + d4 + d5 +
               hex("0a") + bottom();
  }

  void ticketBytesMatchTheGoldenReceipt() {
    QFETCH(TicketContent, content);
    QFETCH(QByteArray, expected);
    const QByteArray actual = ReceiptLayout::generateReceiptBytes(content);
    // Compared as spaced hex, so that a mismatch can be read against the codes above.
    QCOMPARE(actual.toHex(' '), expected.toHex(' '));
  }

  // Only the sale total is set. The zeros on the other four lines are the defaults of
  // SaleReportTotals, which makes those defaults part of the expected bytes.
  void reportBytesMatchTheGoldenReport() {
    SaleReportContent report{"QUORLO JOKER", "N/A", "2026-01-01", "2026-01-31"};
    SaleReportTotals totals;
    totals.sale = "1250.00";
    // Carries no style codes, because the Retailer Name line sets the style and the lines after it
    // keep it.
    const QByteArray line = hex("1b240000 1c2e");
    const QByteArray expected =
        hex("1b6401") + hex("1b240000 1b6101 1c2e") + "For Amusement Only" + hex("0a") +
        hex("1b240000 1b4501 1d2111 1c2e") + "QUORLO JOKER" + hex("0a") +
        hex("1b240000 1d2100 1c2e") + "RETAILER SALE REPORT" + hex("0a") + hex("1b6401") +
        hex("1b240000 1b6100 1b4500 1c2e") + "Retailer Name : N/A" + hex("0a") + line +
        "From Date : 2026-01-01" + hex("0a") + line + "To Date : 2026-01-31" + hex("0a") + line +
        "Sale Point : 1250.00" + hex("0a") + line + "Win Point : 0" + hex("0a") + line +
        "Claim Point : 0" + hex("0a") + line + "Commi Point : 0" + hex("0a") + line +
        "NTP Point : 0" + hex("0a") + hex("1b6402") + hex("0a0a0a0a0a 1d5630");
    QCOMPARE(ReceiptLayout::generateReportBytes(report, totals).toHex(' '), expected.toHex(' '));
  }
};

QTEST_MAIN(ReceiptLayoutTest)
#include "tst_receipt_layout.moc"
