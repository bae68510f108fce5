#pragma once

#include "features/card_games/presentation/widgets/info_widget/card_report_screen.h"
#include "features/quorlo_joker/presentation/widgets/quorlo_joker_dialogs.h"

namespace tamvi::quorlo {

using QuorloJokerReportScreen = cards::ForGame<cards::CardReportScreen, kQuorloJokerDialogs>;

}  // namespace tamvi::quorlo
