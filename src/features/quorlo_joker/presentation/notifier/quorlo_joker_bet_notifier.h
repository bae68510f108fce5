#pragma once

#include "features/card_games/presentation/notifier/card_bet_notifier.h"
#include "features/quorlo_joker/data/repository/quorlo_joker_repository_impl.h"

namespace tamvi::quorlo {

inline const Provider<QuorloJokerRepository> quorloJokerRepositoryProvider{
    "quorloJokerRepository", cards::cardRepositoryAt("/api/zodiridiz/")};

using QuorloJokerBetState = cards::CardBetState;
using QuorloJokerBetNotifier = cards::CardBetNotifier;

// The card-wheel game's tickets read "ZODIR IDIZ", and a refusal that names the session ends it.
inline const cards::CardBetRules kQuorloJokerBetRules{
    .ticketTitle = QStringLiteral("ZODIR IDIZ"),
    .refusalMayEndSession = true,
    .storeKey = QStringLiteral("quorloJoker"),
};

inline const Provider<QuorloJokerBetNotifier> quorloJokerBetProvider{
    "quorloJokerBet", cards::betHolderOn(quorloJokerRepositoryProvider, kQuorloJokerBetRules)};

}  // namespace tamvi::quorlo
