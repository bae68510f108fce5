#pragma once

#include "features/card_games/presentation/notifier/card_info_notifier.h"
#include "features/zodir_idiz_12/data/models/ruror_12_history_model.h"
#include "features/zodir_idiz_12/data/models/ruror_12_report_model.h"
#include "features/zodir_idiz_12/data/models/ruror_12_unclaimed_model.h"

namespace tamvi::ruror12 {

using Ruror12InfoState = cards::CardInfoState;
using Ruror12UnclaimedState = cards::CardUnclaimedState;
using Ruror12InfoNotifier = cards::CardInfoNotifier;
using Ruror12UnclaimedNotifier = cards::CardUnclaimedNotifier;

std::unique_ptr<Ruror12InfoNotifier> makeRuror12InfoNotifier(ProviderRef& ref);
std::unique_ptr<Ruror12UnclaimedNotifier> makeRuror12UnclaimedNotifier(ProviderRef& ref);

inline const Provider<Ruror12InfoNotifier> ruror12InfoProvider{"ruror12Info",
                                                               &makeRuror12InfoNotifier};
inline const Provider<Ruror12UnclaimedNotifier> ruror12UnclaimedProvider{
    "ruror12Unclaimed", &makeRuror12UnclaimedNotifier};

}  // namespace tamvi::ruror12
