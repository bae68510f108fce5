// The print module's entry: what core/services/printing/print_module.h loads.

#include "core/services/printing/code128_encoder.h"
#include "core/services/printing/print_module.h"
#include "core/services/printing/qt_spooler_service.h"

namespace {

// The caller owns the result; ModuleSpooler puts it in a unique_ptr.
tamvi::SpoolerService* makeSpooler() { return new tamvi::QtSpoolerService(); }

const tamvi::PrintModuleEntries kEntries{&makeSpooler, &tamvi::encodeCode128Bars};

}  // namespace

// C linkage keeps the symbol unmangled, so it matches the name printModule() passes.
extern "C" Q_DECL_EXPORT const tamvi::PrintModuleEntries* tamvi_print_module() { return &kEntries; }
