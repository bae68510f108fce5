#pragma once

// The twelve-card game's harness, for tests of one game only.
#include "support/card_game_harness.h"

namespace tamvi::test {

using Ruror12Harness = CardGameHarness<Ruror12Game>;

}  // namespace tamvi::test
