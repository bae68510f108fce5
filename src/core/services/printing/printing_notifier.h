#pragma once

#include "core/services/printing/printing_state.h"
#include "core/services/printing/sale_report.h"
#include "core/services/printing/spooler_service.h"
#include "core/services/printing/thermal_printer_service.h"
#include "core/services/printing/ticket_values.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace tamvi {

class Clock;
class Toaster;
class DownloadsLocation;
class PrintIdentity;
class PrintMode;
class DrawTimeRegistry;
class PrintDocument;

// Prints the ticket of each accepted bet and the sale reports: on the USB receipt printer, a
// spooler printer, or as a PDF file in Downloads, and nothing in non-printing mode. Callers do
// not wait; nothing fails to them. `context` is the caller's screen object (never null): once it
// is destroyed nothing more is sent, saved or shown. `done` (optional) runs when the job is over.
class PrintingNotifier final : public Notifier<PrintingState> {
 public:
  struct Services {
    Clock& clock;
    Toaster& toaster;
    ThermalPrinterService& thermal;
    SpoolerService& spooler;
    DownloadsLocation& downloads;
    PrintIdentity& identity;
    PrintMode& mode;
    DrawTimeRegistry& drawTimes;
  };

  explicit PrintingNotifier(Services services);
  ~PrintingNotifier() override;

  // `response` is the accepted bet's record, `bets` its lines ("game_id", "amount").
  void handleReceiptPrinting(const QJsonObject& response, const QJsonArray& bets, QObject* context,
                             const QString& gameName, std::function<void()> done = {});
  // The same, whatever the AC setting says now: for a bet that was sent as a printed ticket.
  void printReceipt(const QJsonObject& response, const QJsonArray& bets, QObject* context,
                    const QString& gameName, std::function<void()> done = {});
  void handleReportPrinting(const std::optional<SaleReportRecord>& report, QObject* context,
                            const QString& fromDate, const QString& gameName, const QString& toDate,
                            std::function<void()> done = {});

  void setDownloading(bool downloading);
  // Scans for USB receipt printers for 1.5 s and answers the named ones last reported.
  void getAvailablePrinters(std::function<void(QList<ThermalPrinter>)> done);
  // Write the PDF file and answer its path. Throw PrintError.
  QString saveReceiptAsPdf(const QJsonObject& response, const QJsonArray& bets, QObject* context,
                           const QString& gameName);
  QString saveReportAsPdf(const std::optional<SaleReportRecord>& report, QObject* context,
                          const QString& fromDate, const QString& gameName, const QString& toDate);

  // The spooler printer for receipts: a name with a receipt-printer keyword, else the default,
  // else the first.
  static int chooseSpoolerPrinter(const QList<SpoolerPrinter>& printers);

 private:
  struct TicketJob {
    QJsonObject response;
    QJsonArray bets;
    QPointer<QObject> context;
    QString gameName;
    std::function<void()> done;
    bool mounted() const { return !context.isNull(); }
  };
  struct ReportJob {
    std::optional<SaleReportRecord> report;
    QPointer<QObject> context;
    QString fromDate;
    QString gameName;
    QString toDate;
    std::function<void()> done;
    bool mounted() const { return !context.isNull(); }
  };
  using Answer = std::function<void(bool)>;

  void _printUsbWindows(std::shared_ptr<TicketJob> job, Answer answer);
  void _printWindowsSpooler(std::shared_ptr<TicketJob> job, Answer answer);
  void _printReportUsbWindows(std::shared_ptr<ReportJob> job, Answer answer);
  // Answers true when the report was printed or the job must end here.
  void _printReportWindowsSpooler(std::shared_ptr<ReportJob> job, Answer answer);
  // Sends bytes to the first printer of a scan; logs failures under `errorPrefix`.
  void sendToFirstUsbPrinter(std::function<QByteArray()> build, std::function<bool()> mounted,
                             const QString& errorPrefix, const QString& toast, Answer answer);

  TicketContent resolveTicket(const QJsonObject& response, const QJsonArray& bets,
                              const QString& gameName) const;
  SaleReportContent resolveReport(const QString& fromDate, const QString& gameName,
                                  const QString& toDate) const;
  static SaleReportTotals readPdfTotals(const std::optional<SaleReportRecord>& report);
  QByteArray buildReportBytes(const ReportJob& job) const;
  QString ticketFolder() const;
  // Writes `stem`.pdf, or `stem`_2.pdf and on when that name is taken; answers the path.
  QString writePdf(const QString& folder, const QString& stem, const PrintDocument& document);
  void recordFailure(const QString& error, bool mounted);
  void toast(const QString& message);
  void finish(const std::function<void()>& done);

  Services services_;
  QMetaObject::Connection scanReports_;
};

// Builds the holder from the services' providers (defined with the holder, so that this header
// stays light).
std::unique_ptr<PrintingNotifier> makePrintingNotifier(ProviderRef& ref);

inline const Provider<PrintingNotifier> printingProvider{"printing", &makePrintingNotifier};

}  // namespace tamvi
