/*
 * Callbacks are answered inside the call itself; only the list of found printers comes later,
 * through the clock, so a test must advance it to receive devicesReported.
 */
#include "recording_thermal_printer.h"

#include "core/utils/clock.h"

namespace tamvi::test {

void RecordingThermalPrinter::startScan(QObject*, std::function<void(QString)> started) {
  ++scans;
  // A failed scan counts in `scans` but never reports devices.
  if (!scanError.isEmpty()) return started(scanError);
  started({});
  // Copied at the start of the scan, so changing `printers` afterwards affects only later scans.
  const QList<ThermalPrinter> found = printers;
  clock_.singleShot(reportAfterMs, this, [this, found] { emit devicesReported(found); });
}

void RecordingThermalPrinter::connectPrinter(const ThermalPrinter& printer, QObject*,
                                             std::function<void(bool, QString)> done) {
  connects << printer;
  done(connectAnswer, connectError);
}

void RecordingThermalPrinter::printData(const ThermalPrinter& printer, const QByteArray& bytes,
                                        QObject*, std::function<void(QString)> done) {
  // Only successful prints are kept; a scripted error leaves `printed` unchanged.
  if (printError.isEmpty()) printed << qMakePair(printer, bytes);
  done(printError);
}

}  // namespace tamvi::test
