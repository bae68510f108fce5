#pragma once

#include "core/services/printing/sale_report.h"
#include "core/services/printing/ticket_values.h"

#include <QByteArray>

namespace tamvi {

class EscPosGenerator;

// The ESC/POS forms of a ticket and of a sale report for the 58 mm receipt printer.
// Throws PrintError when a text cannot be encoded.
class ReceiptLayout final {
 public:
  static QByteArray generateReceiptBytes(const TicketContent& ticket);
  static QByteArray generateReportBytes(const SaleReportContent& report,
                                        const SaleReportTotals& totals);
  // A label (bold) and ": " + value on two half-width columns.
  static QByteArray buildReceiptRow(EscPosGenerator& generator, const QString& label,
                                    const QString& value);
};

}  // namespace tamvi
