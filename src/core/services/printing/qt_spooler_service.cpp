#include "core/services/printing/qt_spooler_service.h"

#include "core/services/printing/print_error.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace tamvi {

QList<SpoolerPrinter> QtSpoolerService::printers() {
  QList<SpoolerPrinter> list;
  for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
    list << SpoolerPrinter{info.printerName(), info.isDefault()};
  }
  return list;
}

bool QtSpoolerService::print(const QString& printerName, const PrintDocument& document,
                             const QString& jobName) {
  const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
  if (info.isNull()) throw PrintError(QStringLiteral("no printer named %1").arg(printerName));
  QPrinter printer(info, QPrinter::HighResolution);
  printer.setDocName(jobName);
  printer.setFullPage(true);
  printer.setPageLayout(QPageLayout(
      QPageSize(document.pageSizePoints(), QPageSize::Point, QString(), QPageSize::ExactMatch),
      QPageLayout::Portrait, QMarginsF()));
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  document.paint(painter, printer);
  const bool ended = painter.end();
  return ended && printer.printerState() != QPrinter::Error &&
         printer.printerState() != QPrinter::Aborted;
}

}  // namespace tamvi
