#pragma once

#include "features/card_games/presentation/notifier/card_game_holders.h"
#include "features/zodir_idiz_12/data/repository/ruror_12_repository_impl.h"

namespace tamvi::ruror12 {

using Ruror12BetState = cards::CardBetState;
using Ruror12BetNotifier = cards::CardBetNotifier;

// The twelve-card game's holders, its repository among them, under "/api/ruror12/". Its tickets
// read "QUORLO JOKER" and a refusal never ends the session; its result holder lives as long as
// the application.
inline const cards::CardGameHolders ruror12Holders{
    {.name = "ruror12",
     .api = "/api/ruror12/",
     .bets = {.ticketTitle = QStringLiteral("QUORLO JOKER"),
              .refusalMayEndSession = false,
              .storeKey = QStringLiteral("ruror12")},
     .resultGame = ResultGame::Ruror12}};

}  // namespace tamvi::ruror12
