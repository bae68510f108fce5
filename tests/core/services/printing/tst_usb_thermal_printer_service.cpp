/*
 * Checks the USB printer service on a manual clock, so that scan timing is tested without real
 * waiting. Each test builds its own clock and service, and captures the answers in lambdas that it
 * reads straight after the call: starting a scan, connecting and writing must all answer before
 * they return.
 */
#include "core/services/printing/usb_thermal_printer_service.h"
#include "core/utils/manual_clock.h"

#include <QtTest>

using namespace tamvi;

// No USB printer is attached here: these check that the libusb layer answers every request
// without blocking, whatever the machine has.
class UsbThermalPrinterServiceTest : public QObject {
  Q_OBJECT

 private slots:
  void aScanReportsAtOnceThenForThreeSecondsOnly() {
    ManualClock clock;
    UsbThermalPrinterService service(clock);
    int reports = 0;
    connect(&service, &ThermalPrinterService::devicesReported, this,
            [&](const QList<ThermalPrinter>& printers) {
              ++reports;
              for (const ThermalPrinter& p : printers) QVERIFY(p.name && !p.name->isEmpty());
            });
    bool started = false;
    QString error;
    service.startScan(this, [&](const QString& e) {
      started = true;
      error = e;
    });
    QVERIFY(started);
    if (!error.isEmpty()) {
      // A start that fails must leave no timer behind. This comes before the skip, so it is
      // checked even where libusb cannot start.
      QCOMPARE(clock.pendingTimers(), 0);
      QSKIP(qPrintable("libusb cannot start here: " + error));
    }
    QCOMPARE(reports, 0);  // not before the caller has subscribed
    clock.advance(0);
    QCOMPARE(reports, 1);
    clock.advance(3000);
    // Six more reports in 3000 ms, an average of one every 500 ms, join the first to make 7.
    QCOMPARE(reports, 7);
    clock.advance(5000);
    QCOMPARE(reports, 7);
  }

  void unknownPrintersAreRefused() {
    ManualClock clock;
    UsbThermalPrinterService service(clock);
    const ThermalPrinter missing{QString("POS-58"), "99-9.9"};
    bool answered = false;
    service.connectPrinter(missing, this, [&](bool connected, const QString&) {
      answered = true;
      QVERIFY(!connected);
    });
    QVERIFY(answered);
    QString writeError;
    service.printData(missing, "bytes", this, [&](const QString& e) { writeError = e; });
    QCOMPARE(writeError, QString("the printer is not connected"));
  }
};

QTEST_MAIN(UsbThermalPrinterServiceTest)
#include "tst_usb_thermal_printer_service.moc"
