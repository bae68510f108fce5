/*
 * Forwards spooler calls to an implementation that lives in a separately loaded module, and
 * answers an error when that module cannot supply one. Both calls go through loaded(), which makes
 * the real spooler once and keeps it; when it yields null, refuse() queues the error text instead.
 * printModule() is the shared way in, handing the library name and the entry symbol to
 * moduleEntries.
 */
#include "core/services/printing/print_module.h"

#include "core/utils/module_loader.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

namespace tamvi {
namespace {

class ModuleSpooler final : public SpoolerService {
 public:
  void listPrinters(QObject* context, Listed answer) override {
    if (SpoolerService* spooler = loaded())
      return spooler->listPrinters(context, std::move(answer));
    refuse(context, [answer = std::move(answer)](const QString& e) { answer({}, e); });
  }
  void print(const QString& printerName, Layout layout, const QString& jobName, QObject* context,
             Printed answer) override {
    if (SpoolerService* spooler = loaded()) {
      return spooler->print(printerName, std::move(layout), jobName, context, std::move(answer));
    }
    refuse(context, [answer = std::move(answer)](const QString& e) { answer(false, e); });
  }

 private:
  SpoolerService* loaded() {
    // Once error_ holds text, later calls skip the load and are refused with that same text.
    if (!spooler_ && error_.isEmpty()) {
      if (const PrintModuleEntries* module = printModule(&error_)) {
        spooler_.reset(module->makeSpooler());
      }
    }
    return spooler_.get();
  }
  // Answers as the spooler would: later, on this thread, never once `context` is gone.
  void refuse(QObject* context, std::function<void(const QString&)> answer) {
    // home_ is the receiver, so a refusal still pending is discarded together with this object.
    QMetaObject::invokeMethod(
        &home_,
        [context = QPointer<QObject>(context), answer = std::move(answer),
         error = QStringLiteral("no system spooler: ") + error_] {
          if (context) answer(error);
        },
        Qt::QueuedConnection);
  }

  QObject home_;
  std::unique_ptr<SpoolerService> spooler_;
  QString error_;
};

}  // namespace

// Tickets are laid out on the UI thread and on the spooler's.
const PrintModuleEntries* printModule(QString* error) {
  return moduleEntries<PrintModuleEntries>(QStringLiteral("tamvi_print"), "tamvi_print_module",
                                           error);
}

std::unique_ptr<SpoolerService> makeModuleSpooler() { return std::make_unique<ModuleSpooler>(); }

}  // namespace tamvi
