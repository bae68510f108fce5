#pragma once

// The printing holder as the app builds it, with its outside world replaced: a manual clock,
// recording USB and spooler layers, a Downloads folder in a temporary directory, a toast
// recorder and the printing lines of the log.

#include "core/services/printing/downloads_location.h"
#include "core/services/printing/draw_time_registry.h"
#include "core/services/printing/print_identity.h"
#include "core/services/printing/print_mode.h"
#include "core/services/printing/printer_backends.h"
#include "core/services/printing/printing_notifier.h"
#include "core/state/provider.h"
#include "core/utils/clock_provider.h"
#include "core/utils/manual_clock.h"
#include "core/utils/toast.h"
#include "support/recording_spooler.h"
#include "support/recording_thermal_printer.h"

#include <QStringList>
#include <QTemporaryDir>

namespace tamvi::test {

class RecordingToaster final : public Toaster {
 public:
  void show(const QString& message) override { shown << message; }
  QStringList shown;
};

class FixedDownloads final : public DownloadsLocation {
 public:
  QString platformDownloads() const override { return path; }
  QString path;
};

// Collects the lines of the printing categories while it lives.
class PrintingLog {
 public:
  PrintingLog() {
    lines_().clear();
    previous_ = qInstallMessageHandler(&PrintingLog::handle);
  }
  ~PrintingLog() { qInstallMessageHandler(previous_); }
  QStringList lines() const { return lines_(); }

 private:
  static QStringList& lines_() {
    static QStringList lines;
    return lines;
  }
  static void handle(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (context.category && QByteArray(context.category).startsWith("tamvi.printing")) {
      lines_() << message;
    }
  }
  QtMessageHandler previous_ = nullptr;
};

struct PrintingHarness {
  PrintingHarness() {
    downloads.path = folder.filePath("Downloads");
    container.overrideWithValue(clockProvider, static_cast<Clock&>(clock));
    container.overrideWithValue(toasterProvider, static_cast<Toaster&>(toaster));
    container.overrideWithValue(thermalPrinterServiceProvider,
                                static_cast<ThermalPrinterService&>(usb));
    container.overrideWithValue(spoolerServiceProvider, static_cast<SpoolerService&>(spooler));
    container.overrideWithValue(downloadsLocationProvider,
                                static_cast<DownloadsLocation&>(downloads));
    container.overrideWith(printIdentityProvider, [this](ProviderRef&) {
      return std::make_unique<PrintIdentity>([this] { return userName; });
    });
    container.overrideWith(printModeProvider, [this](ProviderRef&) {
      return std::make_unique<PrintMode>([this] { return autoClaim; });
    });
  }

  PrintingNotifier& printer() { return container.read(printingProvider); }
  DrawTimeRegistry& drawTimes() { return container.read(drawTimeRegistryProvider); }

  // Runs the clock until `done` is set (the scan takes 1.5 s).
  void runUntil(const bool& done) {
    for (int i = 0; i < 100 && !done; ++i) clock.advance(100);
  }

  QTemporaryDir folder;
  ManualClock clock;
  RecordingToaster toaster;
  RecordingThermalPrinter usb{clock};
  RecordingSpooler spooler;
  FixedDownloads downloads;
  QString userName;
  bool autoClaim = true;
  PrintingLog log;
  ProviderContainer container;  // last, so it is disposed before the services it holds
};

}  // namespace tamvi::test
