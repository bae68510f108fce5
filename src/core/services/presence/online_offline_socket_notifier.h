#pragma once

#include "core/app_config.h"
#include "core/socketio/client.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/utils/clock_provider.h"

#include <QString>

#include <memory>
#include <optional>

namespace tamvi {

// The presence socket: while a game is open the logged-in user is registered on it, so that the
// server knows who is online. The state is whether the socket is connected.
class OnlineOfflineSocketNotifier final : public Notifier<bool> {
 public:
  static constexpr const char* kPath = "/logout-socket.io";
  static constexpr const char* kRegisterEvent = "brovik_register_user";

  OnlineOfflineSocketNotifier(QString serverUrl, Clock& clock);
  ~OnlineOfflineSocketNotifier() override;

  // Opens the socket for the user and registers the user on every connect; while connected it
  // only registers again. A missing, empty or "0" user id opens nothing.
  void connectSocket(const std::optional<QString>& userId);
  // Closes and forgets the socket; nothing of it reaches this holder afterwards.
  void disconnectSocket();

  bool hasSocket() const { return socket_ != nullptr; }

 private:
  QString serverUrl_;
  Clock& clock_;
  std::unique_ptr<sio::Client> socket_;
};

// Disposal closes the socket first, as disconnectSocket() does.
inline const Provider<OnlineOfflineSocketNotifier> onlineOfflineSocketProvider{
    "onlineOfflineSocket", [](ProviderRef& ref) {
      auto notifier = std::make_unique<OnlineOfflineSocketNotifier>(
          ref.read(appConfigProvider).presenceSocketUrl, ref.read(clockProvider));
      ref.onDispose([raw = notifier.get()] { raw->disconnectSocket(); });
      return notifier;
    }};

}  // namespace tamvi
