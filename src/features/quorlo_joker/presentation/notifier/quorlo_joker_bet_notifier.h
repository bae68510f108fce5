#pragma once

#include "features/card_games/presentation/notifier/card_game_holders.h"
#include "features/quorlo_joker/data/repository/quorlo_joker_repository_impl.h"

namespace tamvi::quorlo {

using QuorloJokerBetState = cards::CardBetState;
using QuorloJokerBetNotifier = cards::CardBetNotifier;

// The card-wheel game's holders, its repository among them, under "/api/zodiridiz/". Its
// tickets read "ZODIR IDIZ" and a refusal that names the session ends it; its result holder is
// made anew by the game screen when it closes.
inline const cards::CardGameHolders quorloJokerHolders{
    {.name = "quorloJoker",
     .api = "/api/zodiridiz/",
     .bets = {.ticketTitle = QStringLiteral("ZODIR IDIZ"),
              .refusalMayEndSession = true,
              .storeKey = QStringLiteral("quorloJoker")},
     .resultGame = ResultGame::QuorloJoker}};

}  // namespace tamvi::quorlo
