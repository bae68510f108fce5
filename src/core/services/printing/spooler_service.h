#pragma once

#include "core/services/printing/print_document.h"

#include <QList>
#include <QString>

#include <functional>

class QObject;

namespace tamvi {

struct SpoolerPrinter {
  QString name;
  bool isDefault = false;

  bool operator==(const SpoolerPrinter&) const = default;
};

// The system's print spooler (CUPS, the Windows spooler). A spooler can take seconds to answer
// (a network queue, a sleeping driver), so its work runs away from the caller's thread: calls are
// carried out one after the other in the order they were made, and each answer comes back on
// the caller's thread, never once `context` is gone.
class SpoolerService {
 public:
  using Listed = std::function<void(const QList<SpoolerPrinter>& printers, const QString& error)>;
  using Printed = std::function<void(bool accepted, const QString& error)>;
  // Builds the page; runs on the spooler's side, so it must only read what it owns.
  using Layout = std::function<PrintDocument()>;

  virtual ~SpoolerService() = default;
  // The installed printers, or an error text when the spooler cannot be asked.
  virtual void listPrinters(QObject* context, Listed answer) = 0;
  // Lays out the page and prints it on the named printer under `jobName`; answers whether the
  // spooler took the job, or an error text (a page that cannot be built is one).
  virtual void print(const QString& printerName, Layout layout, const QString& jobName,
                     QObject* context, Printed answer) = 0;
};

}  // namespace tamvi
