#pragma once

#include "core/socketio/game_round_socket.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <vector>

namespace tamvi::test {

// A game-round socket driven by the test: it fires the events the test asks for. The engine owns
// it and may drop it on any tick (one off its route does): a test holds it in a QPointer, which
// the drop clears.
class ScriptedGameSocket final : public QObject, public GameRoundSocket {
 public:
  ~ScriptedGameSocket() override {
    if (dropped) dropped(*this);
  }
  void on(const QString& event, Handler handler) override { handlers[event].push_back(handler); }
  void offAll() override { handlers.clear(); }
  void connect() override { ++connects; }
  void disconnect() override {
    ++disconnects;
    connected = false;
  }
  bool isConnected() const override { return connected; }

  void fire(const QString& event, const QJsonArray& args = {}) {
    const auto list = handlers.value(event);
    for (const auto& handler : list) handler(args);
  }

  QHash<QString, std::vector<Handler>> handlers;
  bool connected = false;
  int connects = 0;
  int disconnects = 0;
  // Called when the owner destroys the socket, so a test can stop pointing at it.
  std::function<void(const ScriptedGameSocket&)> dropped;
};

}  // namespace tamvi::test
