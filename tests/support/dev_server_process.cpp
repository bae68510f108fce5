/*
 * Runs the Node development server as a child process and talks to it over HTTP. `start` launches
 * it on ports of the system's choosing and waits for a JSON line on its output that says it is
 * ready; the addresses are built from that line. Tests then steer the server through its control
 * routes with `get` and `post`, both of which go through `request`. Later output is collected line
 * by line in the log. `freeze` and `thaw` suspend and resume the process, and `stop` ends it.
 */
#include "dev_server_process.h"

#include "test_paths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTimer>
#include <QUrlQuery>
#include <csignal>

#ifdef Q_OS_UNIX
#include <sys/types.h>
#endif

namespace tamvi::test {

// Blocks the caller but runs a nested event loop, so the test's own timers and sockets stay active
// meanwhile. Without an HTTP answer, as on a refused connection or a timeout, `status` is 0.
HttpReply httpRequest(const QString& method, const QString& url, const QByteArray& body,
                      int timeoutMs) {
  QNetworkAccessManager network;
  QNetworkRequest request{QUrl(url)};
  request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
  // A transfer that makes no progress for this long is aborted, which also emits `finished` and so
  // ends the loop below.
  request.setTransferTimeout(timeoutMs);
  QNetworkReply* reply = network.sendCustomRequest(request, method.toUtf8(), body);
  // The server's own test certificate, on loopback: the test link need not verify it.
  QObject::connect(reply, &QNetworkReply::sslErrors, reply, [reply] { reply->ignoreSslErrors(); });
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  loop.exec();
  HttpReply out;
  out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  out.body = reply->readAll();
  reply->deleteLater();
  const QJsonDocument doc = QJsonDocument::fromJson(out.body);
  // A body that is neither an object nor an array, such as plain text, leaves `json` at its
  // default; `body` still holds the bytes.
  if (doc.isObject()) out.json = doc.object();
  if (doc.isArray()) out.json = doc.array();
  return out;
}

// Does not pass the status on; a caller that needs it uses `httpRequest`. For GET, `body` is
// ignored.
QJsonObject jsonRequest(const QString& method, const QString& url, const QJsonObject& body,
                        int timeoutMs) {
  const QByteArray sent =
      method == "GET" ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact);
  return httpRequest(method, url, sent, timeoutMs).object();
}

DevServerProcess::DevServerProcess() = default;

DevServerProcess::~DevServerProcess() { stop(); }

QString DevServerProcess::scriptPath() {
  return sourceDir() + QStringLiteral("/tools/dev-server/server.js");
}

// Port 0 lets the system pick one. The probe closes on return and nothing reserves the port after
// that, so use it at once. Answers 0 when listening fails.
int DevServerProcess::freePort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
  return probe.serverPort();
}

// Ends a server started earlier and forgets its log first. On failure `error_` holds the reason
// and no process is left.
bool DevServerProcess::start(const QStringList& args, int timeoutMs) {
  stop();
  error_.clear();
  ready_ = {};
  log_.clear();
  pending_.clear();

  // A TAMVI_NODE that is set but empty counts as set, so the search of the PATH is not used and
  // the start fails.
  const QString node = qEnvironmentVariable("TAMVI_NODE", QStandardPaths::findExecutable("node"));
  if (node.isEmpty()) {
    error_ = "node is not installed (scripts/setup installs it)";
    return false;
  }
  const QString serverDir = QFileInfo(scriptPath()).absolutePath();
  // One package stands for the whole install, so a missing `npm ci` is reported here and not as a
  // crash of the script.
  if (!QFileInfo::exists(serverDir + "/node_modules/socket.io/package.json")) {
    error_ = "tools/dev-server has no node_modules: run scripts/setup (npm ci)";
    return false;
  }

  process_ = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The developer's own settings of the server must not leak into a test.
  for (const QString& key : env.keys()) {
    if (key.startsWith("TAMVI_DEV_")) env.remove(key);
  }
  process_->setProcessEnvironment(env);
  process_->setWorkingDirectory(serverDir);
  QStringList all{scriptPath(), "--rest-port",     "0", "--game-port",
                  "0",          "--presence-port", "0", "--exit-with-stdin"};
  all += args;  // later options win
  process_->start(node, all);
  if (!process_->waitForStarted(5000)) {
    error_ = "cannot start node: " + process_->errorString();
    process_.reset();
    return false;
  }

  QElapsedTimer elapsed;
  elapsed.start();
  // Each pass waits at most 50 ms, so the timeout and an early exit of the server are both noticed
  // soon.
  while (ready_.isEmpty()) {
    if (elapsed.elapsed() > timeoutMs) {
      error_ = "no ready line within " + QString::number(timeoutMs) + " ms";
      break;
    }
    if (!process_->waitForReadyRead(50) && process_->state() == QProcess::NotRunning) {
      error_ = "the server exited: " + QString::fromUtf8(process_->readAllStandardError());
      break;
    }
    pending_ += process_->readAllStandardOutput();
    qsizetype newline;
    // Output arrives in arbitrary pieces: `{"ready":` and then `true}` with its newline make one
    // line, parsed once the newline is there. Lines before the ready line are dropped; those after
    // it stay in `pending_` for the log.
    while (ready_.isEmpty() && (newline = pending_.indexOf('\n')) >= 0) {
      const QByteArray line = pending_.left(newline).trimmed();
      pending_.remove(0, newline + 1);
      const QJsonDocument doc = QJsonDocument::fromJson(line);
      if (doc.isObject() && doc.object().value("ready").toBool()) ready_ = doc.object();
    }
  }
  if (ready_.isEmpty()) {
    // `stop` leaves `error_` alone, so the reason set in the loop survives.
    stop();
    return false;
  }
  // Keep draining the log: a full pipe would stall the server.
  QObject::connect(process_.get(), &QProcess::readyReadStandardOutput, process_.get(),
                   [this] { readOutput(); });
  // Lines that came together with the ready line are already in `pending_` and raise no signal of
  // their own.
  readOutput();
  return true;
}

// An unfinished last line waits in `pending_` until its newline comes.
void DevServerProcess::readOutput() {
  if (!process_) return;
  pending_ += process_->readAllStandardOutput();
  qsizetype newline;
  while ((newline = pending_.indexOf('\n')) >= 0) {
    log_ << QString::fromUtf8(pending_.left(newline));
    pending_.remove(0, newline + 1);
  }
}

// Asks the server to end, waits three seconds, then kills it. `log_` and `ready_` are kept, so the
// log can still be read afterwards; `isRunning` tells whether the addresses still lead to a
// server.
void DevServerProcess::stop() {
  if (!process_) return;
  if (process_->state() != QProcess::NotRunning) {
    // A suspended process does not act on the terminate signal until it is continued, so without
    // this a frozen server would use up the whole wait and be killed.
    thaw();
    process_->closeWriteChannel();
    process_->terminate();
    if (!process_->waitForFinished(3000)) {
      process_->kill();
      process_->waitForFinished(3000);
    }
  }
  process_.reset();
  frozen_ = false;
}

bool DevServerProcess::isRunning() const {
  return process_ && process_->state() == QProcess::Running;
}

QString DevServerProcess::restBase() const {
  return QStringLiteral("%1://127.0.0.1:%2").arg(ready_.value("scheme").toString()).arg(restPort());
}

QString DevServerProcess::gameSocketUrl() const {
  return QStringLiteral("%1://127.0.0.1:%2").arg(ready_.value("scheme").toString()).arg(gamePort());
}

QString DevServerProcess::presenceSocketUrl() const {
  return QStringLiteral("%1://127.0.0.1:%2")
      .arg(ready_.value("scheme").toString())
      .arg(presencePort());
}

QString DevServerProcess::controlUrl(const QString& path) const {
  return restBase() + "/__control/" + path;
}

// Undefined means the server is not running or its status was outside 200 to 299, a timeout's 0
// included. The failed request is logged as a warning with the reply's body.
QJsonValue DevServerProcess::request(const QString& method, const QString& controlPath,
                                     const QJsonObject& body, int timeoutMs) {
  if (!isRunning()) return QJsonValue(QJsonValue::Undefined);
  const QByteArray sent =
      method == "GET" ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact);
  const HttpReply reply = httpRequest(method, controlUrl(controlPath), sent, timeoutMs);
  if (reply.status < 200 || reply.status > 299) {
    qWarning("dev-server control %s %s failed: %s", qPrintable(method), qPrintable(controlPath),
             reply.body.constData());
    return QJsonValue(QJsonValue::Undefined);
  }
  return reply.json;
}

QJsonValue DevServerProcess::get(const QString& controlPath, int timeoutMs) {
  return request("GET", controlPath, {}, timeoutMs);
}

QJsonValue DevServerProcess::post(const QString& controlPath, const QJsonObject& body,
                                  int timeoutMs) {
  return request("POST", controlPath, body, timeoutMs);
}

// An empty argument leaves its filter out: "game" and "bet" ask for
// `received?socket=game&event=bet`, two empty strings for `received`. A failed request also gives
// an empty array.
QJsonArray DevServerProcess::received(const QString& socket, const QString& event) {
  QUrlQuery query;
  if (!socket.isEmpty()) query.addQueryItem("socket", socket);
  if (!event.isEmpty()) query.addQueryItem("event", event);
  const QString suffix = query.isEmpty() ? QString() : "?" + query.toString(QUrl::FullyEncoded);
  return get("received" + suffix).toArray();
}

QStringList DevServerProcess::clients(const QString& socket) {
  QStringList ids;
  for (const auto& id : get(socket + "/clients").toArray()) ids << id.toString();
  return ids;
}

// The suspended process keeps its connections open, so clients see a server that falls silent and
// not one that closes. Does nothing outside Unix.
void DevServerProcess::freeze() {
#ifdef Q_OS_UNIX
  if (isRunning() && !frozen_) {
    ::kill(static_cast<pid_t>(process_->processId()), SIGSTOP);
    frozen_ = true;
  }
#endif
}

void DevServerProcess::thaw() {
#ifdef Q_OS_UNIX
  if (process_ && frozen_) {
    ::kill(static_cast<pid_t>(process_->processId()), SIGCONT);
    frozen_ = false;
  }
#endif
}

QStringList DevServerProcess::log() {
  readOutput();
  return log_;
}

// Searches the whole log since `start`, so a line written before the call counts too. The log is
// checked before the time, so a timeout of 0 still looks once.
bool DevServerProcess::waitForLog(const QString& fragment, int timeoutMs) {
  QElapsedTimer elapsed;
  elapsed.start();
  while (true) {
    for (const auto& line : log()) {
      if (line.contains(fragment)) return true;
    }
    if (elapsed.elapsed() > timeoutMs || !isRunning()) return false;
    // An event loop in place of a sleep, so that the client objects under test keep working while
    // this waits.
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
  }
}

}  // namespace tamvi::test
