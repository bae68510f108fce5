#pragma once

#include "core/services/session/user_session_notifier.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/storage/local_storage.h"
#include "features/profile/profile_repository_impl.h"
#include "features/profile/profile_state.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

namespace tamvi {

// The one holder of the retailer's account data. Its refresh is where the terminal learns that
// its session is no longer valid; it only records the text, the screens show it.
class ProfileNotifier final : public Notifier<ProfileState> {
 public:
  // Session-error texts; a dialog's title is the text before the first colon, its message the
  // text after the last.
  static constexpr const char* kBlocked = "User Blocked: The user has been blocked by admin.";
  static constexpr const char* kOtherDevice =
      "Session Expired: Someone else has logged in with your username.";
  static constexpr const char* kLoginAgain = "Session Expired: Please login again.";

  ProfileNotifier(ProfileRepository& repository, UserSessionNotifier& session,
                  LocalStorage& storage);

  // Refreshes the session user's profile. `done` gets the record's device id when the account
  // is bound to this terminal, otherwise "" (also when nothing was sent). Never fails.
  void profileApi(std::function<void(const QString&)> done = {});
  // Reloads the game list. Never fails; `done` runs when the request has ended.
  void gameListApi(std::function<void()> done = {});

  // Local balance changes of the games; nothing is sent. The balance never goes below 0.
  void deductBalance(qint64 amount);
  void addBalance(qint64 amount);

  // A stake sent whose outcome is not known yet: off the balance once, from now until it is
  // released. A wallet read asked for or answered while a stake is held may or may not count
  // it, so it leaves the balance as it stands; the read asked for after the release settles it.
  // `placed` false gives the stake back at once (the server said it took nothing).
  int holdStake(qint64 amount);
  void releaseStake(int hold, bool placed);
  bool holdsStake() const { return !holds_.isEmpty(); }

  void setSessionError(const QString& text);
  void clearSessionError();

  // How many refreshes have set the balance from the server's wallet: a game that holds a local
  // credit back can tell whether the wallet it would add to has been read since.
  int walletReads() const { return walletReads_; }

  // The balance as the rules read a value: its text parsed as a number, 0 when it is none.
  static double parseAmount(const QString& text);

 private:
  void requestProfile(const QString& userId, std::function<void(const QString&)> done);

  ProfileRepository& repository_;
  UserSessionNotifier& session_;
  LocalStorage& storage_;
  int walletReads_ = 0;
  QHash<int, qint64> holds_;
  int nextHold_ = 0;
  // Moves on every hold and release: a read that saw it move cannot tell what it counts.
  int holdChanges_ = 0;
};

inline const Provider<ProfileNotifier> profileProvider{"profile", [](ProviderRef& ref) {
                                                         return std::make_unique<ProfileNotifier>(
                                                             ref.read(profileRepositoryProvider),
                                                             ref.read(userSessionProvider),
                                                             ref.read(localStorageProvider));
                                                       }};

}  // namespace tamvi
