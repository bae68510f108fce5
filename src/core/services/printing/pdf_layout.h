#pragma once

#include "core/services/printing/print_document.h"
#include "core/services/printing/sale_report.h"
#include "core/services/printing/ticket_values.h"

namespace tamvi {

// The 58 mm PDF pages of a ticket and of a sale report. Throws PrintError when the fonts or
// the barcode cannot be made.
class PdfLayout final {
 public:
  // 58 mm; the writer keeps page sizes in whole points, so the layout uses the rounded width.
  static constexpr double kPageWidth = 164;
  static constexpr double kMarginTopBottom = 6;
  static constexpr double kMarginLeftRight = 4;

  static PrintDocument buildPdfDocument(const TicketContent& ticket);
  static PrintDocument buildReportPdfDocument(const SaleReportContent& report,
                                              const SaleReportTotals& totals);
};

}  // namespace tamvi
