/*
 * Keeps one Socket.IO connection over a WebSocket. open() makes a fresh socket, onFrame() handles
 * the Engine.IO layer and passes messages to onPacket(), and that handles the namespace and hands
 * events to listeners through fire(). Transport failures go to onTransportLost() and a slow
 * connect to onConnectTimeout(); both drop the socket, schedule a retry and then tell the
 * listeners. The shared state_ decides which packets and failures count: it is Opening until the
 * server accepts the namespace, not merely until the socket opens. State is changed before fire(),
 * because a listener may call connect() or disconnect(), or delete the client.
 */
#include "core/socketio/client.h"

#include "core/socketio/packet.h"

#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkRequest>
#include <QSslError>
#include <QUrlQuery>
#include <QWebSocket>

#include <exception>
#include <utility>

namespace tamvi::sio {
namespace {

Q_LOGGING_CATEGORY(lcSocketIo, "tamvi.socketio", QtWarningMsg)

// A closing socket whose peer never answers the close is dropped after this long.
constexpr int kCloseGraceMs = 2000;

// Refused in both directions: a server event named `disconnect` cannot reach listeners as if the
// connection had ended.
bool isReserved(const QString& event) {
  static const QStringList names{"connect",       "connect_error", "connect_timeout", "disconnect",
                                 "disconnecting", "newListener",   "removeListener"};
  return names.contains(event);
}

QString frameOf(const Packet& packet) {
  return encodeEnginePacket(EnginePacketType::Message, encodePacket(packet));
}

}  // namespace

// Text that is unset, not a number, below 1 or above 1048576 KB gives the default; 2048 gives
// 2097152 bytes.
qint64 maxFrameBytesFromEnvironment() {
  bool ok = false;
  const qint64 kb = qEnvironmentVariable("TAMVI_MAX_FRAME_KB").toLongLong(&ok);
  return ok && kb > 0 && kb <= 1024 * 1024 ? kb * 1024 : kDefaultMaxFrameBytes;
}

Client::Client(ClientOptions options, Clock& clock, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      clock_(clock),
      backoff_(options_.reconnectionDelayMs, options_.reconnectionDelayMaxMs,
               options_.randomizationFactor, options_.random) {
  const QUrl given(options_.url.trimmed(), QUrl::StrictMode);
  const QString scheme = given.scheme().toLower();
  QString engineScheme;
  if (scheme == "http" || scheme == "ws") engineScheme = "ws";
  if (scheme == "https" || scheme == "wss") engineScheme = "wss";
  // A bad address is only remembered here; open() reports it through the path a failed connection
  // takes.
  if (!given.isValid() || given.host().isEmpty() || engineScheme.isEmpty()) {
    invalidReason_ = QStringLiteral("invalid server address");
  }

  QString path = options_.path.isEmpty() ? QStringLiteral("/socket.io") : options_.path;
  if (!path.startsWith('/')) path.prepend('/');
  if (!path.endsWith('/')) path.append('/');
  QUrlQuery query(given);
  query.addQueryItem("EIO", "4");
  query.addQueryItem("transport", "websocket");
  for (const auto& [key, value] : options_.query) query.addQueryItem(key, value);
  endpoint_.setScheme(engineScheme);
  endpoint_.setHost(given.host());
  endpoint_.setPort(given.port());
  endpoint_.setPath(path);
  endpoint_.setQuery(query);

  nsp_ = given.path();
  while (nsp_.size() > 1 && nsp_.endsWith('/')) nsp_.chop(1);
  if (nsp_.isEmpty()) nsp_ = QStringLiteral("/");

  connectTimer_ = clock_.createTimer([this] { onConnectTimeout(); });
  pingTimer_ = clock_.createTimer([this] { onTransportLost("ping timeout", "ping timeout"); });
  reconnectTimer_ = clock_.createTimer([this] {
    if (state_ == State::WaitingToReconnect) open();
  });

  if (options_.autoConnect) {
    // Connecting waits for the event loop, so the creator can add listeners first. connect(),
    // disconnect() and open() clear the flag, which keeps the queued call from acting after them.
    autoConnectPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (autoConnectPending_) connect();
        },
        Qt::QueuedConnection);
  }
}

// A listener may delete the client from inside fire(), which checks `alive` after each handler and
// returns without touching the object again. When connected, the leave packet is sent and the
// socket closes and deletes itself afterwards.
Client::~Client() {
  *alive_ = false;
  for (auto& list : listeners_) {
    for (auto& listener : list) listener->removed = true;
  }
  if (state_ == State::Connected) {
    Packet leave;
    leave.type = PacketType::Disconnect;
    leave.nsp = nsp_;
    send(frameOf(leave));
  }
  dropTransport(state_ == State::Connected);
}

void Client::on(const QString& event, Handler handler) {
  if (!handler) return;
  auto listener = std::make_shared<Listener>();
  listener->handler = std::move(handler);
  listeners_[event].push_back(std::move(listener));
}

void Client::offAll() {
  for (auto& list : listeners_) {
    // fire() walks a snapshot of the list, so clearing alone would not stop handlers still due in
    // a running event; the mark does.
    for (auto& listener : list) listener->removed = true;
  }
  listeners_.clear();
}

// Nothing is queued: while there is no connection the event is dropped and the answer is false.
bool Client::emitEvent(const QString& event, const QJsonArray& args) {
  if (state_ != State::Connected || isReserved(event)) return false;
  send(frameOf(eventPacket(nsp_, event, args)));
  return true;
}

// While a retry is pending this opens at once and skips the rest of the delay; the count of
// attempts stays as it is.
void Client::connect() {
  autoConnectPending_ = false;
  if (state_ == State::Opening || state_ == State::Connected) return;
  open();
}

void Client::disconnect() {
  autoConnectPending_ = false;
  reconnectTimer_->stop();
  const bool wasConnected = state_ == State::Connected;
  // The leave packet has to go before dropTransport(), which clears socket_. Giving up while
  // opening or waiting fires no event, as listeners were never told of a connection.
  if (wasConnected) {
    Packet leave;
    leave.type = PacketType::Disconnect;
    leave.nsp = nsp_;
    send(frameOf(leave));
  }
  dropTransport(wasConnected);
  state_ = State::Idle;
  if (wasConnected) fire("disconnect", {QStringLiteral("io client disconnect")});
}

void Client::close() { disconnect(); }

void Client::open() {
  autoConnectPending_ = false;
  reconnectTimer_->stop();
  dropTransport(false);
  state_ = State::Opening;
  // Ties the queued report below to this call: if disconnect() and connect() come before it runs,
  // the number differs and the older report is ignored.
  const quint64 attempt = ++attempt_;
  if (!invalidReason_.isEmpty()) {
    // Reported on the next turn, as a network failure would be, never from inside connect().
    QMetaObject::invokeMethod(
        this,
        [this, attempt] {
          if (attempt_ == attempt && state_ == State::Opening) {
            onTransportLost("transport error", invalidReason_);
          }
        },
        Qt::QueuedConnection);
    return;
  }
  qCDebug(lcSocketIo) << "opening" << endpoint_.toString(QUrl::RemoveQuery);

  auto* socket = new QWebSocket;
  socket_ = socket;
  // The same limit holds for single frames and whole messages, so fragments cannot add up past it.
  // A limit below 1 becomes 1.
  const auto limit = static_cast<quint64>(qMax<qint64>(options_.maxFrameBytes, 1));
  socket->setMaxAllowedIncomingFrameSize(limit);
  socket->setMaxAllowedIncomingMessageSize(limit);
  QObject::connect(socket, &QWebSocket::textMessageReceived, this, &Client::onFrame);
  // Qt refuses a frame or message over the limit as its header (or the fragment that passes the
  // limit) arrives, and closes with 1009; the connection cannot go on past it, so it is left at
  // once, without waiting for the rest of the frame or the close handshake.
  QObject::connect(socket, &QWebSocket::aboutToClose, this, [this] {
    if (socket_ == nullptr || socket_->closeCode() != QWebSocketProtocol::CloseCodeTooMuchData) {
      return;
    }
    qCWarning(lcSocketIo).nospace().noquote()
        << "dropped a frame over " << options_.maxFrameBytes << " bytes from "
        << endpoint_.toString(QUrl::RemoveQuery) << " (" << socket_->closeReason()
        << "); connecting again";
    onTransportLost("transport error", QStringLiteral("frame over the size limit"));
  });
  // One failure can raise both an error and a disconnect. The first to arrive drops the socket and
  // its connections to this client, so the second is not counted as another failure.
  QObject::connect(socket, &QWebSocket::disconnected, this, [this] {
    onTransportLost("transport close", socket_ ? socket_->errorString() : QString());
  });
  QObject::connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
                   [this](QAbstractSocket::SocketError) {
                     onTransportLost("transport error",
                                     socket_ ? socket_->errorString() : QString());
                   });
  // Not ignored: the handshake then fails and is reported as a connection error.
  QObject::connect(socket, &QWebSocket::sslErrors, this, [](const QList<QSslError>& errors) {
    for (const auto& error : errors)
      qCDebug(lcSocketIo) << "certificate error:" << error.errorString();
  });
  // Runs until the namespace is accepted, so it also covers a server that opens the socket and
  // then stays silent. Zero or less means no limit.
  if (options_.timeoutMs > 0) connectTimer_->start(options_.timeoutMs);
  socket->open(QNetworkRequest(endpoint_));
}

void Client::onFrame(const QString& frame) {
  const auto packet = decodeEnginePacket(frame);
  if (!packet) return;
  switch (packet->type) {
    case EnginePacketType::Open: {
      // A repeated open packet is ignored; it must not join twice or change the ping deadline.
      if (engineOpen_ || state_ != State::Opening) return;
      const auto handshake = decodeOpenHandshake(packet->data);
      if (!handshake) {
        onTransportLost("transport error", "invalid handshake");
        return;
      }
      engineOpen_ = true;
      // The server sends the pings, so silence is allowed for one interval plus the timeout: 25000
      // and 20000 give 45000 ms. Only a ping restarts the timer; other frames do not.
      pingDeadlineMs_ = handshake->pingIntervalMs + handshake->pingTimeoutMs;
      resetPingTimer();
      Packet join;
      join.type = PacketType::Connect;
      join.nsp = nsp_;
      send(frameOf(join));
      return;
    }
    case EnginePacketType::Ping:
      if (!engineOpen_) return;
      resetPingTimer();
      send(encodeEnginePacket(EnginePacketType::Pong));
      return;
    case EnginePacketType::Close:
      onTransportLost("transport close", "closed by the server");
      return;
    case EnginePacketType::Message:
      if (!engineOpen_) return;
      if (const auto inner = decodePacket(packet->data)) onPacket(*inner);
      return;
    case EnginePacketType::Pong:
    case EnginePacketType::Upgrade:
    case EnginePacketType::Noop:
      return;
  }
}

void Client::onPacket(const Packet& packet) {
  if (packet.nsp != nsp_) return;
  switch (packet.type) {
    case PacketType::Connect:
      if (state_ != State::Opening) return;
      connectTimer_->stop();
      state_ = State::Connected;
      // Reset only once the namespace is joined: a server that takes sockets but never completes
      // the join still meets growing delays.
      backoff_.reset();
      fire("connect", {});
      return;
    case PacketType::ConnectError: {
      if (state_ != State::Opening) return;
      // Listeners get an object where the server sent plain text: `denied` becomes {"message":
      // "denied"}, and missing data becomes {}.
      QJsonValue data = packet.data.value_or(QJsonObject{});
      if (data.isString()) data = QJsonObject{{"message", data.toString()}};
      // A refused namespace is the server's decision: no automatic retry.
      dropTransport(true);
      state_ = State::Idle;
      fire("connect_error", {data});
      return;
    }
    case PacketType::Disconnect:
      if (state_ != State::Connected) return;
      // The server let us go on purpose: no automatic reconnection.
      dropTransport(true);
      state_ = State::Idle;
      fire("disconnect", {QStringLiteral("io server disconnect")});
      return;
    case PacketType::Event: {
      if (state_ != State::Connected) return;
      // The event name is the first element and the rest are its arguments: ["price", 5] fires
      // `price` with [5].
      QJsonArray args = packet.data->toArray();
      const QString event = args.takeAt(0).toString();
      if (isReserved(event)) return;
      fire(event, args);
      return;
    }
    case PacketType::Ack:
    case PacketType::BinaryEvent:
    case PacketType::BinaryAck:
      // No acknowledgements are asked for, and no binary payloads are used.
      return;
  }
}

// Does nothing when idle or already waiting. A failed connect reports `message`, or `reason` when
// that is empty; a lost connection reports `reason` alone.
void Client::onTransportLost(const QString& reason, const QString& message) {
  if (state_ == State::Opening) {
    qCDebug(lcSocketIo) << "connect failed:" << message;
    dropTransport(false);
    scheduleReconnect();
    fire("connect_error", {QJsonObject{{"message", message.isEmpty() ? reason : message}}});
    return;
  }
  if (state_ == State::Connected) {
    qCDebug(lcSocketIo) << "connection lost:" << reason << message;
    dropTransport(false);
    // Scheduled before listeners hear of the loss, so a disconnect() from one of them cancels this
    // retry.
    scheduleReconnect();
    fire("disconnect", {reason});
  }
}

void Client::onConnectTimeout() {
  if (state_ != State::Opening) return;
  dropTransport(false);
  scheduleReconnect();
  fire("connect_timeout", {options_.timeoutMs});
}

void Client::resetPingTimer() { pingTimer_->start(pingDeadlineMs_); }

void Client::send(const QString& frame) {
  if (socket_ != nullptr) socket_->sendTextMessage(frame);
}

void Client::dropTransport(bool graceful) {
  pingTimer_->stop();
  connectTimer_->stop();
  engineOpen_ = false;
  // socket_ is cleared before closing, so nothing can be sent on a socket that is being given up.
  QWebSocket* socket = std::exchange(socket_, nullptr);
  if (socket == nullptr) return;
  // From here on nothing of this socket reaches us, whatever it still has buffered.
  QObject::disconnect(socket, nullptr, this, nullptr);
  if (graceful && socket->state() == QAbstractSocket::ConnectedState) {
    QObject::connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
    socket->close();
    clock_.singleShot(kCloseGraceMs, socket, [socket] {
      socket->abort();
      socket->deleteLater();
    });
  } else {
    socket->abort();
    // Deleted later because this may be running inside one of the socket's own signals.
    socket->deleteLater();
  }
}

// A limit of 3 allows three retries after the first failure, and the fourth failure stops. A
// negative limit never runs out. Stopping resets the count, so a later connect() has all its
// retries again.
bool Client::scheduleReconnect() {
  const bool exhausted =
      options_.reconnectionAttempts >= 0 && backoff_.attempts() >= options_.reconnectionAttempts;
  if (!options_.reconnection || exhausted) {
    backoff_.reset();
    state_ = State::Idle;
    return false;
  }
  state_ = State::WaitingToReconnect;
  reconnectTimer_->start(backoff_.next());
  return true;
}

// Answers false only when a handler deleted the client; members must not be touched after that,
// which is why callers fire last.
bool Client::fire(const QString& event, const QJsonArray& args) {
  const auto alive = alive_;
  const auto found = listeners_.constFind(event);
  if (found == listeners_.cend()) return true;
  const auto snapshot = *found;  // listeners added meanwhile hear the next event
  for (const auto& listener : snapshot) {
    if (listener->removed) continue;
    // A throwing handler is logged and the remaining ones still run; the exception does not pass
    // into Qt's event loop.
    try {
      listener->handler(args);
    } catch (const std::exception& error) {
      qCWarning(lcSocketIo) << "listener of" << event << "failed:" << error.what();
    } catch (...) {
      qCWarning(lcSocketIo) << "listener of" << event << "failed";
    }
    if (!*alive) return false;
  }
  return true;
}

}  // namespace tamvi::sio
