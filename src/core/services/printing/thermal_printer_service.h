#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace tamvi {

struct ThermalPrinter {
  std::optional<QString> name;  // absent when the device tells none
  QString address;              // the service's own handle on the device

  bool operator==(const ThermalPrinter&) const = default;
};

// The receipt printers on USB. A scan reports, as `devicesReported`, the complete list of
// printers found so far, as often and as soon as the service likes; callbacks run on the event
// loop, and never after their `context` is destroyed. An error text is empty on success.
class ThermalPrinterService : public QObject {
  Q_OBJECT

 public:
  ~ThermalPrinterService() override = default;

  // Starts a scan of USB printers; `started` runs once the request is made.
  virtual void startScan(QObject* context, std::function<void(QString error)> started) = 0;
  // Opens the printer for writing; answers whether it is ready.
  virtual void connectPrinter(const ThermalPrinter& printer, QObject* context,
                              std::function<void(bool connected, QString error)> done) = 0;
  // Writes raw bytes to a connected printer; `done` runs when all were written or it failed.
  virtual void printData(const ThermalPrinter& printer, const QByteArray& bytes, QObject* context,
                         std::function<void(QString error)> done) = 0;

 signals:
  void devicesReported(const QList<tamvi::ThermalPrinter>& printers);
};

}  // namespace tamvi
