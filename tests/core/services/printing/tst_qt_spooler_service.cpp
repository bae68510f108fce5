#include "core/services/printing/pdf_layout.h"
#include "core/services/printing/print_error.h"
#include "core/services/printing/qt_spooler_service.h"
#include "pdf_tools.h"
#include "printing_harness.h"
#include "support/cups_fixture.h"

#include <QJsonDocument>
#include <QtTest>

using namespace tamvi;
using namespace tamvi::test;

class QtSpoolerServiceTest : public QObject {
  Q_OBJECT

  CupsFixture cups_;

 private slots:
  void initTestCase() {
    const QString why = cups_.start();
    if (!why.isEmpty()) QSKIP(qPrintable("no private CUPS server here: " + why));
    // Before Qt's printing first asks CUPS anything.
    qputenv("CUPS_SERVER", cups_.serverSocket().toLocal8Bit());
  }

  void listsTheQueuesOfTheSpooler() {
    QtSpoolerService spooler;
    const QList<SpoolerPrinter> printers = spooler.printers();
    QVERIFY2(printers.contains(SpoolerPrinter{cups_.queueName(), false}) ||
                 printers.contains(SpoolerPrinter{cups_.queueName(), true}),
             qPrintable(QString::number(printers.size())));
  }

  void anUnknownPrinterIsAFailure() {
    QtSpoolerService spooler;
    const PrintDocument page(QSizeF(164, 100), [](QPainter&) {});
    QVERIFY_THROWS_EXCEPTION(PrintError, spooler.print("NO_SUCH_PRINTER", page, "Document"));
  }

  // The whole spooler route: the holder picks the receipt queue and CUPS prints the ticket.
  void aTicketPrintedThroughTheSpoolerReadsBack() {
    PrintingHarness h;
    QtSpoolerService spooler;
    h.container.overrideWithValue(spoolerServiceProvider, static_cast<SpoolerService&>(spooler));
    h.userName = "ret01";
    const QJsonObject reply =
        QJsonDocument::fromJson(
            R"({"ticket_id":"TK-CUPS-7","period_no":88,"drawtime":"2026-01-01 10:05:00"})")
            .object();
    const QJsonArray bets = QJsonDocument::fromJson(R"([{"game_id":9,"amount":10}])").array();
    QObject screen;
    bool done = false;
    h.printer().handleReceiptPrinting(reply, bets, &screen, "QUORLO JOKER", [&] { done = true; });
    h.runUntil(done);
    QVERIFY(done);
    QCOMPARE(h.toaster.shown, QStringList{"Printing Ticket on " + cups_.queueName() + "..."});
    QVERIFY(QDir(h.downloads.path).isEmpty());

    const QString printed = cups_.waitForPdf(30000);
    QVERIFY2(!printed.isEmpty(), qPrintable(cups_.errorLog().right(3000)));
    QTemporaryDir dir;
    const PdfOnDisk page(printed);
    QCOMPARE(page.barcodes(dir.path()), QStringList{"TK-CUPS-7"});
    // Ghostscript redraws the page on its way through the queue, so its text is no longer
    // searchable; the barcode, the job's title and the 58 mm page size come through.
    const QString info = page.info();
    QVERIFY2(info.contains(QRegularExpression("Title:\\s+\\(?Document\\)?")), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(info));
    const auto size = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts").match(info);
    QVERIFY2(size.hasMatch(), qPrintable(info));
    QVERIFY2(qAbs(size.captured(1).toDouble() - PdfLayout::kPageWidth) <= 1.5, qPrintable(info));
    QVERIFY2(size.captured(2).toDouble() > 200 && size.captured(2).toDouble() < 400,
             qPrintable(info));
  }
};

QTEST_MAIN(QtSpoolerServiceTest)
#include "tst_qt_spooler_service.moc"
