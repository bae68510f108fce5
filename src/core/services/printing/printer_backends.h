/*
 * Registers providers for the USB thermal printer, the spooler and the Downloads folder, each
 * building a concrete class behind the type that printing code reads. Only the thermal service
 * takes a dependency, the clock. Reading the spooler's provider does not load the print module,
 * since makeModuleSpooler() defers that to the first call.
 */
#pragma once

#include "core/services/printing/downloads_location.h"
#include "core/services/printing/print_module.h"
#include "core/services/printing/usb_thermal_printer_service.h"
#include "core/state/provider.h"
#include "core/utils/clock_provider.h"

namespace tamvi {

// The outside world of printing; tests override these with recording fakes.
inline const Provider<ThermalPrinterService> thermalPrinterServiceProvider{
    "thermalPrinterService", [](ProviderRef& ref) -> std::unique_ptr<ThermalPrinterService> {
      return std::make_unique<UsbThermalPrinterService>(ref.read(clockProvider));
    }};

inline const Provider<SpoolerService> spoolerServiceProvider{
    "spoolerService",
    [](ProviderRef&) -> std::unique_ptr<SpoolerService> { return makeModuleSpooler(); }};

inline const Provider<DownloadsLocation> downloadsLocationProvider{
    "downloadsLocation", [](ProviderRef&) -> std::unique_ptr<DownloadsLocation> {
      return std::make_unique<StandardDownloadsLocation>();
    }};

}  // namespace tamvi
