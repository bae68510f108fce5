#pragma once

#include "core/services/printing/thermal_printer_service.h"

#include <QHash>
#include <QPointer>

#include <functional>
#include <memory>

struct libusb_context;
struct libusb_device_handle;
struct libusb_transfer;

namespace tamvi {

class Clock;
class Timer;

// Printer-class USB devices through libusb. A scan reports the devices found at once and then
// every 500 ms for 3 s (so a printer plugged in meanwhile shows up); writes are asynchronous
// bulk transfers, so a stalled printer never blocks the event loop.
class UsbThermalPrinterService final : public ThermalPrinterService {
  Q_OBJECT

 public:
  explicit UsbThermalPrinterService(Clock& clock);
  ~UsbThermalPrinterService() override;

  void startScan(QObject* context, std::function<void(QString error)> started) override;
  void connectPrinter(const ThermalPrinter& printer, QObject* context,
                      std::function<void(bool connected, QString error)> done) override;
  void printData(const ThermalPrinter& printer, const QByteArray& bytes, QObject* context,
                 std::function<void(QString error)> done) override;

 private:
  struct OpenPrinter {
    libusb_device_handle* handle = nullptr;
    int interfaceNumber = -1;
    unsigned char endpoint = 0;
  };
  struct PendingWrite {
    UsbThermalPrinterService* service;
    QString address;
    QByteArray bytes;
    QPointer<QObject> context;
    bool hadContext;
    std::function<void(QString)> done;
    libusb_transfer* transfer = nullptr;
    bool finished = false;
  };

  QString ensureContext();
  QList<ThermalPrinter> enumerate(QString* error);
  void report();
  void closePrinter(const QString& address);
  void handleEvents();
  static void transferDone(libusb_transfer* transfer);

  Clock& clock_;
  libusb_context* usb_ = nullptr;
  QHash<QString, OpenPrinter> open_;
  QList<PendingWrite*> writes_;
  std::unique_ptr<Timer> reportTimer_;
  std::unique_ptr<Timer> eventTimer_;
  int reportsLeft_ = 0;
};

}  // namespace tamvi
