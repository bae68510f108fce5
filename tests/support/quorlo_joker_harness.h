#pragma once

// The card-wheel game's harness, for tests of one game only.
#include "support/card_game_harness.h"

namespace tamvi::test {

using QuorloJokerHarness = CardGameHarness<QuorloJokerGame>;

}  // namespace tamvi::test
