#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace tamvi::test {

// A private CUPS scheduler in a temporary folder with one cups-pdf queue whose name contains
// "RECEIPT", so a spooler test can read back the page it printed. It needs root (cups-pdf runs
// as root) and Debian's cups and printer-driver-cups-pdf. cups-pdf reads its settings only from
// /etc/cups, so the queue's own settings file (output into the temporary folder) is written
// there under a name of this process and removed again.
class CupsFixture final {
 public:
  CupsFixture();
  ~CupsFixture();
  CupsFixture(const CupsFixture&) = delete;
  CupsFixture& operator=(const CupsFixture&) = delete;

  // Starts the scheduler and adds the queue; answers why it cannot, or empty when it runs.
  QString start();

  QString queueName() const { return queue_; }
  // The scheduler's socket: set it as CUPS_SERVER before the first use of Qt's printing.
  QString serverSocket() const;
  QString outputFolder() const;
  // Polls until the queue has written a PDF; answers its path, or empty after `timeoutMs`.
  QString waitForPdf(int timeoutMs) const;
  // The scheduler's error log, for failure messages.
  QString errorLog() const;

 private:
  QString path(const QString& name) const { return dir_.filePath(name); }
  QString runClient(const QString& program, const QStringList& arguments, int* exitCode) const;
  void stop();

  QTemporaryDir dir_;
  QProcess cupsd_;
  QString instance_;
  QString queue_;
  QString instanceConfig_;
};

}  // namespace tamvi::test
