#pragma once

#include "core/network/rest_repository.h"
#include "features/card_games/presentation/notifier/card_bet_notifier.h"
#include "features/zodir_idiz_12/data/repository/ruror_12_repository_impl.h"

namespace tamvi::ruror12 {

inline const Provider<Ruror12Repository> ruror12RepositoryProvider{
    "ruror12Repository", restRepository<Ruror12RepositoryImpl>};

using Ruror12BetState = cards::CardBetState;

// Posts the twelve-card game's bets and checks winning tickets.
class Ruror12BetNotifier final : public cards::CardBetNotifier {
 public:
  static constexpr const char* kStoreKey = "ruror12";
  static constexpr const char* kGameName = "QUORLO JOKER";
  Ruror12BetNotifier(ProviderContainer& container, Ruror12Repository& repository)
      : CardBetNotifier(container, repository,
                        {QString::fromLatin1(kGameName), false, QString::fromLatin1(kStoreKey)}) {}
};

std::unique_ptr<Ruror12BetNotifier> makeRuror12BetNotifier(ProviderRef& ref);

inline const Provider<Ruror12BetNotifier> ruror12BetProvider{"ruror12Bet", &makeRuror12BetNotifier};

}  // namespace tamvi::ruror12
