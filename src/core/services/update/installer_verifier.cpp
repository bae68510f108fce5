/*
 * Checks an installer by running osslsigncode and openssl as three child processes: the signature
 * is extracted, its certificates are written to a file, and the installer is verified against
 * those certificates and the pin. verify() makes a shared Run that holds what one check needs;
 * step() starts a process, times it, and calls the next step only after exit code 0. Success,
 * refusal and timeout all end in Run::finish(), which reports at most once. The pin and tool paths
 * are settled at construction, but a bad pin or a missing tool is reported only by verify().
 */
#include "core/services/update/installer_verifier.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace tamvi {

// One check, kept alive by the handlers of its current process. When the last reference goes, the
// temporary folder with the extracted signature and certificates is removed with it.
struct AuthenticodeVerifier::Run {
  QString file;
  QPointer<QObject> context;
  // A QPointer is null both when no context was given and when it has died; this flag tells the
  // two apart, so a check without a context still reports.
  bool hasContext = false;
  Done done;
  QTemporaryDir work;
  std::unique_ptr<QProcess> process;
  std::unique_ptr<Timer> timeout;
  bool finished = false;

  void finish(const QString& failure) {
    // A killed process may still report its own end after a timeout; the first result stands.
    if (finished) return;
    finished = true;
    if (timeout) timeout->stop();
    // The process's handlers hold this run; letting it go ends the run after it returns.
    if (process) process.release()->deleteLater();
    if (hasContext && context.isNull()) return;
    if (done) done(failure);
  }
};

AuthenticodeVerifier::Tools AuthenticodeVerifier::Tools::find(const QStringList& folders) {
  Tools tools;
  if (folders.isEmpty()) return tools;  // findExecutable would search PATH then
  tools.osslsigncode = QStandardPaths::findExecutable(QStringLiteral("osslsigncode"), folders);
  tools.openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"), folders);
  return tools;
}

QStringList AuthenticodeVerifier::toolFolders() {
#ifdef Q_OS_WIN
  return {QCoreApplication::applicationDirPath()};
#else
  return {QStringLiteral("/usr/bin"), QStringLiteral("/bin")};
#endif
}

AuthenticodeVerifier::AuthenticodeVerifier(QString pinnedSha256, Clock& clock, Tools tools)
    : pin_(normalisedPin(pinnedSha256)), clock_(clock), tools_(std::move(tools)) {}

// Drops colons and blanks and lowers the case, so `AB:CD` becomes `abcd`. Unless exactly 64 hex
// digits remain the result is empty, and verify() then refuses every file.
QString AuthenticodeVerifier::normalisedPin(const QString& text) {
  QString hex = text;
  hex.remove(QRegularExpression(QStringLiteral("[:\\s]")));
  hex = hex.toLower();
  static const QRegularExpression sha256(QStringLiteral("^[0-9a-f]{64}$"));
  return sha256.match(hex).hasMatch() ? hex : QString();
}

// The early refusals call `done` before verify() returns; later results come from the event loop.
// The steps hold `this` bare, so the verifier has to outlive a running check.
void AuthenticodeVerifier::verify(const QString& file, QObject* context, Done done) {
  auto run = std::make_shared<Run>();
  run->file = file;
  run->context = context;
  run->hasContext = context != nullptr;
  run->done = std::move(done);
  if (pin_.isEmpty()) {
    run->finish(QStringLiteral("no trusted signer is configured (TAMVI_UPDATE_SIGNER)"));
    return;
  }
  if (!run->work.isValid()) {
    run->finish(QStringLiteral("no private folder for the check"));
    return;
  }
  if (tools_.osslsigncode.isEmpty() || tools_.openssl.isEmpty()) {
    run->finish(QStringLiteral("the signature tools (osslsigncode, openssl) are not installed"));
    return;
  }
  const QString signature = run->work.filePath(QStringLiteral("signature.der"));
  const QString chain = run->work.filePath(QStringLiteral("chain.pem"));
  step(run, tools_.osslsigncode,
       {QStringLiteral("extract-signature"), QStringLiteral("-in"), file, QStringLiteral("-out"),
        signature},
       [this, signature, chain](const std::shared_ptr<Run>& run) {
         step(run, tools_.openssl,
              {QStringLiteral("pkcs7"), QStringLiteral("-inform"), QStringLiteral("DER"),
               QStringLiteral("-in"), signature, QStringLiteral("-print_certs"),
               QStringLiteral("-out"), chain},
              [this, chain](const std::shared_ptr<Run>& run) {
                // Reads the installer itself again: this step alone compares the file with its
                // signature and the signer with the pin. The first two only prepare chain.pem.
                step(run, tools_.osslsigncode,
                     {QStringLiteral("verify"), QStringLiteral("-in"), run->file,
                      QStringLiteral("-CAfile"), chain, QStringLiteral("-require-leaf-hash"),
                      QStringLiteral("sha256:") + pin_, QStringLiteral("-ignore-cdp")},
                     [](const std::shared_ptr<Run>& run) { run->finish(QString()); });
              });
       });
}

void AuthenticodeVerifier::step(const std::shared_ptr<Run>& run, const QString& program,
                                const QStringList& args,
                                std::function<void(const std::shared_ptr<Run>&)> next) {
  // The next step is called through an event of the old process, so that object is released for
  // later deletion, not destroyed here.
  if (run->process) run->process.release()->deleteLater();
  run->process = std::make_unique<QProcess>();
  QProcess* process = run->process.get();
  process->setProgram(program);
  process->setArguments(args);
  process->setProcessChannelMode(QProcess::MergedChannels);
  process->setStandardInputFile(QProcess::nullDevice());
  const QString name = QFileInfo(program).completeBaseName() + QLatin1Char(' ') + args.value(0);
  // The run owns this timer, so a strong pointer here would keep both alive in a circle.
  run->timeout = clock_.createTimer([weak = std::weak_ptr<Run>(run), name] {
    auto run = weak.lock();
    if (!run) return;
    if (run->process) run->process->kill();
    run->finish(name + QStringLiteral(" took too long"));
  });
  QObject::connect(process, &QProcess::errorOccurred, process,
                   [run, name](QProcess::ProcessError e) {
                     // Other errors, such as a crash, are followed by finished(); a failed start
                     // is not, so it is reported here.
                     if (e == QProcess::FailedToStart)
                       run->finish(name + QStringLiteral(" could not be started"));
                   });
  QObject::connect(process, &QProcess::finished, process,
                   [run, name, next, process](int code, QProcess::ExitStatus status) {
                     if (run->finished) return;
                     run->timeout->stop();
                     if (status != QProcess::NormalExit || code != 0) {
                       const QString output = QString::fromUtf8(process->readAll()).trimmed();
                       const QString last = output.section(QLatin1Char('\n'), -1);
                       return run->finish(name + QStringLiteral(" refused the file") +
                                          (last.isEmpty() ? QString() : ": " + last));
                     }
                     // The next step replaces the process; let this one return first.
                     QMetaObject::invokeMethod(
                         process, [run, next] { next(run); }, Qt::QueuedConnection);
                   });
  run->timeout->start(kStepTimeoutMs);
  process->start();
}

}  // namespace tamvi
