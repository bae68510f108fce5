#pragma once

#include "core/services/printing/spooler_service.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

namespace tamvi {

// The system spooler (Qt PrintSupport, and CUPS with what it maps under it) and the barcode
// encoder (libzint) are linked into a module of their own (core/utils/module_loader.h), loaded
// by the first ticket or the first look at the installed printers, not at start-up.
struct PrintModuleEntries {
  SpoolerService* (*makeSpooler)();
  // Code 128 bars in the encoder's units and the symbol's size; an error text when the data
  // cannot be encoded.
  QString (*encodeCode128)(const QString& data, QList<QRectF>& bars, QSizeF& size);
};

// The module's entries, loaded once; null when the module cannot be loaded (`error` says why).
const PrintModuleEntries* printModule(QString* error = nullptr);

// A spooler that loads the module at its first call; without the module every call answers an
// error.
std::unique_ptr<SpoolerService> makeModuleSpooler();

}  // namespace tamvi
