#pragma once

// A scriptable HTTP/1.1 server on a free loopback port, for tests that talk real HTTP.
//
//   HttpTestServer server;                                   // listening at once
//   server.on("POST", "/api/login").reply(200, R"({"success":true,"id":7})");
//   server.on("GET", "/api/slow").reply(200, "{}").delay(150);  // answers 150 ms later
//   server.on("GET", "/api/gone").drop();                    // closes the connection, no reply
//   server.on("GET", "/api/stuck").hold();                   // never answers
//   server.on("GET", "/api/n").respond([](const RecordedRequest& r) {
//     return HttpTestServer::Reply{200, r.body};             // computed per request
//   });
//   client.get(server.url("/api/login"));
//   QTRY_COMPARE(server.requests().size(), 1);
//   server.requests().first().json()["username"]             // what the client sent
//
// Routes match the method and the path (the query is not part of the match); an unscripted
// request is recorded and answered 404 with the body "no route". Scripting a route again
// replaces it. Delays run on real time (the server is not the system under test); keep them to
// a few hundred ms and drive the client's own timing with a ManualClock. Replies carry
// "Content-Length" and keep the connection open, as a real server does. With tls(), the server
// speaks HTTPS with a self-signed certificate made for the run (needs the openssl command).

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace tamvi::test {

struct RecordedRequest {
  QByteArray method;
  QString path;      // decoded, without the query
  QString rawQuery;  // as sent, without "?"
  QUrlQuery query;
  QHash<QByteArray, QByteArray> headers;  // names in lower case
  QByteArray body;

  QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
  // The body as JSON (an object, array or scalar); undefined when it is not JSON.
  QJsonValue json() const;
};

class HttpTestServer final : public QObject {
  Q_OBJECT

 public:
  struct Reply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    QList<std::pair<QByteArray, QByteArray>> headers;
  };

  class Route {
   public:
    Route& reply(int status, const QByteArray& body = {},
                 const QByteArray& contentType = "application/json");
    Route& header(const QByteArray& name, const QByteArray& value);
    Route& respond(std::function<Reply(const RecordedRequest&)> compute);
    Route& delay(int ms);
    Route& drop();
    Route& hold();

   private:
    friend class HttpTestServer;
    Reply reply_;
    std::function<Reply(const RecordedRequest&)> compute_;
    int delayMs_ = 0;
    bool drop_ = false;
    bool hold_ = false;
  };

  explicit HttpTestServer(QObject* parent = nullptr);
  ~HttpTestServer() override;

  // Restarts the server as HTTPS on a new port. Fails the check (returns false) without openssl.
  bool tls();

  quint16 port() const;
  QString baseUrl() const;  // "http://127.0.0.1:<port>", no trailing slash
  QString url(const QString& path) const { return baseUrl() + path; }

  Route& on(const QByteArray& method, const QString& path);

  QList<RecordedRequest> requests() const { return requests_; }
  // Requests with the given path, in order of arrival.
  QList<RecordedRequest> requests(const QString& path) const;
  void clearRequests() { requests_.clear(); }

  // Closes every open connection, as a server that goes away does.
  void dropConnections();

  // Times idle connections out as a Node server does: one on which nothing has arrived for
  // `idleMs` since it opened or since its last reply is done with. The next request sent on it
  // is not taken: it reads "408 Request Timeout" with "Connection: close" and the connection
  // closes, as a request that crosses a timing-out server's 408 does. 0: never.
  void timeOutIdleConnections(int idleMs) { idleTimeoutMs_ = idleMs; }
  // Connections accepted since the start.
  int connectionsAccepted() const { return accepted_; }

  // A loopback port that nothing listens on (a refused connection).
  static quint16 unusedPort();

 signals:
  void requestReceived(const tamvi::test::RecordedRequest& request);

 private:
  struct Connection;
  void accept();
  void readFrom(Connection* connection);
  bool parseOne(Connection* connection);
  void answer(Connection* connection, const RecordedRequest& request);
  void write(Connection* connection, const Reply& reply);
  void listen();
  std::shared_ptr<Connection> connectionRef(Connection* connection);
  void watchIdle(const std::shared_ptr<Connection>& connection);
  void pruneClosed();

  std::unique_ptr<QTcpServer> server_;
  bool tls_ = false;
  QString tlsDir_;
  std::vector<std::unique_ptr<Route>> routes_;
  QList<std::pair<QByteArray, QString>> routeKeys_;
  QList<RecordedRequest> requests_;
  std::vector<std::shared_ptr<Connection>> connections_;
  int idleTimeoutMs_ = 0;
  int accepted_ = 0;
};

}  // namespace tamvi::test
