#pragma once

#include "core/network/rest_repository.h"
#include "features/card_games/data/card_game_repository_impl.h"
#include "features/zodir_idiz_12/domain/repository/ruror_12_repository.h"

namespace tamvi::ruror12 {

class Ruror12RepositoryImpl final : public cards::CardGameRepositoryImpl {
 public:
  static constexpr const char* kPrefix = "/api/ruror12/";
  Ruror12RepositoryImpl(BaseApiServices& api, QString baseUrl)
      : CardGameRepositoryImpl(api, std::move(baseUrl), QString::fromLatin1(kPrefix)) {}
};

inline const Provider<Ruror12Repository> ruror12RepositoryProvider{
    "ruror12Repository", restRepository<Ruror12RepositoryImpl>};

}  // namespace tamvi::ruror12
