#pragma once

#include "features/card_games/data/card_records.h"

namespace tamvi::ruror12 {

// The card games share this record's layout.
using Ruror12BetEntry = cards::CardBetEntry;
using Ruror12BetRequest = cards::CardBetRequest;

}  // namespace tamvi::ruror12
