#pragma once

#include "features/zodir_idiz_12/data/models/ruror_12_result_model.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror_12_bet_notifier.h"

namespace tamvi::ruror12 {

using Ruror12ResultState = cards::CardResultState;
// Lives as long as the application: a reply without rows empties the recent list.
using Ruror12ResultNotifier = cards::CardResultNotifier;

}  // namespace tamvi::ruror12
