#include "core/services/presence/online_offline_socket_notifier.h"

namespace tamvi {

OnlineOfflineSocketNotifier::OnlineOfflineSocketNotifier(QString serverUrl, Clock& clock)
    : Notifier<bool>(false), serverUrl_(std::move(serverUrl)), clock_(clock) {}

OnlineOfflineSocketNotifier::~OnlineOfflineSocketNotifier() {
  // No publish from a destructor: the watchers may be going too.
  if (socket_) {
    socket_->offAll();
    socket_->disconnect();
  }
}

void OnlineOfflineSocketNotifier::connectSocket(const std::optional<QString>& userId) {
  if (!userId || userId->isEmpty() || *userId == QStringLiteral("0")) return;
  const QString id = *userId;
  if (socket_ && socket_->isConnected()) {
    socket_->emitEvent(kRegisterEvent, {id});
    return;
  }
  if (socket_) {
    socket_->offAll();
    socket_->close();
    socket_.reset();
  }

  sio::ClientOptions options;
  options.url = serverUrl_;
  options.path = kPath;
  options.autoConnect = true;
  options.reconnection = true;
  socket_ = std::make_unique<sio::Client>(options, clock_);
  sio::Client* socket = socket_.get();
  socket->on("connect", [this, socket, id](const QJsonArray&) {
    setState(true);
    // A watcher of the state may have closed or replaced the socket meanwhile.
    if (socket_.get() == socket && socket->isConnected()) socket->emitEvent(kRegisterEvent, {id});
  });
  socket->on("disconnect", [this](const QJsonArray&) { setState(false); });
  socket->on("connect_error", [this](const QJsonArray&) { setState(false); });
}

void OnlineOfflineSocketNotifier::disconnectSocket() {
  if (!socket_) return;
  // Listeners go first, so the socket's own disconnect event never reaches this holder.
  socket_->offAll();
  socket_->disconnect();
  socket_.reset();
  setState(false);
}

}  // namespace tamvi
