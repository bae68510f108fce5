#pragma once

#include "core/services/printing/spooler_service.h"

#include <functional>

namespace tamvi::test {

// A print spooler that lists the scripted printers and keeps each job as PDF bytes. It answers at
// once, or, with `holdAnswers`, only when `release()` is called (a slow spooler).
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
  bool holdAnswers = false;

  // Record.
  int listCalls = 0;
  QList<Job> jobs;

  // Answers the held calls, first made first.
  void release();
  qsizetype held() const { return held_.size(); }

  void listPrinters(QObject* context, Listed answer) override;
  void print(const QString& printerName, Layout layout, const QString& jobName, QObject* context,
             Printed answer) override;

 private:
  void reply(QObject* context, std::function<void()> answer);

  QList<std::function<void()>> held_;
};

}  // namespace tamvi::test
