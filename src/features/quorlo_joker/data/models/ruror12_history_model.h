#pragma once

#include "features/zodir_idiz_12/data/models/ruror_12_history_model.h"

namespace tamvi::quorlo {

// The card games read their history replies alike; this game keeps the names.
using Ruror12HistoryEntry = ruror12::Ruror12HistoryEntry;
using Ruror12HistoryModel = ruror12::Ruror12HistoryModel;

}  // namespace tamvi::quorlo
