#pragma once

#include "features/zodir_idiz_12/data/models/ruror_12_report_model.h"

namespace tamvi::quorlo {

// The card games read their report replies alike; this game keeps the names.
using Ruror12ReportData = ruror12::Ruror12ReportData;
using Ruror12ReportModel = ruror12::Ruror12ReportModel;

}  // namespace tamvi::quorlo
