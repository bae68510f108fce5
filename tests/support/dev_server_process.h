#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

namespace tamvi::test {

// One HTTP request to a loopback listener, waiting for its reply.
struct HttpReply {
  int status = 0;                          // 0 when no reply came in time
  QJsonValue json{QJsonValue::Undefined};  // the body as JSON: an object or an array
  QByteArray body;
  QJsonObject object() const { return json.toObject(); }
};
HttpReply httpRequest(const QString& method, const QString& url, const QByteArray& body = {},
                      int timeoutMs = 5000);
// The same with a JSON body (none for GET), for the reply's JSON object.
QJsonObject jsonRequest(const QString& method, const QString& url, const QJsonObject& body = {},
                        int timeoutMs = 5000);

// Runs the stand-in server (tools/dev-server) as a child process on free loopback ports for the
// length of a test, and talks to its control endpoint. The process ends with this object, and on
// its own if the test process dies (it watches its stdin).
class DevServerProcess final {
 public:
  DevServerProcess();
  ~DevServerProcess();
  DevServerProcess(const DevServerProcess&) = delete;
  DevServerProcess& operator=(const DevServerProcess&) = delete;

  // Starts the server with every port free-picked unless `args` names one (for example
  // {"--game-port", "4567", "--ping-interval", "100"}), and waits for its ready line.
  // Returns false, with error() telling why, when it does not come up in time.
  bool start(const QStringList& args = {}, int timeoutMs = 15000);
  void stop();
  bool isRunning() const;
  QString error() const { return error_; }

  // The ready line as printed, and the ports it names.
  QJsonObject ready() const { return ready_; }
  int restPort() const { return ready_.value("restPort").toInt(); }
  int gamePort() const { return ready_.value("gamePort").toInt(); }
  int presencePort() const { return ready_.value("presencePort").toInt(); }
  // http:// or https:// addresses of the three listeners, as the terminal's settings take them.
  QString restBase() const;
  QString gameSocketUrl() const;
  QString presenceSocketUrl() const;
  QString controlUrl(const QString& path) const;  // path below "/__control/"

  // Control requests, waiting for the reply; an undefined value when the request failed.
  QJsonValue get(const QString& controlPath, int timeoutMs = 5000);
  QJsonValue post(const QString& controlPath, const QJsonObject& body = {}, int timeoutMs = 5000);
  // What the sockets received: entries {socket, event, args, sid, at}, optionally filtered.
  QJsonArray received(const QString& socket = {}, const QString& event = {});
  // The socket ids connected to "game" or "presence".
  QStringList clients(const QString& socket);

  // Stops and resumes the whole process: its ports stay open but nothing answers.
  void freeze();
  void thaw();

  // The server's log lines so far (stdout after the ready line), and a wait for one.
  QStringList log();
  bool waitForLog(const QString& fragment, int timeoutMs = 5000);

  static QString scriptPath();
  // A loopback port that was free at the time of the call.
  static int freePort();

 private:
  void readOutput();
  QJsonValue request(const QString& method, const QString& controlPath, const QJsonObject& body,
                     int timeoutMs);

  std::unique_ptr<QProcess> process_;
  QJsonObject ready_;
  QStringList log_;
  QByteArray pending_;
  QString error_;
  bool frozen_ = false;
};

}  // namespace tamvi::test
