/*
 * Serves one fixed body over loopback HTTP in two ways: paced by this thread's event loop, or
 * pushed from a separate thread with blocking sockets. In the paced server, the end of a request's
 * headers triggers the reply head, and from then on each bytesWritten signal asks feed() for the
 * next piece, so the signals themselves drive the loop. The threaded server opens its listening
 * socket before its thread starts, and its destructor uses an atomic flag to end the loop. Both
 * frame the body with a Content-Length or as chunks.
 */
#include "large_replies.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tamvi::test {

// One accepted client. `sent` counts the body bytes already handed to the socket, without the head
// or chunk framing, and `ended` keeps the closing chunk from being written twice.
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

// The sockets have no parent, so they are deleted here. Their signals are disconnected first
// because abort() could otherwise call handlers that use this object while it is being destroyed.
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
    // The handlers keep this raw pointer. It stays valid when the vector grows, since only the
    // unique_ptr moves, and entries are not removed before the server goes.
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
    // The head's own bytesWritten starts the body.
    QObject::connect(socket, &QTcpSocket::bytesWritten, [this, c] { feed(*c); });
  }
}

void TrickleServer::feed(Connection& c) {
  // One piece in the socket's buffer at a time.
  if (!c.socket || c.ended || c.socket->bytesToWrite() > 0) return;
  // With a 10-byte body and pieces of 4, n is 4, 4, 2 and then 0, which ends the reply.
  const qsizetype n = std::min<qsizetype>(body_.size() - c.sent, pieceBytes_);
  if (n <= 0) {
    if (!announceLength_) c.socket->write("0\r\n\r\n");
    c.ended = true;
    return;
  }
  const QByteArray piece = body_.mid(c.sent, n);
  c.sent += n;
  // Chunk sizes are hexadecimal: a piece of 26 bytes is preceded by "1a".
  c.socket->write(announceLength_ ? piece : QByteArray::number(n, 16) + "\r\n" + piece + "\r\n");
}

FloodServer::FloodServer(QByteArray body, bool announceLength)
    : body_(std::move(body)), announceLength_(announceLength) {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  (void)::bind(listener_, reinterpret_cast<sockaddr*>(&address), size);
  ::listen(listener_, 4);
  ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
  // The address was bound with port 0, so the system chose the port and getsockname() filled it
  // in.
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { serve(); });
}

FloodServer::~FloodServer() {
  stopping_ = true;
  ::shutdown(listener_, SHUT_RDWR);
  // The thread is joined before the listener is closed, so it cannot poll a descriptor that is no
  // longer its own.
  thread_.join();
  ::close(listener_);
}

QString FloodServer::url(const QString& path) const {
  return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path);
}

void FloodServer::serve() {
  const auto sendAll = [](int fd, const char* data, qsizetype size) {
    while (size > 0) {
      // send() may take fewer bytes than offered, hence the loop. MSG_NOSIGNAL turns a client that
      // has hung up into an error return instead of a SIGPIPE that would end the test process.
      const ssize_t n = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
      if (n <= 0) return false;
      data += n;
      size -= n;
    }
    return true;
  };
  while (!stopping_) {
    pollfd waiting{listener_, POLLIN, 0};
    // The 100 ms limit makes an idle server look at `stopping_` regularly.
    if (::poll(&waiting, 1, 100) <= 0) continue;
    const int fd = ::accept(listener_, nullptr, nullptr);
    if (fd < 0) continue;
    QByteArray request;
    char buffer[4096];
    while (!request.contains("\r\n\r\n")) {
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, n);
    }
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n";
    head += announceLength_ ? "Content-Length: " + QByteArray::number(body_.size()) + "\r\n\r\n"
                            : QByteArray("Transfer-Encoding: chunked\r\n\r\n");
    bool open = sendAll(fd, head.constData(), head.size());
    constexpr qsizetype kPiece = 1024 * 1024;
    for (qsizetype at = 0; open && at < body_.size() && !stopping_; at += kPiece) {
      const qsizetype n = std::min(kPiece, body_.size() - at);
      if (!announceLength_) {
        const QByteArray size = QByteArray::number(n, 16) + "\r\n";
        open = sendAll(fd, size.constData(), size.size());
      }
      open = open && sendAll(fd, body_.constData() + at, n);
      if (open && !announceLength_) open = sendAll(fd, "\r\n", 2);
    }
    if (open && !announceLength_) sendAll(fd, "0\r\n\r\n", 5);
    ::close(fd);
  }
}

}  // namespace tamvi::test
