#pragma once

#include "core/socketio/game_round_socket.h"

namespace tamvi::cards {

using CardGameSocket = tamvi::GameRoundSocket;
using SioCardGameSocket = tamvi::SioGameRoundSocket;
using CardGameSocketFactory = tamvi::GameRoundSocketFactory;

}  // namespace tamvi::cards
