#pragma once

#include "core/services/printing/spooler_service.h"

#include <QObject>
#include <QThreadPool>

#include <memory>

namespace tamvi {

// The system spooler through Qt PrintSupport: CUPS here, the Windows spooler there. Its calls run
// on one thread of its own, in order.
class QtSpoolerService final : public SpoolerService {
 public:
  static constexpr int kCloseWaitMs = 2000;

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

  // Both on the heap: when the spooler holds a job at the end, they are left to the process's
  // end rather than waited for (the terminal must close even then).
  std::unique_ptr<QObject> home_;  // lives on the caller's thread and carries the answers back
  std::unique_ptr<QThreadPool> pool_;
};

}  // namespace tamvi
