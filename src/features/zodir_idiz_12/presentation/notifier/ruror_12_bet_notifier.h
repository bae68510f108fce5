#pragma once

#include "features/card_games/presentation/notifier/card_bet_notifier.h"
#include "features/zodir_idiz_12/data/repository/ruror_12_repository_impl.h"

namespace tamvi::ruror12 {

inline const Provider<Ruror12Repository> ruror12RepositoryProvider{
    "ruror12Repository", cards::cardRepositoryAt("/api/ruror12/")};

using Ruror12BetState = cards::CardBetState;
using Ruror12BetNotifier = cards::CardBetNotifier;

// The twelve-card game's tickets read "QUORLO JOKER"; a refusal never ends the session.
inline const cards::CardBetRules kRuror12BetRules{
    .ticketTitle = QStringLiteral("QUORLO JOKER"),
    .refusalMayEndSession = false,
    .storeKey = QStringLiteral("ruror12"),
};

inline const Provider<Ruror12BetNotifier> ruror12BetProvider{
    "ruror12Bet", cards::betHolderOn(ruror12RepositoryProvider, kRuror12BetRules)};

}  // namespace tamvi::ruror12
