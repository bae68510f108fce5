#include "core/services/printing/pdf_layout.h"
#include "core/services/printing/print_error.h"
#include "core/services/printing/qt_spooler_service.h"
#include "pdf_tools.h"
#include "printing_harness.h"
#include "support/cups_fixture.h"

#include <QJsonDocument>
#include <QSemaphore>
#include <QtTest>

#include <memory>

using namespace tamvi;
using namespace tamvi::test;

namespace {

PrintDocument emptyPage() {
  return PrintDocument(QSizeF(164, 100), [](QPainter&) {});
}

}  // namespace

class QtSpoolerServiceTest : public QObject {
  Q_OBJECT

  CupsFixture cups_;
  QString noCups_;

  void needCups() {
    if (!noCups_.isEmpty()) QSKIP(qPrintable("no private CUPS server here: " + noCups_));
  }

 private slots:
  void initTestCase() {
    noCups_ = cups_.start();
    // Before Qt's printing first asks CUPS anything.
    if (noCups_.isEmpty()) qputenv("CUPS_SERVER", cups_.serverSocket().toLocal8Bit());
  }

  // A slow spooler must not hold the screen: the call returns while the job still waits, the
  // page is laid out and sent on the spooler's thread, and the answer comes back on this one.
  void aJobRunsOffTheCallersThreadAndAnswersOnIt() {
    QtSpoolerService spooler;
    QObject screen;
    auto gate = std::make_shared<QSemaphore>();
    QThread* layoutThread = nullptr;
    bool answered = false;
    QThread* answerThread = nullptr;
    QString error;
    spooler.print(
        "NO_SUCH_PRINTER",
        [gate, &layoutThread] {
          layoutThread = QThread::currentThread();
          gate->tryAcquire(1, 5000);  // the slow part: until the caller has moved on
          return emptyPage();
        },
        "Document", &screen,
        [&](bool accepted, const QString& failure) {
          answered = true;
          answerThread = QThread::currentThread();
          QVERIFY(!accepted);
          error = failure;
        });
    QVERIFY(!answered);
    gate->release();
    QTRY_VERIFY_WITH_TIMEOUT(answered, 10000);
    QVERIFY(layoutThread && layoutThread != QThread::currentThread());
    QCOMPARE(answerThread, QThread::currentThread());
    QCOMPARE(error, QString("no printer named NO_SUCH_PRINTER"));
  }

  void callsAreCarriedOutAndAnsweredInTheirOrder() {
    QtSpoolerService spooler;
    QObject screen;
    QStringList laidOut, answers;
    for (const QString& ticket : QStringList{"T1", "T2", "T3"}) {
      spooler.print(
          "NO_SUCH_PRINTER",
          [ticket, &laidOut] {
            laidOut << ticket;  // one spooler thread: no two layouts at once
            QThread::msleep(20);
            return emptyPage();
          },
          "Document", &screen, [ticket, &answers](bool, const QString&) { answers << ticket; });
      spooler.listPrinters(
          &screen, [&answers](const QList<SpoolerPrinter>&, const QString&) { answers << "list"; });
    }
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 6, 10000);
    QCOMPARE(answers, (QStringList{"T1", "list", "T2", "list", "T3", "list"}));
    QCOMPARE(laidOut, (QStringList{"T1", "T2", "T3"}));
  }

  void aGoneCallerIsNotAnswered() {
    QtSpoolerService spooler;
    auto screen = std::make_unique<QObject>();
    bool answered = false;
    spooler.listPrinters(screen.get(),
                         [&](const QList<SpoolerPrinter>&, const QString&) { answered = true; });
    screen.reset();
    bool after = false;
    QObject other;
    spooler.listPrinters(&other,
                         [&](const QList<SpoolerPrinter>&, const QString&) { after = true; });
    QTRY_VERIFY_WITH_TIMEOUT(after, 10000);
    QVERIFY(!answered);
  }

  void listsTheQueuesOfTheSpooler() {
    needCups();
    QtSpoolerService spooler;
    QObject screen;
    std::optional<QList<SpoolerPrinter>> printers;
    spooler.listPrinters(&screen, [&](const QList<SpoolerPrinter>& list, const QString& error) {
      QVERIFY2(error.isEmpty(), qPrintable(error));
      printers = list;
    });
    QTRY_VERIFY_WITH_TIMEOUT(printers.has_value(), 10000);
    QVERIFY2(printers->contains(SpoolerPrinter{cups_.queueName(), false}) ||
                 printers->contains(SpoolerPrinter{cups_.queueName(), true}),
             qPrintable(QString::number(printers->size())));
  }

  // The whole spooler route: the holder picks the receipt queue and CUPS prints the ticket.
  void aTicketPrintedThroughTheSpoolerReadsBack() {
    needCups();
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
    h.runUntil(done);                       // the USB scan, on the manual clock
    QTRY_VERIFY_WITH_TIMEOUT(done, 30000);  // the spooler, on its own thread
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
