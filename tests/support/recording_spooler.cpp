/*
 * Both requests run their script hook first, work out the result at once and hand it to reply(),
 * which delivers or queues it. A held answer therefore carries the outcome as scripted when the
 * call was made, not when it is released.
 */
#include "recording_spooler.h"

#include <QPointer>

namespace tamvi::test {

void RecordingSpooler::reply(QObject* context, std::function<void()> answer) {
  // The context is checked at delivery: if it was destroyed while the answer was held, or was null
  // from the start, the answer is dropped.
  auto guarded = [context = QPointer<QObject>(context), answer = std::move(answer)] {
    if (!context.isNull()) answer();
  };
  if (holdAnswers) {
    held_ << guarded;
  } else {
    guarded();
  }
}

// Each answer leaves the queue before it runs, so calls it makes while holdAnswers is set join the
// end and are answered in this same loop.
void RecordingSpooler::release() {
  while (!held_.isEmpty()) held_.takeFirst()();
}

void RecordingSpooler::listPrinters(QObject* context, Listed answer) {
  ++listCalls;
  if (onList) onList();
  const QList<SpoolerPrinter> printers = listError.isEmpty() ? installed : QList<SpoolerPrinter>();
  const QString error = listError;
  reply(context, [answer, printers, error] { answer(printers, error); });
}

void RecordingSpooler::print(const QString& printerName, Layout layout, const QString& jobName,
                             QObject* context, Printed answer) {
  if (onPrint) onPrint();
  if (!printError.isEmpty()) {
    const QString error = printError;
    return reply(context, [answer, error] { answer(false, error); });
  }
  QString error;
  try {
    // The layout runs here, even when answers are held. If it throws, no job is kept and the
    // exception's text becomes the error; with `accept` false the job is still kept.
    jobs << Job{printerName, jobName, layout().toPdf()};
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  }
  const bool accepted = error.isEmpty() && accept;
  reply(context, [answer, accepted, error] { answer(accepted, error); });
}

}  // namespace tamvi::test
