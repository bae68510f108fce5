#pragma once

#include "features/profile/game_list_model.h"
#include "features/profile/profile_model.h"

#include <QList>
#include <QString>

#include <optional>

namespace tamvi {

// The logged-in retailer's account data: the point balance, the user name, the last profile
// record, the game list, two loading flags and the pending session error.
struct ProfileState {
  double balance = 0;
  QString userName;
  std::optional<profile::ProfileModel> profileData;
  bool isGameListLoading = false;
  bool isProfileLoading = false;
  QList<profile::Datum> gameListData;
  std::optional<QString> sessionError;

  // An absent member keeps the old value, except `sessionError`, which is cleared unless given:
  // every change that does not name a session error drops the pending one.
  struct Change {
    std::optional<double> balance = std::nullopt;
    std::optional<QString> userName = std::nullopt;
    std::optional<profile::ProfileModel> profileData = std::nullopt;
    std::optional<bool> isGameListLoading = std::nullopt;
    std::optional<bool> isProfileLoading = std::nullopt;
    std::optional<QList<profile::Datum>> gameListData = std::nullopt;
    std::optional<QString> sessionError = std::nullopt;
  };

  ProfileState copyWith(const Change& change) const {
    ProfileState next = *this;
    if (change.balance) next.balance = *change.balance;
    if (change.userName) next.userName = *change.userName;
    if (change.profileData) next.profileData = change.profileData;
    if (change.isGameListLoading) next.isGameListLoading = *change.isGameListLoading;
    if (change.isProfileLoading) next.isProfileLoading = *change.isProfileLoading;
    if (change.gameListData) next.gameListData = *change.gameListData;
    next.sessionError = change.sessionError;
    return next;
  }

  bool operator==(const ProfileState&) const = default;
};

}  // namespace tamvi
