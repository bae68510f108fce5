/*
 * Composes the ticket and report pages as a PdfColumn filled from top to bottom. The order of the
 * calls is the order on paper. pageOf() then closes the column into a PrintDocument whose height
 * follows from the content, so it has to come after the last element.
 */
#include "core/services/printing/pdf_layout.h"

#include "core/services/printing/pdf_column.h"

#include <QPainter>

#include <cmath>
#include <memory>

namespace tamvi {
namespace {

using Cell = PdfColumn::Cell;

// Rounds the height up to whole points: 200.3 of content plus two 6-point margins is 212.3, giving
// 213. The paint function shares ownership of the column, which keeps it alive as long as the
// document.
PrintDocument pageOf(std::shared_ptr<PdfColumn> column) {
  const double height = std::ceil(column->height() + 2 * PdfLayout::kMarginTopBottom);
  return PrintDocument(QSizeF(PdfLayout::kPageWidth, height), [column](QPainter& painter) {
    column->paint(painter, QPointF(PdfLayout::kMarginLeftRight, PdfLayout::kMarginTopBottom));
  });
}

// Builds a header and then the bets, read left to right, three or two to a row. Each bet takes two
// table columns, so the table is 6 or 4 wide. The three-bet form uses smaller text and padding to
// fit the same paper. Without bets only the header remains.
QList<QList<Cell>> betTable(const TicketContent& ticket) {
  const bool three = ticket.threeBetsARow();
  const int perRow = three ? 3 : 2;
  const double headerSize = 8;
  const double cellSize = three ? 7.5 : 8;
  const QMarginsF headerPadding = three ? QMarginsF(2, 2, 2, 2) : QMarginsF(3, 3, 3, 3);
  const QMarginsF cellPadding = three ? QMarginsF(2, 2, 2, 2) : QMarginsF(3, 2, 3, 2);

  QList<QList<Cell>> rows;
  QList<Cell> header;
  for (int i = 0; i < perRow; ++i) {
    header << Cell{QStringLiteral("Item"), headerSize, true, headerPadding}
           << Cell{QStringLiteral("point"), headerSize, true, headerPadding};
  }
  rows << header;
  for (qsizetype first = 0; first < ticket.bets.size(); first += perRow) {
    QList<Cell> row;
    for (int i = 0; i < perRow; ++i) {
      const qsizetype at = first + i;
      // Fills up the last row with default cells: five bets at three a row make rows of 3 and 2,
      // and index 5 is past the end.
      const BetCell bet = at < ticket.bets.size() ? ticket.bets[at] : BetCell{};
      row << Cell{bet.id, cellSize, true, cellPadding}
          << Cell{bet.amount, cellSize, false, cellPadding};
    }
    rows << row;
  }
  return rows;
}

}  // namespace

PrintDocument PdfLayout::buildPdfDocument(const TicketContent& ticket) {
  // 164 less two 4-point margins leaves 156 points for content.
  auto column = std::make_shared<PdfColumn>(kPageWidth - 2 * kMarginLeftRight);
  // Encoded before anything is laid out, so a ticket ID that cannot be encoded throws at once.
  const Code128Barcode barcode = Code128Barcode::encode(ticket.ticketId);
  column->text(QStringLiteral("For Amusement Only"), 7.5);
  column->gap(2);
  column->text(QStringLiteral("TAMVI QUORLO"), 12, true);
  column->gap(5);
  column->row(QStringLiteral("GAME NAME"), ticket.game.name, true);
  column->row(QStringLiteral("Terminal"), ticket.terminal);
  column->row(QStringLiteral("Game ID"), ticket.gameId);
  column->row(QStringLiteral("Ticket ID"), ticket.ticketId);
  column->row(QStringLiteral("Draw Time"), ticket.drawTime);
  column->row(QStringLiteral("Ticket Time"), ticket.ticketTime);
  column->row(QStringLiteral("Total Point"), QString::number(ticket.totalPoint), true);
  column->gap(5);
  column->table(betTable(ticket));
  column->gap(6);
  // Centred with (156 - 140) / 2 = 8 points on each side. The 35 points are taken up even when an
  // empty ticket ID gives no bars.
  column->barcode(barcode, 140, 35);
  column->gap(2);
  column->text(QStringLiteral("*%1*").arg(ticket.ticketId), 8, true);
  column->gap(6);
  column->text(QStringLiteral("**Ticket not for sale**"), 7);
  return pageOf(column);
}

PrintDocument PdfLayout::buildReportPdfDocument(const SaleReportContent& report,
                                                const SaleReportTotals& totals) {
  // The same content width as a ticket, but with no table or barcode.
  auto column = std::make_shared<PdfColumn>(kPageWidth - 2 * kMarginLeftRight);
  column->text(QStringLiteral("For Amusement Only"), 8);
  column->text(report.gameName, 10, true);
  column->gap(2);
  column->text(QStringLiteral("RETAILER SALE REPORT"), 9, true);
  column->gap(5);
  column->row(QStringLiteral("Retailer Name"), report.retailer);
  column->row(QStringLiteral("From Date"), report.fromDate);
  column->row(QStringLiteral("To Date"), report.toDate);
  column->row(QStringLiteral("Sale Point"), totals.sale);
  column->row(QStringLiteral("Win Point"), totals.win);
  column->row(QStringLiteral("Claim Point"), totals.claim);
  column->row(QStringLiteral("Commi Point"), totals.commission);
  column->row(QStringLiteral("NTP Point"), totals.ntp);
  column->gap(10);
  return pageOf(column);
}

}  // namespace tamvi
