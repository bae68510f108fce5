#pragma once

#include "core/network/rest_repository.h"
#include "features/profile/profile_repository.h"

#include <memory>

namespace tamvi {

class ProfileRepositoryImpl final : public ProfileRepository {
 public:
  ProfileRepositoryImpl(BaseApiServices& api, QString apiBase);

  // GET <base>/api/profile/<id>; the id is percent-encoded as one path segment, so no id can
  // reach another path or add a query.
  void profileApi(const QString& userId, QObject* context, ProfileDone done) override;
  // GET <base>/api/main-games-list.
  void gameListApi(QObject* context, GameListDone done) override;

  static QString profileUrl(const QString& apiBase, const QString& userId);

 private:
  BaseApiServices& api_;
  QString apiBase_;
};

inline const Provider<ProfileRepository> profileRepositoryProvider{
    "profileRepository", restRepository<ProfileRepositoryImpl>};

}  // namespace tamvi
