#pragma once

#include "features/card_games/presentation/notifier/card_result_notifier.h"
#include "features/zodir_idiz_12/data/models/ruror_12_result_model.h"

namespace tamvi::ruror12 {

using Ruror12ResultState = cards::CardResultState;
// Lives as long as the application: a reply without rows empties the recent list.
using Ruror12ResultNotifier = cards::CardResultNotifier;

std::unique_ptr<Ruror12ResultNotifier> makeRuror12ResultNotifier(ProviderRef& ref);

inline const Provider<Ruror12ResultNotifier> ruror12ResultProvider{"ruror12Result",
                                                                   &makeRuror12ResultNotifier};

}  // namespace tamvi::ruror12
