#pragma once

#include "features/card_games/data/card_records.h"

namespace tamvi::quorlo {

// The card games share this record's layout.
using QJResultData = cards::CardResultData;
using QJResultModel = cards::CardResultModel;

}  // namespace tamvi::quorlo
