#pragma once

#include "core/socketio/client.h"
#include "core/utils/clock.h"

#include <QJsonArray>
#include <QString>

#include <functional>
#include <memory>

namespace tamvi {

// The game-round socket as a game engine uses it; tests put a scripted one in its place.
class GameRoundSocket {
 public:
  using Handler = std::function<void(const QJsonArray& args)>;
  virtual ~GameRoundSocket() = default;
  virtual void on(const QString& event, Handler handler) = 0;
  virtual void offAll() = 0;
  virtual void connect() = 0;
  virtual void disconnect() = 0;
  virtual bool isConnected() const = 0;
};

// Our socket.io client on the websocket transport, connected by the engine when it chooses.
class SioGameRoundSocket final : public GameRoundSocket {
 public:
  SioGameRoundSocket(const QString& url, Clock& clock) : client_(options(url), clock) {}
  void on(const QString& event, Handler handler) override { client_.on(event, std::move(handler)); }
  void offAll() override { client_.offAll(); }
  void connect() override { client_.connect(); }
  void disconnect() override { client_.disconnect(); }
  bool isConnected() const override { return client_.isConnected(); }

 private:
  static sio::ClientOptions options(const QString& url) {
    sio::ClientOptions o;
    o.url = url;
    o.autoConnect = false;
    return o;
  }
  sio::Client client_;
};

struct GameRoundSocketFactory {
  std::function<std::unique_ptr<GameRoundSocket>()> create;
};

}  // namespace tamvi
