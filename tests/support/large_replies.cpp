#include "large_replies.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace tamvi::test {

struct TrickleServer::Connection {
  QPointer<QTcpSocket> socket;
  QByteArray received;
  bool answering = false;
  qsizetype sent = 0;
  bool ended = false;
};

TrickleServer::TrickleServer(QByteArray body, int pieceBytes, bool announceLength)
    : body_(std::move(body)),
      pieceBytes_(pieceBytes),
      announceLength_(announceLength),
      server_(std::make_unique<QTcpServer>()) {
  QObject::connect(server_.get(), &QTcpServer::pendingConnectionAvailable, [this] { accept(); });
  server_->listen(QHostAddress::LocalHost, 0);
}

TrickleServer::~TrickleServer() {
  for (auto& c : connections_) {
    if (!c->socket) continue;
    c->socket->disconnect();
    c->socket->abort();
    delete c->socket;
  }
}

QString TrickleServer::url(const QString& path) const {
  return QStringLiteral("http://127.0.0.1:%1%2").arg(server_->serverPort()).arg(path);
}

void TrickleServer::accept() {
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    socket->setParent(nullptr);
    auto connection = std::make_unique<Connection>();
    Connection* c = connection.get();
    c->socket = socket;
    connections_.push_back(std::move(connection));
    QObject::connect(socket, &QTcpSocket::readyRead, [this, c] {
      c->received += c->socket->readAll();
      // A request without a body (a GET) is whole once its headers are.
      if (c->answering || !c->received.contains("\r\n\r\n")) return;
      c->answering = true;
      ++requests_;
      QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
      head += announceLength_ ? "Content-Length: " + QByteArray::number(body_.size()) + "\r\n\r\n"
                              : QByteArray("Transfer-Encoding: chunked\r\n\r\n");
      c->socket->write(head);
    });
    QObject::connect(socket, &QTcpSocket::bytesWritten, [this, c] { feed(*c); });
  }
}

void TrickleServer::feed(Connection& c) {
  // One piece in the socket's buffer at a time.
  if (!c.socket || c.ended || c.socket->bytesToWrite() > 0) return;
  const qsizetype n = std::min<qsizetype>(body_.size() - c.sent, pieceBytes_);
  if (n <= 0) {
    if (!announceLength_) c.socket->write("0\r\n\r\n");
    c.ended = true;
    return;
  }
  const QByteArray piece = body_.mid(c.sent, n);
  c.sent += n;
  c.socket->write(announceLength_ ? piece : QByteArray::number(n, 16) + "\r\n" + piece + "\r\n");
}

}  // namespace tamvi::test
