#pragma once

#include "features/card_games/data/card_records.h"

namespace tamvi::quorlo {

// The card games share this record's layout.
using Ruror12ReportData = cards::CardReportData;
using Ruror12ReportModel = cards::CardReportModel;

}  // namespace tamvi::quorlo
