#pragma once

#include "features/profile/game_list_model.h"
#include "features/profile/profile_model.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace tamvi {

// What one account request gave: the record, or the error's text (the REST client's exception
// as "<prefix>: <message>", or a note that the reply could not be read).
template <typename T>
struct Fetched {
  std::optional<T> value;
  QString error;
  bool ok() const { return value.has_value(); }
};

// The profile and game-list requests. `done` runs once, unless `context` is destroyed first.
class ProfileRepository {
 public:
  using ProfileDone = std::function<void(const Fetched<profile::ProfileModel>&)>;
  using GameListDone = std::function<void(const Fetched<profile::GameListModel>&)>;
  virtual ~ProfileRepository() = default;
  virtual void profileApi(const QString& userId, QObject* context, ProfileDone done) = 0;
  virtual void gameListApi(QObject* context, GameListDone done) = 0;
};

}  // namespace tamvi
