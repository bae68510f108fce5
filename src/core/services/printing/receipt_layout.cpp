/*
 * Turns resolved ticket and report contents into one run of printer bytes. Both generate functions
 * create a fresh EscPosGenerator and append its output to a local array in printing order, so
 * moving a statement moves that part on the paper, and an exception leaves the caller without
 * partial bytes. A ticket goes through buildReceiptRow for its labelled rows and through betTable
 * for its bets, while a report joins each label and value into a single text line.
 */
#include "core/services/printing/receipt_layout.h"

#include "core/services/printing/esc_pos_generator.h"

namespace tamvi {
namespace {

PosStyles style(PosAlign align, bool bold = false, int size = 1) {
  return PosStyles{align, bold, size, size};
}

// Lays the bets out as pairs of id and amount, perRow pairs side by side under a heading repeated
// for each pair. Without bets just the heading row prints.
QByteArray betTable(EscPosGenerator& g, const TicketContent& ticket) {
  const int perRow = ticket.threeBetsARow() ? 3 : 2;
  // The widths of a row add up to 12 in both forms: three pairs give 12 / 6 = 2 for each of six
  // columns, two pairs give 12 / 4 = 3 for each of four.
  const int width = 12 / (perRow * 2);
  const PosStyles header = style(PosAlign::Left, true);
  const PosStyles normal = style(PosAlign::Left);

  QList<PosColumn> headerRow;
  for (int i = 0; i < perRow; ++i) {
    headerRow << PosColumn{QStringLiteral("Item"), width, header}
              << PosColumn{QStringLiteral("point"), width, header};
  }
  QByteArray out = g.row(headerRow);
  for (qsizetype first = 0; first < ticket.bets.size(); first += perRow) {
    QList<PosColumn> row;
    for (int i = 0; i < perRow; ++i) {
      // The last row is filled up with empty cells to keep the heading's column count. With 4 bets
      // at three a row, the second row starts at index 3, and indexes 4 and 5 become blank pairs.
      const qsizetype at = first + i;
      const BetCell cell = at < ticket.bets.size() ? ticket.bets[at] : BetCell{};
      row << PosColumn{cell.id, width, normal} << PosColumn{cell.amount, width, normal};
    }
    out += g.row(row);
  }
  return out;
}

}  // namespace

QByteArray ReceiptLayout::buildReceiptRow(EscPosGenerator& generator, const QString& label,
                                          const QString& value) {
  return generator.row({PosColumn{label, 6, style(PosAlign::Left, true)},
                        PosColumn{QStringLiteral(": ") + value, 6, style(PosAlign::Left)}});
}

QByteArray ReceiptLayout::generateReceiptBytes(const TicketContent& ticket) {
  EscPosGenerator g;
  QByteArray out;
  out += g.text(QStringLiteral("For Amusement Only"), style(PosAlign::Center));
  out += g.text(QStringLiteral("TAMVI INDIA"), style(PosAlign::Center, true, 2));
  out += g.feed(1);
  out += buildReceiptRow(g, QStringLiteral("GAME NAME"), ticket.game.name);
  out += buildReceiptRow(g, QStringLiteral("Terminal"), ticket.terminal);
  out += buildReceiptRow(g, QStringLiteral("Game ID"), ticket.gameId);
  out += buildReceiptRow(g, QStringLiteral("Ticket ID"), ticket.ticketId);
  out += buildReceiptRow(g, QStringLiteral("Draw Time"), ticket.drawTime);
  out += buildReceiptRow(g, QStringLiteral("Ticket Time"), ticket.ticketTime);
  out += buildReceiptRow(g, QStringLiteral("Total Point"), QString::number(ticket.totalPoint));
  out += g.hr();
  out += betTable(g, ticket);
  out += g.feed(1);
  // The code carries the same id as the "Ticket ID" row and the starred text below it, so the
  // three must keep using one field.
  out += g.qrcode(ticket.ticketId);
  out += g.text(QStringLiteral("*%1*").arg(ticket.ticketId), style(PosAlign::Center));
  out += g.feed(1);
  out += g.text(QStringLiteral("**Ticket not for sale**"), style(PosAlign::Center));
  out += g.feed(2);
  out += g.cut();
  return out;
}

// The totals arrive as finished text, so nothing is rounded here. "Claim Point : " takes 14
// characters and a total up to 18, which fills the line of 32; a longer label needs a smaller
// kWidth.
QByteArray ReceiptLayout::generateReportBytes(const SaleReportContent& report,
                                              const SaleReportTotals& totals) {
  EscPosGenerator g;
  const PosStyles left = style(PosAlign::Left);
  QByteArray out;
  out += g.feed(1);
  out += g.text(QStringLiteral("For Amusement Only"), style(PosAlign::Center));
  out += g.text(report.gameName, style(PosAlign::Center, true, 2));
  out += g.text(QStringLiteral("RETAILER SALE REPORT"), style(PosAlign::Center, true));
  out += g.feed(1);
  out += g.text(QStringLiteral("Retailer Name : ") + report.retailer, left);
  out += g.text(QStringLiteral("From Date : ") + report.fromDate, left);
  out += g.text(QStringLiteral("To Date : ") + report.toDate, left);
  out += g.text(QStringLiteral("Sale Point : ") + totals.sale, left);
  out += g.text(QStringLiteral("Win Point : ") + totals.win, left);
  out += g.text(QStringLiteral("Claim Point : ") + totals.claim, left);
  out += g.text(QStringLiteral("Commi Point : ") + totals.commission, left);
  out += g.text(QStringLiteral("NTP Point : ") + totals.ntp, left);
  out += g.feed(2);
  out += g.cut();
  return out;
}

}  // namespace tamvi
