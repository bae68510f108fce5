/*
 * Lists the installed printers and prints documents through Qt's printer classes, away from the
 * calling thread. Both public calls hand their work to offThread(), which runs it on a one-thread
 * pool and queues the result to home_, where the answer runs only if the caller's context still
 * exists. Exceptions are turned into error texts inside the work, so they do not leave the pool's
 * thread.
 */
#include "core/services/printing/qt_spooler_service.h"

#include "core/services/printing/print_error.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace tamvi {
namespace {

struct Listing {
  QList<SpoolerPrinter> printers;
  QString error;
};

struct JobResult {
  bool accepted = false;
  QString error;
};

Listing listInstalled() {
  Listing listing;
  for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
    listing.printers << SpoolerPrinter{info.printerName(), info.isDefault()};
  }
  return listing;
}

bool printPage(const QString& printerName, const PrintDocument& document, const QString& jobName) {
  const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
  if (info.isNull()) throw PrintError(QStringLiteral("no printer named %1").arg(printerName));
  QPrinter printer(info, QPrinter::HighResolution);
  printer.setDocName(jobName);
  // Full page and zero margins let the document paint from the paper's corner, and ExactMatch
  // keeps its size from being swapped for a similar standard one. This has to be set before
  // begin() to apply to the first page.
  printer.setFullPage(true);
  printer.setPageLayout(QPageLayout(
      QPageSize(document.pageSizePoints(), QPageSize::Point, QString(), QPageSize::ExactMatch),
      QPageLayout::Portrait, QMarginsF()));
  QPainter painter;
  // False means a refused job without a text, whereas an unknown printer name throws and comes
  // back with one.
  if (!painter.begin(&printer)) return false;
  document.paint(painter, printer);
  const bool ended = painter.end();
  return ended && printer.printerState() != QPrinter::Error &&
         printer.printerState() != QPrinter::Aborted;
}

}  // namespace

QtSpoolerService::QtSpoolerService()
    : home_(std::make_unique<QObject>()), pool_(std::make_unique<QThreadPool>()) {
  // One thread: jobs reach the spooler in the order the tickets were accepted.
  pool_->setMaxThreadCount(1);
  // A negative timeout keeps the thread alive between jobs instead of letting it expire when idle.
  pool_->setExpiryTimeout(-1);
}

QtSpoolerService::~QtSpoolerService() {
  pool_->clear();  // jobs not yet started are dropped
  if (!pool_->waitForDone(kCloseWaitMs)) {
    // A hung spooler must not hold the terminal's close: its thread ends with the process, and
    // its answer finds no caller.
    (void)pool_.release();
    (void)home_.release();
  }
}

template <typename Result>
void QtSpoolerService::offThread(QObject* context, std::function<Result()> work,
                                 std::function<void(const Result&)> answer) {
  // Made, read and released on this thread only; the spooler's thread just carries it.
  struct Reply {
    QPointer<QObject> context;
    std::function<void(const Result&)> answer;
  };
  auto reply = std::make_shared<Reply>(Reply{context, std::move(answer)});
  QObject* home = home_.get();
  // The lambda is mutable so that it can move reply onward; a copy left here could make the pool's
  // thread the one that releases it.
  pool_->start([work = std::move(work), reply = std::move(reply), home]() mutable {
    // Nothing catches at this point, so work has to return its errors as a result; both callers
    // wrap theirs in a try.
    Result result = work();
    QMetaObject::invokeMethod(
        home,
        [reply = std::move(reply), result = std::move(result)] {
          if (!reply->context.isNull()) reply->answer(result);
        },
        Qt::QueuedConnection);
  });
}

void QtSpoolerService::listPrinters(QObject* context, Listed answer) {
  offThread<Listing>(
      context,
      [] {
        try {
          return listInstalled();
        } catch (const std::exception& e) {
          return Listing{{}, QString::fromUtf8(e.what())};
        }
      },
      [answer = std::move(answer)](const Listing& l) { answer(l.printers, l.error); });
}

void QtSpoolerService::print(const QString& printerName, Layout layout, const QString& jobName,
                             QObject* context, Printed answer) {
  offThread<JobResult>(
      context,
      [printerName, layout = std::move(layout), jobName] {
        try {
          // layout() runs here on the pool's thread and inside the try, so a document that cannot
          // be built is answered like a printing error.
          return JobResult{printPage(printerName, layout(), jobName), {}};
        } catch (const std::exception& e) {
          return JobResult{false, QString::fromUtf8(e.what())};
        }
      },
      [answer = std::move(answer)](const JobResult& r) { answer(r.accepted, r.error); });
}

}  // namespace tamvi
