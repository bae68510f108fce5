#pragma once

#include "core/socketio/client.h"
#include "core/utils/clock.h"

#include <QJsonArray>
#include <QString>

#include <functional>
#include <memory>

namespace tamvi::cards {

// The game-round socket as a card-game engine uses it; tests put a scripted one in its place.
class CardGameSocket {
 public:
  using Handler = std::function<void(const QJsonArray& args)>;
  virtual ~CardGameSocket() = default;
  virtual void on(const QString& event, Handler handler) = 0;
  virtual void offAll() = 0;
  virtual void connect() = 0;
  virtual void disconnect() = 0;
};

// Our socket.io client, websocket transport only, other options at their defaults.
class SioCardGameSocket final : public CardGameSocket {
 public:
  SioCardGameSocket(const QString& url, Clock& clock) : client_(options(url), clock) {}
  void on(const QString& event, Handler handler) override { client_.on(event, std::move(handler)); }
  void offAll() override { client_.offAll(); }
  void connect() override { client_.connect(); }
  void disconnect() override { client_.disconnect(); }

 private:
  static sio::ClientOptions options(const QString& url) {
    sio::ClientOptions o;
    o.url = url;
    o.autoConnect = false;
    return o;
  }
  sio::Client client_;
};

struct CardGameSocketFactory {
  std::function<std::unique_ptr<CardGameSocket>()> create;
};

}  // namespace tamvi::cards
