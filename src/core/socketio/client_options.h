#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace tamvi::sio {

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
};

}  // namespace tamvi::sio
