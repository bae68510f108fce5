/*
 * Serves canned HTTP replies on a loopback port from the event loop of the thread it lives in,
 * over plain TCP or TLS. Bytes from a socket collect in its connection's buffer, are cut into
 * requests that are recorded and signalled, and then wait in a queue to be matched with a route by
 * method and path. One reply is outstanding per connection at a time, and writing it starts the
 * next, so pipelined requests are answered in order. Timers and socket callbacks hold weak
 * references, so a connection may go away while they are pending.
 */
#include "http_test_server.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <deque>

namespace tamvi::test {

QJsonValue RecordedRequest::json() const {
  // Wrapping in an array lets a scalar body parse too.
  QJsonParseError error{};
  const auto doc = QJsonDocument::fromJson("[" + body + "]", &error);
  // The count rejects what the wrapping would otherwise let through: an empty body becomes `[]`
  // with no element, and `1,2` becomes an array of two.
  if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1) {
    return QJsonValue(QJsonValue::Undefined);
  }
  return doc.array().first();
}

HttpTestServer::Route& HttpTestServer::Route::reply(int status, const QByteArray& body,
                                                    const QByteArray& contentType) {
  // Headers are left alone, so header() may be called before or after this.
  reply_.status = status;
  reply_.body = body;
  reply_.contentType = contentType;
  return *this;
}

HttpTestServer::Route& HttpTestServer::Route::header(const QByteArray& name,
                                                     const QByteArray& value) {
  reply_.headers.append({name, value});
  return *this;
}

HttpTestServer::Route& HttpTestServer::Route::respond(
    std::function<Reply(const RecordedRequest&)> compute) {
  // Once set, this takes the place of the whole fixed reply, including what reply() and header()
  // stored.
  compute_ = std::move(compute);
  return *this;
}

HttpTestServer::Route& HttpTestServer::Route::delay(int ms) {
  delayMs_ = ms;
  return *this;
}

HttpTestServer::Route& HttpTestServer::Route::drop() {
  drop_ = true;
  return *this;
}

HttpTestServer::Route& HttpTestServer::Route::hold() {
  hold_ = true;
  return *this;
}

struct HttpTestServer::Connection {
  // The socket belongs to the server that accepted it and can be deleted with it; the QPointer
  // then turns null.
  QPointer<QTcpSocket> socket;
  QByteArray buffer;
  std::deque<RecordedRequest> parsed;  // complete requests not yet answered, in order
  bool answering = false;              // a reply (perhaps delayed) is outstanding
  bool closed = false;
  bool timedOut = false;  // idled out: what comes next is answered 408 and closed
  quint64 activity = 0;   // counts what arrived and left, for the idle watch
};

HttpTestServer::HttpTestServer(QObject* parent) : QObject(parent) { listen(); }

HttpTestServer::~HttpTestServer() {
  dropConnections();
  if (!tlsDir_.isEmpty()) QDir(tlsDir_).removeRecursively();
}

void HttpTestServer::listen() {
  // The old connections must go before server_ is replaced below, since destroying a server
  // deletes the sockets it owns.
  dropConnections();
  if (tls_) {
    auto ssl = std::make_unique<QSslServer>();
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    QFile certFile(tlsDir_ + "/cert.pem");
    QFile keyFile(tlsDir_ + "/key.pem");
    certFile.open(QIODevice::ReadOnly);
    keyFile.open(QIODevice::ReadOnly);
    config.setLocalCertificate(QSslCertificate(certFile.readAll(), QSsl::Pem));
    config.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem));
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    ssl->setSslConfiguration(config);
    server_ = std::move(ssl);
  } else {
    server_ = std::make_unique<QTcpServer>();
  }
  connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, &HttpTestServer::accept);
  // Port 0 lets the system choose, so each call may end up on a different port.
  server_->listen(QHostAddress::LocalHost, 0);
}

// Makes a one-day self-signed certificate with the openssl program and listens again with it. Call
// it before handing out port() or baseUrl(), as both can change and existing connections are
// dropped. On failure the server goes on listening as before.
bool HttpTestServer::tls() {
  QTemporaryDir dir;
  // listen() reads the files after this object is gone, so the folder must outlive it. The failure
  // path below and the destructor remove it instead.
  dir.setAutoRemove(false);
  if (!dir.isValid()) return false;
  QProcess openssl;
  openssl.start("openssl",
                {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                 "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1", "-keyout",
                 dir.path() + "/key.pem", "-out", dir.path() + "/cert.pem"});
  if (!openssl.waitForFinished(10000) || openssl.exitCode() != 0) {
    QDir(dir.path()).removeRecursively();
    return false;
  }
  tlsDir_ = dir.path();
  tls_ = true;
  listen();
  return server_->isListening();
}

quint16 HttpTestServer::port() const { return server_->serverPort(); }

QString HttpTestServer::baseUrl() const {
  return QStringLiteral("%1://127.0.0.1:%2").arg(tls_ ? "https" : "http").arg(port());
}

HttpTestServer::Route& HttpTestServer::on(const QByteArray& method, const QString& path) {
  // The method is stored in upper case to match the lookup in answer(). routeKeys_ and routes_ run
  // in parallel: an index found in one is used in the other.
  const std::pair<QByteArray, QString> key{method.toUpper(), path};
  const auto at = routeKeys_.indexOf(key);
  auto route = std::make_unique<Route>();
  Route& ref = *route;
  if (at >= 0) {
    // Registering the same key again starts from a blank route and destroys the old one, so a
    // reference kept from the earlier call is no longer valid.
    routes_[at] = std::move(route);
  } else {
    routeKeys_.append(key);
    routes_.push_back(std::move(route));
  }
  return ref;
}

QList<RecordedRequest> HttpTestServer::requests(const QString& path) const {
  QList<RecordedRequest> out;
  for (const auto& r : requests_) {
    if (r.path == path) out.append(r);
  }
  return out;
}

void HttpTestServer::dropConnections() {
  for (auto& c : connections_) {
    c->closed = true;
    if (c->socket) {
      // Disconnected first because abort() can emit disconnected() at once, which would call back
      // into this object during the loop.
      c->socket->disconnect(this);
      c->socket->abort();
      c->socket->deleteLater();
    }
  }
  connections_.clear();
}

quint16 HttpTestServer::unusedPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  return port;
}

// Turns a raw pointer back into shared ownership for callers that need a weak reference; null once
// the connection has left the list.
std::shared_ptr<HttpTestServer::Connection> HttpTestServer::connectionRef(Connection* connection) {
  for (const auto& c : connections_) {
    if (c.get() == connection) return c;
  }
  return {};
}

void HttpTestServer::accept() {
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    auto connection = std::make_shared<Connection>();
    connection->socket = socket;
    connections_.push_back(connection);
    std::weak_ptr<Connection> weak = connection;
    connect(socket, &QTcpSocket::readyRead, this, [this, weak] {
      if (auto c = weak.lock()) readFrom(c.get());
    });
    connect(socket, &QTcpSocket::disconnected, this, [this, weak] {
      if (auto c = weak.lock()) c->closed = true;
      // Not now: the socket may be inside a call of ours.
      QMetaObject::invokeMethod(this, &HttpTestServer::pruneClosed, Qt::QueuedConnection);
    });
    ++accepted_;
    watchIdle(connection);
    // Data may have arrived before readyRead was connected, and no further signal need come for
    // it.
    if (socket->bytesAvailable() > 0) readFrom(connection.get());
  }
}

// Timers are not cancelled; each compares the activity count with the one it saw. A timer set at 0
// does nothing if a request has since raised the count to 1, and the reply then raises it to 2 and
// starts a fresh timer. A half-received request or an outstanding reply also keeps the connection
// from timing out.
void HttpTestServer::watchIdle(const std::shared_ptr<Connection>& connection) {
  if (idleTimeoutMs_ <= 0) return;
  std::weak_ptr<Connection> weak = connection;
  const quint64 seen = connection->activity;
  QTimer::singleShot(idleTimeoutMs_, this, [weak, seen] {
    auto c = weak.lock();
    if (!c || c->closed || !c->socket || c->activity != seen || c->answering ||
        !c->buffer.isEmpty()) {
      return;
    }
    // Only marked here: the socket stays open, so the client finds out when it sends its next
    // request.
    c->timedOut = true;
  });
}

void HttpTestServer::pruneClosed() {
  std::erase_if(connections_, [this](const std::shared_ptr<Connection>& c) {
    if (!c->closed) return false;
    if (c->socket) {
      c->socket->disconnect(this);
      c->socket->deleteLater();
    }
    return true;
  });
}

void HttpTestServer::readFrom(Connection* connection) {
  if (connection->closed || !connection->socket) return;
  ++connection->activity;
  if (connection->timedOut) {
    connection->socket->readAll();
    connection->socket->write("HTTP/1.1 408 Request Timeout\r\nConnection: close\r\n\r\n");
    connection->closed = true;
    connection->socket->disconnectFromHost();
    return;
  }
  connection->buffer += connection->socket->readAll();
  while (parseOne(connection)) {
  }
  // Starts one request at most; write() takes the rest of the queue from there. While a reply is
  // outstanding, new requests are still parsed and recorded but wait.
  if (!connection->answering && !connection->parsed.empty()) {
    RecordedRequest next = connection->parsed.front();
    connection->parsed.pop_front();
    answer(connection, next);
  }
}

// Takes one complete request off the front of the buffer, or returns false and leaves the buffer
// as it was until more bytes come.
bool HttpTestServer::parseOne(Connection* connection) {
  QByteArray& buffer = connection->buffer;
  const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
  if (headerEnd < 0) return false;
  const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
  RecordedRequest request;
  const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
  request.method = start.value(0);
  const QByteArray target = start.value(1);
  const qsizetype q = target.indexOf('?');
  request.path = QUrl::fromPercentEncoding(q < 0 ? target : target.left(q));
  request.rawQuery = q < 0 ? QString() : QString::fromUtf8(target.mid(q + 1));
  request.query = QUrlQuery(request.rawQuery);
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray line = lines[i].trimmed();
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0) continue;
    request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
  }
  const qsizetype length = request.headers.value("content-length", "0").toLongLong();
  // The 4 is the blank line's "\r\n\r\n". With headers ending at 40 and a length of 5, at least 49
  // bytes must be there; bytes beyond that stay for the next request.
  if (buffer.size() < headerEnd + 4 + length) return false;
  request.body = buffer.mid(headerEnd + 4, length);
  buffer.remove(0, headerEnd + 4 + length);
  // Recorded before the signal, so a slot already finds the request in requests().
  requests_.append(request);
  connection->parsed.push_back(request);
  emit requestReceived(request);
  return true;
}

void HttpTestServer::answer(Connection* connection, const RecordedRequest& request) {
  const auto at = routeKeys_.indexOf({request.method.toUpper(), request.path});
  if (at < 0) {
    write(connection, Reply{404, "no route", "text/plain", {}});
    return;
  }
  const Route& route = *routes_[at];
  if (route.hold_) {
    // The flag is not cleared again, so later requests on this connection are recorded but stay
    // queued.
    connection->answering = true;  // nothing more is answered on this connection
    return;
  }
  if (route.drop_) {
    connection->closed = true;
    if (connection->socket) connection->socket->abort();
    return;
  }
  // Computed when the request's turn comes, before any delay, so the delayed reply reflects the
  // state at that moment.
  const Reply reply = route.compute_ ? route.compute_(request) : route.reply_;
  if (route.delayMs_ <= 0) {
    write(connection, reply);
    return;
  }
  connection->answering = true;
  std::weak_ptr<Connection> weak = connectionRef(connection);
  QTimer::singleShot(route.delayMs_, this, [this, weak, reply] {
    auto c = weak.lock();
    if (!c) return;
    // Cleared before write(), which may go on to a queued request with its own delay and set the
    // flag again; clearing it afterwards would undo that.
    c->answering = false;
    write(c.get(), reply);
  });
}

void HttpTestServer::write(Connection* connection, const Reply& reply) {
  if (connection->closed || !connection->socket) return;
  QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " Status\r\n";
  if (!reply.contentType.isEmpty()) out += "Content-Type: " + reply.contentType + "\r\n";
  for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
  out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n";
  out += reply.body;
  connection->socket->write(out);
  ++connection->activity;
  if (auto ref = connectionRef(connection)) watchIdle(ref);
  // write() and answer() call each other until the queue is empty or a route delays, holds or
  // drops. With three immediate requests queued, all three replies go out within the first call.
  if (!connection->parsed.empty()) {
    RecordedRequest next = connection->parsed.front();
    connection->parsed.pop_front();
    answer(connection, next);
  }
}

}  // namespace tamvi::test
