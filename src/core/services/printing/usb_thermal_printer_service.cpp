/*
 * Finds USB receipt printers, opens them and writes to them through one libusb context, which is
 * created on first need. A scan is driven by the report timer, while the event timer runs libusb's
 * event handling as long as writes are pending. Open printers are kept by address, and each write
 * is a heap object that lives in writes_ from its submission until handleEvents has seen it
 * finish. The completion callback just sets a flag, so results are delivered from handleEvents
 * after libusb has returned. A printer must be connected before data is sent to it.
 */
#include "core/services/printing/usb_thermal_printer_service.h"

#include "core/services/printing/printing_log.h"
#include "core/utils/clock.h"

#include <libusb.h>

namespace tamvi {
namespace {

constexpr int kReportIntervalMs = 500;
constexpr int kReports = 7;  // at once, then for 3 s
// Transfers finish only while libusb's events are being handled, so this is also about how late a
// completion may be noticed.
constexpr int kEventPollMs = 10;
constexpr unsigned kWriteTimeoutMs = 10000;

QString usbError(int code) { return QString::fromLatin1(libusb_error_name(code)); }

// Builds the address from the bus and the chain of ports: bus 1, ports 2 and 4 give "1-2.4". It
// names the socket rather than the device, so a printer plugged back into the same port gets the
// same address, and connectPrinter can find it again by comparing.
QString addressOf(libusb_device* device) {
  uint8_t ports[8];
  const int depth = libusb_get_port_numbers(device, ports, 8);
  QStringList path;
  for (int i = 0; i < depth; ++i) path << QString::number(ports[i]);
  return QStringLiteral("%1-%2").arg(libusb_get_bus_number(device)).arg(path.join('.'));
}

// The first printer-class interface with a bulk OUT endpoint, as (interface, endpoint).
bool findPrinterInterface(libusb_device* device, int* interfaceNumber, unsigned char* endpoint) {
  libusb_config_descriptor* config = nullptr;
  // A device that is not configured has no active descriptor, so its first configuration is tried
  // instead.
  if (libusb_get_active_config_descriptor(device, &config) != 0 &&
      libusb_get_config_descriptor(device, 0, &config) != 0) {
    return false;
  }
  bool found = false;
  for (int i = 0; i < config->bNumInterfaces && !found; ++i) {
    const libusb_interface& iface = config->interface[i];
    for (int a = 0; a < iface.num_altsetting && !found; ++a) {
      const libusb_interface_descriptor& alt = iface.altsetting[a];
      if (alt.bInterfaceClass != LIBUSB_CLASS_PRINTER) continue;
      for (int e = 0; e < alt.bNumEndpoints; ++e) {
        const libusb_endpoint_descriptor& ep = alt.endpoint[e];
        const bool out = (ep.bEndpointAddress & LIBUSB_ENDPOINT_DIR_MASK) == LIBUSB_ENDPOINT_OUT;
        const bool bulk =
            (ep.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) == LIBUSB_TRANSFER_TYPE_BULK;
        // The outputs are written only on a match. `found` then ends the two outer loops, which
        // the break alone would not do.
        if (out && bulk) {
          *interfaceNumber = alt.bInterfaceNumber;
          *endpoint = ep.bEndpointAddress;
          found = true;
          break;
        }
      }
    }
  }
  libusb_free_config_descriptor(config);
  return found;
}

QString nameOf(libusb_device* device, const libusb_device_descriptor& descriptor) {
  libusb_device_handle* handle = nullptr;
  QString name;
  if (libusb_open(device, &handle) == 0) {
    unsigned char text[256];
    // A product index of 0 means that the device has no such string. libusb ends the text with a
    // zero byte, so it can be read as a C string.
    if (descriptor.iProduct &&
        libusb_get_string_descriptor_ascii(handle, descriptor.iProduct, text, sizeof text) > 0) {
      name = QString::fromLatin1(reinterpret_cast<const char*>(text)).trimmed();
    }
    libusb_close(handle);
  }
  // The ids are padded to four hex digits: vendor 0x12 and product 0xab give "USB Printer
  // 0012:00ab".
  if (name.isEmpty()) {
    // Without access to its strings the device is still a printer; name it by its ids.
    name = QStringLiteral("USB Printer %1:%2")
               .arg(descriptor.idVendor, 4, 16, QLatin1Char('0'))
               .arg(descriptor.idProduct, 4, 16, QLatin1Char('0'));
  }
  return name;
}

}  // namespace

UsbThermalPrinterService::UsbThermalPrinterService(Clock& clock) : clock_(clock) {
  reportTimer_ = clock_.createTimer([this] { report(); }, true);
  eventTimer_ = clock_.createTimer([this] { handleEvents(); }, true);
}

// The timers go first, so that neither can call back into a half-destroyed object. Writes cut off
// here get no answer.
UsbThermalPrinterService::~UsbThermalPrinterService() {
  reportTimer_.reset();
  eventTimer_.reset();
  for (PendingWrite* write : writes_) {
    write->done = nullptr;
    if (!write->finished) libusb_cancel_transfer(write->transfer);
  }
  // Cancelled transfers complete through the event handler; wait for them briefly.
  for (int round = 0; round < 100 && !writes_.isEmpty(); ++round) {
    timeval tick{0, 10000};
    libusb_handle_events_timeout_completed(usb_, &tick, nullptr);
    writes_.removeIf([](PendingWrite* write) {
      if (!write->finished) return false;
      libusb_free_transfer(write->transfer);
      delete write;
      return true;
    });
  }
  // keys() returns a copy, so closePrinter can erase entries during the loop. The handles must be
  // closed before the context ends.
  for (const QString& address : open_.keys()) closePrinter(address);
  if (usb_) libusb_exit(usb_);
}

QString UsbThermalPrinterService::ensureContext() {
  if (usb_) return {};
  const int status = libusb_init(&usb_);
  if (status != 0) {
    // Leaving the pointer null makes the next call try again.
    usb_ = nullptr;
    return QStringLiteral("libusb cannot start: ") + usbError(status);
  }
  return {};
}

QList<ThermalPrinter> UsbThermalPrinterService::enumerate(QString* error) {
  QList<ThermalPrinter> found;
  if (const QString failure = ensureContext(); !failure.isEmpty()) {
    *error = failure;
    return found;
  }
  libusb_device** devices = nullptr;
  const ssize_t count = libusb_get_device_list(usb_, &devices);
  if (count < 0) {
    *error = QStringLiteral("cannot list USB devices: ") + usbError(static_cast<int>(count));
    return found;
  }
  for (ssize_t i = 0; i < count; ++i) {
    libusb_device* device = devices[i];
    libusb_device_descriptor descriptor{};
    // A device that cannot be read is passed over, so it does not spoil the list of the others.
    if (libusb_get_device_descriptor(device, &descriptor) != 0) continue;
    int interfaceNumber = -1;
    unsigned char endpoint = 0;
    if (!findPrinterInterface(device, &interfaceNumber, &endpoint)) continue;
    found << ThermalPrinter{nameOf(device, descriptor), addressOf(device)};
  }
  // The 1 also drops the references to the devices. That is fine here because the result holds
  // just names and addresses.
  libusb_free_device_list(devices, 1);
  return found;
}

void UsbThermalPrinterService::startScan(QObject* context,
                                         std::function<void(QString error)> started) {
  const QString failure = ensureContext();
  // Calling this during a running scan starts the count of reports afresh.
  reportsLeft_ = failure.isEmpty() ? kReports : 0;
  if (failure.isEmpty()) {
    // The first report comes on the next turn of the loop, after the caller has subscribed.
    reportTimer_->start(0);
  }
  QPointer<QObject> guard(context);
  // A null context means no lifetime check. The flag tells that case from a context destroyed
  // since, as the guard is null in both.
  const bool hadContext = context != nullptr;
  if (started && (!hadContext || guard)) started(failure);
}

void UsbThermalPrinterService::report() {
  if (reportsLeft_ <= 0) {
    reportTimer_->stop();
    return;
  }
  // The timer is set before the signal goes out, so a slot that calls startScan keeps its new
  // schedule. The count falls from 7 to 0, and the report that reaches 0 is the last one.
  if (--reportsLeft_ > 0)
    reportTimer_->start(kReportIntervalMs);
  else
    reportTimer_->stop();
  QString error;
  const QList<ThermalPrinter> found = enumerate(&error);
  if (!error.isEmpty()) {
    qCDebug(lcPrinting).noquote() << "USB printer scan failed:" << error;
    // A failed look uses up one report, but the scan goes on.
    return;
  }
  emit devicesReported(found);
}

// Answers before it returns. An address that is already open is answered with true at once,
// without touching the device.
void UsbThermalPrinterService::connectPrinter(
    const ThermalPrinter& printer, QObject* context,
    std::function<void(bool connected, QString error)> done) {
  QPointer<QObject> guard(context);
  const bool hadContext = context != nullptr;
  auto answer = [&](bool connected, const QString& error) {
    if (done && (!hadContext || guard)) done(connected, error);
  };
  if (open_.contains(printer.address)) return answer(true, {});
  if (const QString failure = ensureContext(); !failure.isEmpty()) return answer(false, failure);

  libusb_device** devices = nullptr;
  const ssize_t count = libusb_get_device_list(usb_, &devices);
  if (count < 0) return answer(false, usbError(static_cast<int>(count)));
  libusb_device* target = nullptr;
  for (ssize_t i = 0; i < count && !target; ++i) {
    if (addressOf(devices[i]) == printer.address) target = devices[i];
  }
  OpenPrinter open;
  // This start value makes a vanished device and one without a usable interface end in the same
  // failure branch.
  int status = LIBUSB_ERROR_NO_DEVICE;
  if (target && findPrinterInterface(target, &open.interfaceNumber, &open.endpoint)) {
    status = libusb_open(target, &open.handle);
  }
  // The list can go now, because an open handle keeps its own reference to the device. Before
  // libusb_open, `target` would be left dangling.
  libusb_free_device_list(devices, 1);
  if (status == 0) {
    // Lets libusb take the interface from a kernel printer driver on claiming and give it back on
    // release. The result is ignored, since not every platform supports this; the claim below
    // shows whether it worked.
    libusb_set_auto_detach_kernel_driver(open.handle, 1);
    status = libusb_claim_interface(open.handle, open.interfaceNumber);
    if (status != 0) {
      libusb_close(open.handle);
      open.handle = nullptr;
    }
  }
  if (status != 0) {
    qCDebug(lcPrinting).noquote() << "USB printer" << printer.address
                                  << "cannot be opened:" << usbError(status);
    // The answer is false with an empty text, and the cause is only logged. Failures to start
    // libusb or to list the devices do carry a text.
    return answer(false, {});
  }
  // Stored before the answer, so `done` may call printData right away.
  open_.insert(printer.address, open);
  answer(true, {});
}

void UsbThermalPrinterService::printData(const ThermalPrinter& printer, const QByteArray& bytes,
                                         QObject* context,
                                         std::function<void(QString error)> done) {
  // libusb reads the buffer until the transfer ends, so the bytes live in this object and not in
  // the caller's array. Until the transfer is submitted, `fail` deletes the object; afterwards
  // handleEvents or the destructor does.
  auto* write =
      new PendingWrite{this, printer.address, bytes, context, context != nullptr, std::move(done)};
  // Failures found here are answered inside the call; the outcome of a submitted write comes later
  // from the event loop.
  auto fail = [&](const QString& error) {
    if (write->done && (!write->hadContext || write->context)) write->done(error);
    delete write;
  };
  if (!open_.contains(printer.address)) return fail(QStringLiteral("the printer is not connected"));
  const OpenPrinter& open = open_[printer.address];
  write->transfer = libusb_alloc_transfer(0);
  if (!write->transfer) return fail(QStringLiteral("out of memory for the USB transfer"));
  libusb_fill_bulk_transfer(write->transfer, open.handle, open.endpoint,
                            reinterpret_cast<unsigned char*>(write->bytes.data()),
                            static_cast<int>(write->bytes.size()), &transferDone, write,
                            kWriteTimeoutMs);
  const int status = libusb_submit_transfer(write->transfer);
  if (status != 0) {
    libusb_free_transfer(write->transfer);
    // A printer that refused a write is dropped from open_ unless another write on it is still
    // running, so the next connectPrinter opens it anew.
    closePrinter(printer.address);
    return fail(QStringLiteral("USB write failed: ") + usbError(status));
  }
  writes_ << write;
  if (!eventTimer_->isActive()) eventTimer_->start(kEventPollMs);
}

// Runs inside libusb's event handling, so it leaves freeing and answering to the code that called
// libusb.
void UsbThermalPrinterService::transferDone(libusb_transfer* transfer) {
  static_cast<PendingWrite*>(transfer->user_data)->finished = true;
}

void UsbThermalPrinterService::handleEvents() {
  // A zero timeout handles what is ready and returns without waiting.
  timeval zero{0, 0};
  libusb_handle_events_timeout_completed(usb_, &zero, nullptr);
  // The copy is needed because `done` may call printData, which adds to writes_ during the loop.
  const QList<PendingWrite*> current = writes_;
  for (PendingWrite* write : current) {
    if (!write->finished) continue;
    writes_.removeOne(write);
    const libusb_transfer* transfer = write->transfer;
    QString error;
    if (transfer->status != LIBUSB_TRANSFER_COMPLETED) {
      error = QStringLiteral("USB write failed (status %1)").arg(transfer->status);
    } else if (transfer->actual_length != transfer->length) {
      error = QStringLiteral("USB write stopped after %1 of %2 bytes")
                  .arg(transfer->actual_length)
                  .arg(transfer->length);
    }
    if (!error.isEmpty()) closePrinter(write->address);
    libusb_free_transfer(write->transfer);
    auto done = std::move(write->done);
    // Worked out before the delete, since it reads the write's context. The callback runs last,
    // when the write is out of the list and its memory is released.
    const bool deliver = done && (!write->hadContext || write->context);
    delete write;
    if (deliver) done(error);
  }
  // If a callback has queued a new write, the list is not empty and polling goes on.
  if (writes_.isEmpty()) eventTimer_->stop();
}

void UsbThermalPrinterService::closePrinter(const QString& address) {
  auto it = open_.find(address);
  if (it == open_.end()) return;
  for (const PendingWrite* write : writes_) {
    // A handle must stay open while a transfer is still using it. An unknown address is ignored
    // above, so closing twice does no harm.
    if (write->address == address && !write->finished) return;  // closed when that one ends
  }
  libusb_release_interface(it->handle, it->interfaceNumber);
  libusb_close(it->handle);
  open_.erase(it);
}

}  // namespace tamvi
