#pragma once

#include "core/socketio/backoff.h"
#include "core/socketio/client_options.h"
#include "core/utils/clock.h"

#include <QAbstractSocket>
#include <QHash>
#include <QJsonArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

class QWebSocket;

namespace tamvi::sio {

struct Packet;

// A socket.io 4 client on one namespace, over the websocket transport only.
//
// Events heard with on(): "connect"; "disconnect" with the reason ("io client disconnect",
// "io server disconnect", "transport close", "transport error", "ping timeout");
// "connect_error" with an object {"message": ...} (the server's own object for a refused
// namespace); "connect_timeout" with the time-out in ms; and every event the server sends, with its
// arguments. After a loss or a failed attempt it reconnects with backoff (unless the server itself
// disconnected the client or refused the namespace, as socket.io clients do). A frame or message
// larger than the options' `maxFrameBytes` is never delivered: it ends the connection ("transport
// error") as its header arrives, and the backoff opens it again. A TLS certificate
// that does not verify fails the connection; it is never ignored.
//
// Listeners run on the event loop. A listener may call anything here, and may destroy the
// client; a listener removed by offAll(), and every listener of a destroyed client, never runs
// again, even for frames that had already arrived.
class Client final : public QObject {
  Q_OBJECT

 public:
  using Handler = std::function<void(const QJsonArray& args)>;

  Client(ClientOptions options, Clock& clock, QObject* parent = nullptr);
  ~Client() override;

  void on(const QString& event, Handler handler);
  void offAll();

  // Sends an event without acknowledgement. Returns false, and sends nothing, while not connected
  // or for the reserved event names: nothing is kept to be sent later.
  bool emitEvent(const QString& event, const QJsonArray& args = {});

  // Opens the connection unless it is open or opening; a pending reconnection starts at once.
  void connect();
  // Leaves the namespace and closes the connection; no reconnection follows until connect().
  void disconnect();
  // The same as disconnect().
  void close();

  bool isConnected() const { return state_ == State::Connected; }
  // The handshake address, for diagnostics and tests.
  QUrl endpoint() const { return endpoint_; }
  QString nsp() const { return nsp_; }

 private:
  enum class State { Idle, Opening, Connected, WaitingToReconnect };
  struct Listener {
    Handler handler;
    bool removed = false;
  };

  void open();
  void onFrame(const QString& frame);
  void onPacket(const Packet& packet);
  void onTransportLost(const QString& reason, const QString& message);
  void onConnectTimeout();
  void resetPingTimer();
  void send(const QString& frame);
  // Ends the current transport. A graceful end lets the close handshake finish in the background.
  void dropTransport(bool graceful);
  // Starts the wait before the next attempt when allowed; returns whether one is pending.
  bool scheduleReconnect();
  // Runs the listeners of `event`; returns false when a listener destroyed this client, after
  // which the caller must not touch it.
  bool fire(const QString& event, const QJsonArray& args);

  ClientOptions options_;
  Clock& clock_;
  QUrl endpoint_;
  QString nsp_;
  QString invalidReason_;
  State state_ = State::Idle;
  bool autoConnectPending_ = false;
  bool engineOpen_ = false;
  quint64 attempt_ = 0;
  int pingDeadlineMs_ = 45000;
  QWebSocket* socket_ = nullptr;
  std::unique_ptr<Timer> connectTimer_;
  std::unique_ptr<Timer> pingTimer_;
  std::unique_ptr<Timer> reconnectTimer_;
  Backoff backoff_;
  QHash<QString, std::vector<std::shared_ptr<Listener>>> listeners_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tamvi::sio
