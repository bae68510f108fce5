#pragma once

#include "features/card_games/presentation/notifier/card_result_notifier.h"
#include "features/zodir_idiz_12/data/models/ruror_12_result_model.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror_12_bet_notifier.h"

namespace tamvi::ruror12 {

using Ruror12ResultState = cards::CardResultState;
// Lives as long as the application: a reply without rows empties the recent list.
using Ruror12ResultNotifier = cards::CardResultNotifier;

inline const Provider<Ruror12ResultNotifier> ruror12ResultProvider{
    "ruror12Result", cards::resultHolderOn(ruror12RepositoryProvider,
                                           {.emptyReplyEmptiesList = true}, ResultGame::Ruror12)};

}  // namespace tamvi::ruror12
