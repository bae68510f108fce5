#pragma once

#include "core/services/printing/print_document.h"

#include <QList>
#include <QString>

namespace tamvi {

struct SpoolerPrinter {
  QString name;
  bool isDefault = false;

  bool operator==(const SpoolerPrinter&) const = default;
};

// The system's print spooler (CUPS, the Windows spooler).
class SpoolerService {
 public:
  virtual ~SpoolerService() = default;
  // Throws PrintError when the spooler cannot be asked.
  virtual QList<SpoolerPrinter> printers() = 0;
  // Prints the page on the named printer under `jobName`; answers whether the spooler took the
  // job. Throws PrintError on a failure.
  virtual bool print(const QString& printerName, const PrintDocument& document,
                     const QString& jobName) = 0;
};

}  // namespace tamvi
