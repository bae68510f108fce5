#pragma once

#include "features/zodir_idiz_12/data/models/ruror_12_unclaimed_model.h"

namespace tamvi::quorlo {

// The card games read their unclaimed replies alike; this game keeps the names.
using Ruror12UnclaimedData = ruror12::Ruror12UnclaimedData;
using Ruror12UnclaimedModel = ruror12::Ruror12UnclaimedModel;

}  // namespace tamvi::quorlo
