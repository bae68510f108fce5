#pragma once

#include "core/services/printing/spooler_service.h"

namespace tamvi {

// The system spooler through Qt PrintSupport: CUPS here, the Windows spooler there.
class QtSpoolerService final : public SpoolerService {
 public:
  QList<SpoolerPrinter> printers() override;
  bool print(const QString& printerName, const PrintDocument& document,
             const QString& jobName) override;
};

}  // namespace tamvi
