#pragma once

#include "core/network/rest_repository.h"
#include "features/card_games/data/card_game_repository_impl.h"
#include "features/quorlo_joker/domain/repository/quorlo_joker_repository.h"

namespace tamvi::quorlo {

class QuorloJokerRepositoryImpl final : public cards::CardGameRepositoryImpl {
 public:
  static constexpr const char* kPrefix = "/api/zodiridiz/";
  QuorloJokerRepositoryImpl(BaseApiServices& api, QString baseUrl)
      : CardGameRepositoryImpl(api, std::move(baseUrl), QString::fromLatin1(kPrefix)) {}
};

inline const Provider<QuorloJokerRepository> quorloJokerRepositoryProvider{
    "quorloJokerRepository", restRepository<QuorloJokerRepositoryImpl>};

}  // namespace tamvi::quorlo
