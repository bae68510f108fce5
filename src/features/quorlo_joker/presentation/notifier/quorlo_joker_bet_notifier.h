#pragma once

#include "core/network/rest_repository.h"
#include "features/card_games/presentation/notifier/card_bet_notifier.h"
#include "features/quorlo_joker/data/repository/quorlo_joker_repository_impl.h"

namespace tamvi::quorlo {

inline const Provider<QuorloJokerRepository> quorloJokerRepositoryProvider{
    "quorloJokerRepository", restRepository<QuorloJokerRepositoryImpl>};

using QuorloJokerBetState = cards::CardBetState;

// Posts the card-wheel game's bets and checks its winning tickets; a refusal that names the
// session ends it.
class QuorloJokerBetNotifier final : public cards::CardBetNotifier {
 public:
  static constexpr const char* kStoreKey = "quorloJoker";
  static constexpr const char* kGameName = "ZODIR IDIZ";
  QuorloJokerBetNotifier(ProviderContainer& container, QuorloJokerRepository& repository)
      : CardBetNotifier(container, repository,
                        {QString::fromLatin1(kGameName), true, QString::fromLatin1(kStoreKey)}) {}
};

std::unique_ptr<QuorloJokerBetNotifier> makeQuorloJokerBetNotifier(ProviderRef& ref);

inline const Provider<QuorloJokerBetNotifier> quorloJokerBetProvider{"quorloJokerBet",
                                                                     &makeQuorloJokerBetNotifier};

}  // namespace tamvi::quorlo
