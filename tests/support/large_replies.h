#pragma once

// Reply bodies that test the REST client's limits, and a watch on the event loop while they
// arrive.

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class QTcpServer;

namespace tamvi::test {

// The JSON object `members` ("\"success\":true,…", without braces) padded with a string member to
// exactly `size` bytes (at least the unpadded object's size).
inline QByteArray paddedJson(const QByteArray& members, qsizetype size) {
  const QByteArray head = "{" + members + (members.isEmpty() ? "" : ",") + "\"pad\":\"";
  const QByteArray tail = "\"}";
  const qsizetype fill = std::max<qsizetype>(0, size - head.size() - tail.size());
  return head + QByteArray(fill, 'x') + tail;
}

// The JSON object `members` with a member "deep" that nests arrays `levels` deep in all.
inline QByteArray nestedJson(const QByteArray& members, int levels) {
  const int arrays = levels - 1;  // the object itself is the first level
  return "{" + members + (members.isEmpty() ? "" : ",") + "\"deep\":" + QByteArray(arrays, '[') +
         QByteArray(arrays, ']') + "}";
}

// A loopback HTTP server that answers every request with `body`, sent `pieceBytes` at a time,
// the next once the connection has taken the last: a large body as it arrives over a network,
// without holding this thread to copy it whole. Without `announceLength` it goes chunked, with
// no Content-Length. Closes its connections when it goes.
class TrickleServer {
 public:
  TrickleServer(QByteArray body, int pieceBytes, bool announceLength = true);
  ~TrickleServer();
  QString url(const QString& path) const;
  int requests() const { return requests_; }

 private:
  struct Connection;
  void accept();
  void feed(Connection& connection);

  QByteArray body_;
  int pieceBytes_;
  bool announceLength_;
  std::unique_ptr<QTcpServer> server_;
  std::vector<std::unique_ptr<Connection>> connections_;
  int requests_ = 0;
};

// A loopback HTTP server on a thread of its own that answers every request with `body` as fast as
// the connection takes it, as a server on a fast network does: nothing in this thread paces it.
// Without `announceLength` it goes chunked. Linux only (POSIX sockets).
class FloodServer {
 public:
  explicit FloodServer(QByteArray body, bool announceLength = true);
  ~FloodServer();
  QString url(const QString& path) const;

 private:
  void serve();
  QByteArray body_;
  bool announceLength_;
  int listener_ = -1;
  quint16 port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

// Measures the longest the event loop goes without running a short timer: how long the screen
// would have been held.
class LoopStallWatch {
 public:
  LoopStallWatch() {
    ticker_.setTimerType(Qt::PreciseTimer);
    ticker_.setInterval(5);
    QObject::connect(&ticker_, &QTimer::timeout,
                     [this] { longest_ = std::max(longest_, since_.restart()); });
    since_.start();
    ticker_.start();
  }
  // Includes the time since the last tick.
  qint64 longestMs() const { return std::max(longest_, since_.elapsed()); }

 private:
  QTimer ticker_;
  QElapsedTimer since_;
  qint64 longest_ = 0;
};

}  // namespace tamvi::test
