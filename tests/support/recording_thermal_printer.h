#pragma once

#include "core/services/printing/thermal_printer_service.h"

#include <QPair>

namespace tamvi {
class Clock;
}

namespace tamvi::test {

// A USB printer layer that answers as scripted and records what it was asked.
class RecordingThermalPrinter final : public ThermalPrinterService {
  Q_OBJECT

 public:
  explicit RecordingThermalPrinter(Clock& clock) : clock_(clock) {}

  // Script: each scan reports `printers` `reportAfterMs` after it starts.
  QList<ThermalPrinter> printers;
  int reportAfterMs = 100;
  QString scanError;
  bool connectAnswer = true;
  QString connectError;
  QString printError;

  // Record.
  int scans = 0;
  QList<ThermalPrinter> connects;
  QList<QPair<ThermalPrinter, QByteArray>> printed;

  void startScan(QObject* context, std::function<void(QString)> started) override;
  void connectPrinter(const ThermalPrinter& printer, QObject* context,
                      std::function<void(bool, QString)> done) override;
  void printData(const ThermalPrinter& printer, const QByteArray& bytes, QObject* context,
                 std::function<void(QString)> done) override;

 private:
  Clock& clock_;
};

}  // namespace tamvi::test
