/*
 * Supplies the factory for the game's live round connection: the address and the clock are read
 * when the provider builds the factory, and a call of the factory makes a new socket that the
 * caller owns.
 */
#pragma once

#include "core/app_config.h"
#include "core/socketio/game_round_socket.h"
#include "core/state/provider.h"
#include "core/utils/clock_provider.h"

#include <QJsonArray>
#include <QString>

#include <functional>
#include <memory>

namespace tamvi::rerura {

using tamvi::GameRoundSocket;
using tamvi::GameRoundSocketFactory;
using tamvi::SioGameRoundSocket;

inline const Provider<GameRoundSocketFactory> reruraZodaruSocketFactoryProvider{
    "reruraZodaruSocketFactory", [](ProviderRef& ref) {
      const QString url = ref.read(appConfigProvider).gameSocketUrl;
      Clock& clock = ref.read(clockProvider);
      // The address is copied into the factory but the clock is held by reference, so the clock
      // must outlive it.
      return std::make_unique<GameRoundSocketFactory>(
          GameRoundSocketFactory{[url, &clock]() -> std::unique_ptr<GameRoundSocket> {
            return std::make_unique<SioGameRoundSocket>(url, clock);
          }});
    }};

}  // namespace tamvi::rerura
