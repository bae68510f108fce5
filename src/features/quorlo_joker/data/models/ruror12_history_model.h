#pragma once

#include "features/card_games/data/card_records.h"

namespace tamvi::quorlo {

// The card games share this record's layout.
using Ruror12HistoryEntry = cards::CardHistoryEntry;
using Ruror12HistoryModel = cards::CardHistoryModel;

}  // namespace tamvi::quorlo
