#pragma once

#include "core/services/printing/spooler_service.h"

#include <QObject>
#include <QThreadPool>

namespace tamvi {

// The system spooler through Qt PrintSupport: CUPS here, the Windows spooler there. Its calls run
// on one thread of its own, in order.
class QtSpoolerService final : public SpoolerService {
 public:
  QtSpoolerService();
  ~QtSpoolerService() override;

  void listPrinters(QObject* context, Listed answer) override;
  void print(const QString& printerName, Layout layout, const QString& jobName, QObject* context,
             Printed answer) override;

 private:
  // Runs `work` on the spooler's thread and `answer` with its result on this one.
  template <typename Result>
  void offThread(QObject* context, std::function<Result()> work,
                 std::function<void(const Result&)> answer);

  QObject home_;      // lives on the caller's thread and carries the answers back to it
  QThreadPool pool_;  // after home_: destroyed first, so no answer outlives home_
};

}  // namespace tamvi
