/*
 * Runs each ticket or report job through a chain of printing routes and falls back to a PDF file
 * when none succeeds. Tickets try the USB printer first and then the spooler; reports try the
 * spooler first and then USB. Each route reports through an Answer callback: true ends the chain,
 * false hands the job on. A shared job object keeps the data alive between these asynchronous
 * steps, and the chain closes in finish(), which clears isDownloading and then runs the caller's
 * callback.
 */
#include "core/services/printing/printing_notifier.h"

#include "core/services/printing/draw_time_registry.h"
#include "core/services/printing/pdf_layout.h"
#include "core/services/printing/print_error.h"
#include "core/services/printing/print_identity.h"
#include "core/services/printing/print_mode.h"
#include "core/services/printing/printer_backends.h"
#include "core/services/printing/printing_log.h"
#include "core/services/printing/receipt_layout.h"
#include "core/utils/clock.h"
#include "core/utils/clock_provider.h"
#include "core/utils/toast.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace tamvi {
namespace {

constexpr int kScanMs = 1500;
const QString kJobName = QStringLiteral("Document");

void debugLine(const QString& line) { qCDebug(lcPrinting).noquote() << line; }

QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

// A ticket id as a file name: only [A-Za-z0-9_-] survive, so a reply cannot name a path.
QString safeFileName(const QString& ticketId) {
  static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_-]"));
  // For example "A/12-b" becomes "A12-b", while "../" becomes empty, which the caller has to
  // replace.
  return QString(ticketId).remove(unsafe);
}

}  // namespace

PrintingNotifier::PrintingNotifier(Services services) : services_(services) {}

// The reports of the last scan stay connected after it has answered, so the connection is cut
// here.
PrintingNotifier::~PrintingNotifier() { QObject::disconnect(scanReports_); }

void PrintingNotifier::setDownloading(bool downloading) { setState(state().copyWith(downloading)); }

void PrintingNotifier::toast(const QString& message) { services_.toaster.show(message); }

void PrintingNotifier::finish(const std::function<void()>& done) {
  // Cleared before done runs, so a callback that starts the next job does not have its
  // isDownloading reset afterwards.
  setDownloading(false);
  if (done) done();
}

void PrintingNotifier::recordFailure(const QString& error, bool mounted) {
  const QString message = QStringLiteral("Printing error: ") + error;
  setState(state().copyWith(std::nullopt, message));
  if (mounted) toast(message);
}

// ---- tickets ----

void PrintingNotifier::handleReceiptPrinting(const QJsonObject& response, const QJsonArray& bets,
                                             QObject* context, const QString& gameName,
                                             std::function<void()> done) {
  if (!services_.mode.autoClaim()) {
    debugLine(QStringLiteral("Game mode is Non-Printing (%1). Skipping print/PDF.").arg(gameName));
    // done still runs, here before the call returns, so a caller that waits for it is released
    // although nothing was printed.
    if (done) done();
    return;
  }
  printReceipt(response, bets, context, gameName, std::move(done));
}

void PrintingNotifier::printReceipt(const QJsonObject& response, const QJsonArray& bets,
                                    QObject* context, const QString& gameName,
                                    std::function<void()> done) {
  // A copy without arguments drops the error message of an earlier job and keeps isDownloading,
  // which the next line then sets.
  setState(state().copyWith());
  setDownloading(true);
  // The callbacks outlive this call, so they share one job that holds copies of the response and
  // bets. The context becomes a QPointer, which turns null when the screen is destroyed; mounted()
  // tests that.
  auto job =
      std::make_shared<TicketJob>(TicketJob{response, bets, context, gameName, std::move(done)});
  // Last step of the chain, and the Answer given to the spooler route. With true it only finishes;
  // with false it writes the PDF, provided the screen still exists. The exception is caught here
  // so that finish() runs and the caller's done is not lost when the file cannot be written.
  auto savePdf = [this, job](bool printed) {
    if (!printed && job->mounted()) {
      try {
        saveReceiptAsPdf(job->response, job->bets, job->context, job->gameName);
      } catch (const std::exception& e) {
        recordFailure(errorText(e), job->mounted());
      }
    }
    finish(job->done);
  };
  // False from USB starts the spooler, whose own answer goes straight to savePdf, so the PDF is
  // written only after both routes have failed.
  _printUsbWindows(job, [this, job, savePdf](bool printed) {
    if (printed) return savePdf(true);
    _printWindowsSpooler(job, savePdf);
  });
}

// Called anew by each route that gets as far as needing the content, so the clock's time is that
// of the attempt and not of the start of the job.
TicketContent PrintingNotifier::resolveTicket(const QJsonObject& response, const QJsonArray& bets,
                                              const QString& gameName) const {
  return ticket_values::resolveTicket(response, bets, gameName, services_.identity.userName(),
                                      services_.drawTimes, services_.clock.now());
}

void PrintingNotifier::getAvailablePrinters(std::function<void(QList<ThermalPrinter>)> done) {
  auto result = std::make_shared<QList<ThermalPrinter>>();
  // scanReports_ holds one connection at a time; overwriting it without this would leave the
  // handler of an earlier scan attached.
  QObject::disconnect(scanReports_);
  services_.thermal.startScan(this, [this, result, done](const QString& error) {
    // A scan that fails to start answers at once with a list that is still empty, which
    // sendToFirstUsbPrinter takes as no printer found.
    if (!error.isEmpty()) {
      debugLine(QStringLiteral("Error scanning USB printers: ") + error);
      done(*result);
      return;
    }
    scanReports_ = QObject::connect(&services_.thermal, &ThermalPrinterService::devicesReported,
                                    this, [result](const QList<ThermalPrinter>& printers) {
                                      QList<ThermalPrinter> named;
                                      for (const ThermalPrinter& p : printers) {
                                        if (p.name && !p.name->isEmpty()) named << p;
                                      }
                                      // A report replaces the list instead of adding to it, and
                                      // one without a named device leaves it alone. Reports of {A,
                                      // unnamed} and then {unnamed} thus answer {A}.
                                      if (!named.isEmpty()) *result = named;
                                    });
    // Later reports only reach the list of this scan, which has answered by then.
    services_.clock.singleShot(kScanMs, this, [result, done] { done(*result); });
  });
}

void PrintingNotifier::sendToFirstUsbPrinter(std::function<QByteArray()> build,
                                             std::function<bool()> mounted,
                                             const QString& errorPrefix, const QString& toastText,
                                             Answer answer) {
  // Shared by the ticket and report routes: scan, connect, build and send, each step started from
  // the callback of the one before. Each way out calls answer, with false for a missing printer, a
  // failed connection, a vanished screen, a failed build or a failed send. The captures are copies
  // because the referenced prefix and toast texts may be gone when the callbacks run.
  getAvailablePrinters([=, this](const QList<ThermalPrinter>& printers) {
    if (printers.isEmpty()) return answer(false);
    const ThermalPrinter printer = printers.first();
    services_.thermal.connectPrinter(
        printer, this, [=, this](bool connected, const QString& error) {
          if (!error.isEmpty()) {
            debugLine(errorPrefix + error);
            return answer(false);
          }
          // The scan and the connection take time, so the screen is tested again before anything
          // is built. Building waits until here, so no content is resolved for a printer that was
          // not reached.
          if (!connected || !mounted()) return answer(false);
          QByteArray bytes;
          try {
            // An exception from the layout counts as a failed route, which lets the caller go on
            // to its next one.
            bytes = build();
          } catch (const std::exception& e) {
            debugLine(errorPrefix + errorText(e));
            return answer(false);
          }
          services_.thermal.printData(printer, bytes, this, [=, this](const QString& failure) {
            if (!failure.isEmpty()) {
              debugLine(errorPrefix + failure);
              return answer(false);
            }
            // Data sent without a failure counts as printed even if the screen has gone by now;
            // only the toast depends on it.
            if (mounted()) toast(toastText);
            answer(true);
          });
        });
  });
}

void PrintingNotifier::_printUsbWindows(std::shared_ptr<TicketJob> job, Answer answer) {
  sendToFirstUsbPrinter(
      [this, job] {
        return ReceiptLayout::generateReceiptBytes(
            resolveTicket(job->response, job->bets, job->gameName));
      },
      [job] { return job->mounted(); }, QStringLiteral("Windows USB Thermal Printing error: "),
      QStringLiteral("USB Thermal Printer Connected! Printing..."), std::move(answer));
}

// Takes the first printer whose upper-cased name contains a keyword, so list order decides and not
// keyword order. With {"Office" as default, "xp-80c"} the first loop finds "80" in "XP-80C" and
// returns 1, passing over the default. Without a match the default wins, then index 0. An empty
// list gives -1, which cannot be used as an index, so callers test for that case first.
int PrintingNotifier::chooseSpoolerPrinter(const QList<SpoolerPrinter>& printers) {
  static const QStringList kKeywords = {"POS", "58", "80", "HOIN", "THERMAL", "RECEIPT"};
  for (int i = 0; i < printers.size(); ++i) {
    const QString upper = printers[i].name.toUpper();
    for (const QString& keyword : kKeywords) {
      if (upper.contains(keyword)) return i;
    }
  }
  for (int i = 0; i < printers.size(); ++i) {
    if (printers[i].isDefault) return i;
  }
  return printers.isEmpty() ? -1 : 0;
}

void PrintingNotifier::_printWindowsSpooler(std::shared_ptr<TicketJob> job, Answer answer) {
  // Static, so the callbacks below can use it after this call has returned and without capturing
  // it.
  static const QString kError = QStringLiteral("Windows Spooler Direct Printing error: ");
  services_.spooler.listPrinters(
      this, [this, job, answer](const QList<SpoolerPrinter>& printers, const QString& error) {
        if (!error.isEmpty()) {
          debugLine(kError + error);
          return answer(false);
        }
        QStringList names;
        for (const SpoolerPrinter& p : printers) names << p.name;
        debugLine(QStringLiteral("Windows Spooler Printers Found: [%1]").arg(names.join(", ")));
        if (printers.isEmpty()) return answer(false);
        const QString name = printers[chooseSpoolerPrinter(printers)].name;
        debugLine(QStringLiteral("Sending direct print to Windows Printer: ") + name);
        // False does not lead to a PDF here, because savePdf tests mounted() as well and then only
        // finishes the job.
        if (!job->mounted()) return answer(false);
        // Resolved here, laid out on the spooler's side from plain values.
        const TicketContent content = resolveTicket(job->response, job->bets, job->gameName);
        services_.spooler.print(
            name, [content] { return PdfLayout::buildPdfDocument(content); }, kJobName, this,
            [this, job, answer, name](bool accepted, const QString& failure) {
              if (!failure.isEmpty()) {
                debugLine(kError + failure);
                return answer(false);
              }
              // A job that was accepted after its screen went away also answers false; savePdf
              // finds the screen gone and writes no second copy as a PDF.
              if (!accepted || !job->mounted()) return answer(false);
              toast(QStringLiteral("Printing Ticket on %1...").arg(name));
              answer(true);
            });
      });
}

QString PrintingNotifier::ticketFolder() const {
  // The platform's folder wins when there is one. Otherwise the path is built from the user's
  // profile folder, so C:\Users\me gives C:\Users\me\Downloads; it need not exist yet, since
  // writePdf creates it.
  const QString platform = services_.downloads.platformDownloads();
  if (!platform.isEmpty()) return platform;
  QString user = qEnvironmentVariable("USERPROFILE");
  // Without either, the home folder keeps the file out of the working directory.
  if (user.isEmpty()) user = QDir::homePath();
  return user + QDir::separator() + QStringLiteral("Downloads");
}

QString PrintingNotifier::writePdf(const QString& folder, const QString& stem,
                                   const PrintDocument& document) {
  // Rendered before the disk is touched, so a failure here leaves no folder or file behind.
  const QByteArray bytes = document.toPdf();
  // mkpath creates missing parents too, and succeeds when the folder already exists.
  if (!QDir().mkpath(folder)) {
    throw PrintError(QStringLiteral("cannot create the folder %1").arg(folder));
  }
  // Never over an older file: a repeated id, or two ids with the same safe form, get a counter.
  constexpr int kMaxCopies = 10000;
  // Stem Ticket_7 tries Ticket_7.pdf, then Ticket_7_2.pdf, Ticket_7_3.pdf and so on up to
  // Ticket_7_10000.pdf, after which the method throws.
  for (int n = 1; n <= kMaxCopies; ++n) {
    const QString name = n == 1 ? stem : QStringLiteral("%1_%2").arg(stem).arg(n);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".pdf");
    QFile file(path);
    // NewOnly makes the open fail on an existing file, so checking and creating are one step and
    // another writer cannot take the name in between.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      // Only a taken name is worth another number. Other failures, such as a folder without write
      // access, would repeat for each number, so they throw at once.
      if (file.exists()) continue;
      throw PrintError(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    }
    // A short write or a failed flush would leave a truncated PDF, so the file is removed. The
    // error text is copied first because remove() can replace it.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
      const QString error = file.errorString();
      file.remove();
      throw PrintError(QStringLiteral("cannot write %1: %2").arg(path, error));
    }
    return path;
  }
  throw PrintError(QStringLiteral("too many files named %1 in %2").arg(stem, folder));
}

QString PrintingNotifier::saveReceiptAsPdf(const QJsonObject& response, const QJsonArray& bets,
                                           QObject* context, const QString& gameName) {
  const QPointer<QObject> screen(context);
  const PrintDocument document =
      PdfLayout::buildPdfDocument(resolveTicket(response, bets, gameName));
  const QString folder = ticketFolder();
  QString name = safeFileName(
      ticket_values::jsonText(response, QStringLiteral("ticket_id")).value_or(QString()));
  // Covers a response without a ticket_id as well as an id with no allowed character; the current
  // time in milliseconds then names the file.
  if (name.isEmpty()) name = QString::number(services_.clock.now().toMSecsSinceEpoch());
  const QString path = writePdf(folder, QStringLiteral("Ticket_") + name, document);
  const QString rule(50, QLatin1Char('-'));
  debugLine(rule);
  debugLine(QStringLiteral("📄 TICKET PDF SAVED SUCCESSFULLY!"));
  debugLine(QStringLiteral("📍 EXACT LOCATION: ") + path);
  debugLine(rule);
  // The file stays and its path is logged even when the screen is gone; only the toast is left
  // out.
  if (!screen.isNull()) toast(QStringLiteral("PDF Saved at: ") + path);
  qCInfo(lcPrintingDeveloper).noquote() << QStringLiteral("PDF Saved at: ") + path;
  return path;
}

// ---- reports ----

void PrintingNotifier::handleReportPrinting(const std::optional<SaleReportRecord>& report,
                                            QObject* context, const QString& fromDate,
                                            const QString& gameName, const QString& toDate,
                                            std::function<void()> done) {
  if (!services_.mode.autoClaim()) {
    debugLine(
        QStringLiteral("Game mode is Non-Printing (%1). Skipping report print.").arg(gameName));
    if (done) done();
    return;
  }
  setState(state().copyWith());
  setDownloading(true);
  auto job = std::make_shared<ReportJob>(
      ReportJob{report, context, fromDate, gameName, toDate, std::move(done)});
  // True from the spooler means either that the report was accepted or that the screen is gone,
  // and both end the job without trying USB or a PDF. Only false goes on to USB, and only a second
  // false to the file. Each path reaches finish() once.
  _printReportWindowsSpooler(job, [this, job](bool ended) {
    if (ended) return finish(job->done);
    _printReportUsbWindows(job, [this, job](bool printed) {
      if (!printed && job->mounted()) {
        try {
          saveReportAsPdf(job->report, job->context, job->fromDate, job->gameName, job->toDate);
        } catch (const std::exception& e) {
          recordFailure(errorText(e), job->mounted());
        }
      }
      finish(job->done);
    });
  });
}

SaleReportContent PrintingNotifier::resolveReport(const QString& fromDate, const QString& gameName,
                                                  const QString& toDate) const {
  const QString retailer = services_.identity.userName();
  // An empty user name becomes N/A, so the retailer on the report is not left blank.
  return SaleReportContent{ticket_values::resolveGameName(gameName).name.toUpper(),
                           retailer.isEmpty() ? QStringLiteral("N/A") : retailer, fromDate, toDate};
}

SaleReportTotals PrintingNotifier::readPdfTotals(const std::optional<SaleReportRecord>& report) {
  const SaleReportTotals totals = SaleReportTotals::read(report);
  // A read error is logged but does not stop the job: the totals go on to the layout as they were
  // returned.
  if (!totals.error.isEmpty()) {
    debugLine(QStringLiteral("Error parsing report data for PDF: ") + totals.error);
  }
  return totals;
}

// The build step of the USB route, so it runs once a printer is connected. As in readPdfTotals, a
// read error is only logged and the bytes are still made.
QByteArray PrintingNotifier::buildReportBytes(const ReportJob& job) const {
  const SaleReportTotals totals = SaleReportTotals::read(job.report);
  if (!totals.error.isEmpty()) {
    debugLine(QStringLiteral("Error parsing report data: ") + totals.error);
  }
  return ReceiptLayout::generateReportBytes(resolveReport(job.fromDate, job.gameName, job.toDate),
                                            totals);
}

void PrintingNotifier::_printReportWindowsSpooler(std::shared_ptr<ReportJob> job, Answer answer) {
  static const QString kError = QStringLiteral("Windows Spooler Report Printing error: ");
  services_.spooler.listPrinters(
      this, [this, job, answer](const QList<SpoolerPrinter>& printers, const QString& error) {
        if (!error.isEmpty()) {
          debugLine(kError + error);
          return answer(false);
        }
        if (printers.isEmpty()) return answer(false);
        const QString name = printers[chooseSpoolerPrinter(printers)].name;
        debugLine(QStringLiteral("Sending Report to Windows Spooler Printer: ") + name);
        if (!job->mounted()) return answer(true);  // the screen is gone: no other route either
        // Content and totals are worked out before the job is handed over and captured by value,
        // so the layout, which may run on another thread, needs neither this notifier nor the job.
        const SaleReportContent content = resolveReport(job->fromDate, job->gameName, job->toDate);
        const SaleReportTotals totals = readPdfTotals(job->report);
        services_.spooler.print(
            name, [content, totals] { return PdfLayout::buildReportPdfDocument(content, totals); },
            kJobName, this,
            [this, job, answer, name](bool accepted, const QString& failure) {
              if (!failure.isEmpty()) {
                debugLine(kError + failure);
                return answer(false);
              }
              if (!accepted) return answer(false);
              // Unlike the ticket route, an accepted report answers true even when the screen has
              // gone meanwhile, and only the toast is skipped.
              if (job->mounted()) toast(QStringLiteral("Printing Report on %1...").arg(name));
              answer(true);
            });
      });
}

void PrintingNotifier::_printReportUsbWindows(std::shared_ptr<ReportJob> job, Answer answer) {
  sendToFirstUsbPrinter(
      [this, job] { return buildReportBytes(*job); }, [job] { return job->mounted(); },
      QStringLiteral("Windows USB Thermal Report Printing error: "),
      QStringLiteral("USB Thermal Printer Connected! Printing Report..."), std::move(answer));
}

QString PrintingNotifier::saveReportAsPdf(const std::optional<SaleReportRecord>& report,
                                          QObject* context, const QString& fromDate,
                                          const QString& gameName, const QString& toDate) {
  // Wraps the raw context in a QPointer, so the second mounted() test below notices a screen
  // destroyed since the first. The done callback stays empty because the caller handles
  // completion.
  const ReportJob job{report, context, fromDate, gameName, toDate, {}};
  if (job.mounted()) toast(QStringLiteral("Downloading Report PDF..."));
  const PrintDocument document = PdfLayout::buildReportPdfDocument(
      resolveReport(job.fromDate, job.gameName, job.toDate), readPdfTotals(job.report));
  const QString folder = services_.downloads.platformDownloads();
  // Reports do not build a path of their own as ticketFolder() does. In the printing chain the
  // exception is caught by handleReportPrinting, which records it as the failure.
  if (folder.isEmpty()) {
    throw PrintError(QStringLiteral("the system reports no Downloads folder"));
  }
  // Named by the time in milliseconds, for example Report_1700000000000.pdf; if two reports share
  // a millisecond, writePdf gives the second the suffix _2.
  const QString path = writePdf(
      folder, QStringLiteral("Report_%1").arg(services_.clock.now().toMSecsSinceEpoch()), document);
  const QString fileName = QFileInfo(path).fileName();
  if (job.mounted()) toast(QStringLiteral("Report PDF Downloaded: ") + fileName);
  qCInfo(lcPrintingDeveloper).noquote() << QStringLiteral("Report PDF Saved at: ") + path;
  return path;
}

std::unique_ptr<PrintingNotifier> makePrintingNotifier(ProviderRef& ref) {
  // The values fill Services in the order its members are declared. They are references, so the
  // services have to outlive the notifier.
  return std::make_unique<PrintingNotifier>(PrintingNotifier::Services{
      ref.read(clockProvider), ref.read(toasterProvider), ref.read(thermalPrinterServiceProvider),
      ref.read(spoolerServiceProvider), ref.read(downloadsLocationProvider),
      ref.read(printIdentityProvider), ref.read(printModeProvider),
      ref.read(drawTimeRegistryProvider)});
}

}  // namespace tamvi
