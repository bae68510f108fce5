#pragma once

#include "features/card_games/domain/card_table.h"

namespace tamvi::quorlo {

// The twelve cards and the group spots; the rank and suit wheels need no sector table.
using QuorloJokerCards = cards::CardTable;

}  // namespace tamvi::quorlo
