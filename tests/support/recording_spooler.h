#pragma once

#include "core/services/printing/spooler_service.h"

#include <functional>

namespace tamvi::test {

// A print spooler that lists the scripted printers and keeps each job as PDF bytes.
class RecordingSpooler final : public SpoolerService {
 public:
  struct Job {
    QString printer;
    QString jobName;
    QByteArray pdf;
  };

  // Script.
  QList<SpoolerPrinter> installed;
  bool accept = true;
  QString listError;
  QString printError;
  std::function<void()> onList;   // runs as the printers are listed
  std::function<void()> onPrint;  // runs as a job comes in

  // Record.
  int listCalls = 0;
  QList<Job> jobs;

  QList<SpoolerPrinter> printers() override;
  bool print(const QString& printerName, const PrintDocument& document,
             const QString& jobName) override;
};

}  // namespace tamvi::test
