#pragma once

#include "features/card_games/data/card_game_repository_impl.h"
#include "features/quorlo_joker/domain/repository/quorlo_joker_repository.h"

namespace tamvi::quorlo {

class QuorloJokerRepositoryImpl final : public cards::CardGameRepositoryImpl {
 public:
  static constexpr const char* kPrefix = "/api/zodiridiz/";
  QuorloJokerRepositoryImpl(BaseApiServices& api, QString baseUrl)
      : CardGameRepositoryImpl(api, std::move(baseUrl), QString::fromLatin1(kPrefix)) {}
};

}  // namespace tamvi::quorlo
