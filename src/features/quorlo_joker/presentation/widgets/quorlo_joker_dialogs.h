#pragma once

#include "features/card_games/presentation/widgets/card_game_dialogs.h"

namespace tamvi::quorlo {

// The card-wheel game's look of the shared info dialog, records screens and claim dialog.
extern const cards::CardInfoStyle kQuorloJokerInfoStyle;
// Its result, info, unclaimed and bet holders.
cards::CardRecordsSource quorloJokerRecordsSource(ProviderContainer& container);

inline const cards::CardGameDialogs kQuorloJokerDialogs{kQuorloJokerInfoStyle,
                                                        &quorloJokerRecordsSource};

}  // namespace tamvi::quorlo
