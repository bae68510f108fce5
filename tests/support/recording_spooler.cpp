#include "recording_spooler.h"

#include "core/services/printing/print_error.h"

namespace tamvi::test {

QList<SpoolerPrinter> RecordingSpooler::printers() {
  ++listCalls;
  if (onList) onList();
  if (!listError.isEmpty()) throw PrintError(listError);
  return installed;
}

bool RecordingSpooler::print(const QString& printerName, const PrintDocument& document,
                             const QString& jobName) {
  if (onPrint) onPrint();
  if (!printError.isEmpty()) throw PrintError(printError);
  jobs << Job{printerName, jobName, document.toPdf()};
  return accept;
}

}  // namespace tamvi::test
