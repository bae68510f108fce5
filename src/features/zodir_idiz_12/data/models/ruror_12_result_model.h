#pragma once

#include "features/card_games/data/card_records.h"

namespace tamvi::ruror12 {

// The card games share this record's layout.
using Ruror12ResultData = cards::CardResultData;
using Ruror12ResultModel = cards::CardResultModel;

}  // namespace tamvi::ruror12
