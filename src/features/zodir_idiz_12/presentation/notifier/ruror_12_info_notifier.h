#pragma once

#include "features/zodir_idiz_12/data/models/ruror_12_history_model.h"
#include "features/zodir_idiz_12/data/models/ruror_12_report_model.h"
#include "features/zodir_idiz_12/data/models/ruror_12_unclaimed_model.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror_12_bet_notifier.h"

namespace tamvi::ruror12 {

using Ruror12InfoState = cards::CardInfoState;
using Ruror12UnclaimedState = cards::CardUnclaimedState;
using Ruror12InfoNotifier = cards::CardInfoNotifier;
using Ruror12UnclaimedNotifier = cards::CardUnclaimedNotifier;

}  // namespace tamvi::ruror12
