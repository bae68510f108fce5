#pragma once

#include "features/card_games/data/card_records.h"

namespace tamvi::quorlo {

// The card games share this record's layout.
using Ruror12UnclaimedData = cards::CardUnclaimedData;
using Ruror12UnclaimedModel = cards::CardUnclaimedModel;

}  // namespace tamvi::quorlo
