/*
 * Runs a CUPS scheduler for one test process and reads back the PDF it prints. `start` checks the
 * needed programs, lays out the temporary folder, writes the settings, launches cupsd, waits for
 * it to answer and then adds the queue. The client tools go through `runClient`, which points them
 * at this scheduler's socket. Printed pages land in the output folder, where `waitForPdf` looks
 * for them. `stop`, run by the destructor, ends the scheduler and removes the one file written
 * outside the temporary folder.
 */
#include "cups_fixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

namespace tamvi::test {
namespace {

const QString kBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString kPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
const QString kCupsPdfConfigDir = QStringLiteral("/etc/cups");

bool writeFile(const QString& path, const QString& text) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return file.write(text.toUtf8()) >= 0;
}

// Settings files of earlier runs that died before removing theirs.
void removeStaleInstanceConfigs() {
  static const QRegularExpression name(QStringLiteral("^cups-pdf-tamvitest(\\d+)\\.conf$"));
  const QDir dir(kCupsPdfConfigDir);
  for (const QString& file : dir.entryList({"cups-pdf-tamvitest*.conf"}, QDir::Files)) {
    const auto match = name.match(file);
    if (match.hasMatch() && !QFileInfo::exists("/proc/" + match.captured(1))) {
      QFile::remove(dir.filePath(file));
    }
  }
}

}  // namespace

// Both names carry the process id, so process 1234 gets the instance "tamvitest1234" and the queue
// "TAMVI_RECEIPT_1234". The stale-file pattern above relies on the instance ending in these
// digits.
CupsFixture::CupsFixture()
    : instance_(QStringLiteral("tamvitest%1").arg(::getpid())),
      queue_(QStringLiteral("TAMVI_RECEIPT_%1").arg(::getpid())) {}

CupsFixture::~CupsFixture() { stop(); }

QString CupsFixture::serverSocket() const { return path("cups.sock"); }
QString CupsFixture::outputFolder() const { return path("out"); }

// Returns at the first step that fails, without undoing the earlier ones; the destructor's `stop`
// does that.
QString CupsFixture::start() {
  if (::geteuid() != 0) return QStringLiteral("the private CUPS server needs root");
  for (const QString& needed :
       {QStringLiteral("/usr/sbin/cupsd"), QStringLiteral("/usr/sbin/lpadmin"), kBackend, kPpd}) {
    if (!QFileInfo::exists(needed)) return needed + QStringLiteral(" is not installed");
  }
  if (!dir_.isValid()) return QStringLiteral("no temporary folder");
  // The scheduler's filters run as lp and must reach the folders.
  QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                         QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                         QFile::ExeOther);
  // `spool/tmp` gets mode 01777 below: every user may create files there, the filters running as
  // lp included, but the sticky bit keeps them from removing each other's.
  for (const char* sub :
       {"etc", "etc/ppd", "spool", "spool/tmp", "cache", "state", "log", "out", "pdfspool"}) {
    QDir().mkpath(path(QLatin1String(sub)));
  }
  ::chmod(path("spool/tmp").toLocal8Bit().constData(), 01777);

  // A single `arg` call replaces every `%1`, so all of the scheduler's folders end up under the
  // temporary one.
  const QString files = QStringLiteral(
                            "ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/spool/tmp\n"
                            "CacheDir %1/cache\nStateDir %1/state\nErrorLog %1/log/error_log\n"
                            "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                            "Printcap %1/state/printcap\nUser lp\nGroup lp\nSystemGroup root\n"
                            "FileDevice No\n")
                            .arg(dir_.path());
  const QString daemon = QStringLiteral(
                             "LogLevel debug\nListen %1\nBrowsing No\nWebInterface No\n"
                             "DefaultAuthType None\n<Location />\n  Order allow,deny\n"
                             "  Allow all\n</Location>\n<Policy default>\n  <Limit All>\n"
                             "    Order deny,allow\n  </Limit>\n</Policy>\n")
                             .arg(serverSocket());
  if (!writeFile(path("etc/cups-files.conf"), files) ||
      !writeFile(path("etc/cupsd.conf"), daemon)) {
    return QStringLiteral("cannot write the scheduler's settings");
  }

  removeStaleInstanceConfigs();
  instanceConfig_ = QStringLiteral("%1/cups-pdf-%2.conf").arg(kCupsPdfConfigDir, instance_);
  const QString pdfSettings = QStringLiteral(
                                  "Out %1/out\nAnonDirName %1/out\nSpool %1/pdfspool\n"
                                  "Log %1/log\nLogType 7\nGrp root\n")
                                  .arg(dir_.path());
  if (!writeFile(instanceConfig_, pdfSettings)) {
    instanceConfig_.clear();
    return QStringLiteral("cannot write the cups-pdf settings in %1").arg(kCupsPdfConfigDir);
  }

  // With the channels merged, both output streams go to the file below, so no pipe has to be
  // drained while the scheduler runs.
  cupsd_.setProcessChannelMode(QProcess::MergedChannels);
  cupsd_.setStandardOutputFile(path("log/cupsd.out"));
  // `-f` keeps cupsd in the foreground. Without it the started process would fork and exit, and
  // `cupsd_` could neither report the scheduler's state nor end it.
  cupsd_.start("/usr/sbin/cupsd",
               {"-f", "-c", path("etc/cupsd.conf"), "-s", path("etc/cups-files.conf")});
  if (!cupsd_.waitForStarted(5000)) return QStringLiteral("cupsd does not start");

  // Ready once its socket answers.
  int status = -1;
  for (QDeadlineTimer deadline(10000); !deadline.hasExpired();) {
    // A scheduler that has exited will not answer any more, so the wait ends early; `status` is
    // then still nonzero and the check after the loop reports the error log.
    if (cupsd_.state() != QProcess::Running) break;
    if (QFileInfo::exists(serverSocket())) {
      runClient("lpstat", {"-r"}, &status);
      if (status == 0) break;
    }
    QThread::msleep(50);
  }
  if (status != 0) return QStringLiteral("cupsd does not answer: ") + errorLog().right(2000);

  // The device address ends in the instance name, which leads cups-pdf to the settings file
  // written above. `-E` has to follow `-p`: there it enables the queue and lets it accept jobs,
  // while before it the option would ask for encryption.
  const QString output = runClient(
      "lpadmin", {"-p", queue_, "-E", "-v", "cups-pdf:/" + instance_, "-P", kPpd}, &status);
  if (status != 0) return QStringLiteral("lpadmin failed: ") + output;
  return {};
}

// Sets CUPS_SERVER for the child process alone, so the test's own environment is untouched. The
// answer is the client's output and errors together; `exitCode` is -1 when the client did not
// start, crashed or ran longer than ten seconds.
QString CupsFixture::runClient(const QString& program, const QStringList& arguments,
                               int* exitCode) const {
  QProcess client;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("CUPS_SERVER", serverSocket());
  client.setProcessEnvironment(env);
  client.setProcessChannelMode(QProcess::MergedChannels);
  client.start(program, arguments);
  if (!client.waitForFinished(10000)) {
    client.kill();
    client.waitForFinished(1000);
    *exitCode = -1;
    return QStringLiteral("%1 did not finish").arg(program);
  }
  *exitCode = client.exitStatus() == QProcess::NormalExit ? client.exitCode() : -1;
  return QString::fromLocal8Bit(client.readAll());
}

// Looks at the first PDF in name order, and finished files stay in the folder, so after a second
// job the answer may still be the earlier page.
QString CupsFixture::waitForPdf(int timeoutMs) const {
  for (QDeadlineTimer deadline(timeoutMs); !deadline.hasExpired();) {
    const QStringList found = QDir(outputFolder()).entryList({"*.pdf"}, QDir::Files);
    if (!found.isEmpty()) {
      const QString file = QDir(outputFolder()).filePath(found.first());
      // cups-pdf writes the file through Ghostscript; wait until it is complete.
      QFile pdf(file);
      if (pdf.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = pdf.readAll();
        // Trimmed because a newline usually follows the end marker. A file without the marker is
        // read again on the next round, until the deadline.
        if (bytes.trimmed().endsWith("%%EOF")) return file;
      }
    }
    QThread::msleep(100);
  }
  return {};
}

QString CupsFixture::errorLog() const {
  QFile log(path("log/error_log"));
  return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
}

// May run more than once: a process that has ended is skipped and the path is cleared after the
// removal. The scheduler goes first, so its queue does not lose the settings while it can still
// print. Waits at most about seven seconds.
void CupsFixture::stop() {
  if (cupsd_.state() != QProcess::NotRunning) {
    cupsd_.terminate();
    if (!cupsd_.waitForFinished(5000)) {
      cupsd_.kill();
      cupsd_.waitForFinished(2000);
    }
  }
  if (!instanceConfig_.isEmpty()) QFile::remove(instanceConfig_);
  instanceConfig_.clear();
}

}  // namespace tamvi::test
