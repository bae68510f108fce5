#pragma once

#include "core/state/provider.h"
#include "features/auth/game_teardown.h"

namespace tamvi {

// The games' stops, disconnects and settling that the account's teardown runs, read from each
// game's holders.
GameHooks gameHooks(ProviderContainer& container);

// Serves the account's teardown with those hooks; before its first read.
void wireGameTeardown(ProviderContainer& container);

}  // namespace tamvi
