#pragma once

#include "features/card_games/data/card_records.h"

namespace tamvi::quorlo {

// The card games share this record's layout.
using QuorloJokerBetEntry = cards::CardBetEntry;
using QuorloJokerBetRequest = cards::CardBetRequest;

}  // namespace tamvi::quorlo
