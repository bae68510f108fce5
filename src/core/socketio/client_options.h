#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace tamvi::sio {

// Far above the largest tick or presence message (about 100 bytes), far below what would hurt.
inline constexpr qint64 kDefaultMaxFrameBytes = 64 * 1024;
// TAMVI_MAX_FRAME_KB (whole KiB, 1 to 1048576) as bytes, else the default.
qint64 maxFrameBytesFromEnvironment();

struct ClientOptions {
  // http://, https://, ws:// or wss:// with host and port; a path names the namespace ("/" when
  // there is none).
  QString url;
  // Where the server's engine listens; a trailing "/" is added.
  QString path = QStringLiteral("/socket.io");
  // Connect on construction (on the next turn of the event loop, so listeners added right after
  // construction hear the first events).
  bool autoConnect = true;
  bool reconnection = true;
  // Attempts after a loss or a failed connect before giving up; negative for no limit.
  int reconnectionAttempts = -1;
  int reconnectionDelayMs = 1000;
  int reconnectionDelayMaxMs = 5000;
  double randomizationFactor = 0.5;
  // Time a connect attempt may take until the namespace is joined; 0 for none.
  int timeoutMs = 20000;
  // Extra query parameters of the handshake.
  QList<QPair<QString, QString>> query;
  // Values in [0, 1) for the backoff's spread; empty uses the system generator.
  std::function<double()> random;
  // The largest websocket frame, and message, taken from the server. A larger one is refused as
  // its header arrives, before its payload is held: the connection ends there and is opened
  // again with the backoff.
  qint64 maxFrameBytes = maxFrameBytesFromEnvironment();
};

}  // namespace tamvi::sio
