#pragma once

#include "core/services/session/user_session_notifier.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/storage/local_storage.h"
#include "features/auth/auth_repository.h"
#include "features/auth/auth_state.h"
#include "features/auth/game_teardown.h"
#include "features/profile/profile_notifier.h"

#include <QJsonObject>
#include <QString>

#include <functional>
#include <memory>

namespace tamvi {

// Logs the retailer in and out and sends the password change. The logout is the one logout of
// the system: the auto-logout, the top bar, the exit popup and the session dialogs all call it.
class AuthNotifier final : public Notifier<AuthState> {
 public:
  static constexpr const char* kLoginFailed = "Login failed. Please try again.";
  static constexpr const char* kDeviceName = "Windows PC";

  AuthNotifier(AuthRepository& repository, UserSessionNotifier& session, ProfileNotifier& profile,
               LocalStorage& storage, GameTeardown& games);

  // Reads the device id and stores it with the device name, in one change.
  void initDeviceInfo();

  // Both texts trimmed by the caller. Ignored while a login or a password change runs. On
  // success it stores the session, loads the profile and the game list, then opens the lobby.
  void loginApi(const QString& username, const QString& password);
  // Tells the server (not waiting), silences the games, forgets the session, closes every socket
  // and leaves the login screen alone on the navigator. Nothing stops it half way.
  void logoutApi();
  // Sends the body unchanged; `done` gets the server's reply object, or
  // {"success": false, "message": "An unexpected error occurred"} when there is none.
  void changePasswordApi(const JsonBody& body, std::function<void(const QJsonObject&)> done);

  void setLoading(bool loading);
  void setErrorMessage(const std::optional<QString>& text);

  // The session value a login reply's "id" gives; none when it holds no usable id.
  static std::optional<QString> sessionValueOf(const QJsonValue& id);

 private:
  void loginSucceeded(const QString& userId);
  void loginFailed(const QString& message);

  AuthRepository& repository_;
  UserSessionNotifier& session_;
  ProfileNotifier& profile_;
  LocalStorage& storage_;
  GameTeardown& games_;
};

inline const Provider<AuthNotifier> authProvider{
    "auth", [](ProviderRef& ref) {
      return std::make_unique<AuthNotifier>(
          ref.read(authRepositoryProvider), ref.read(userSessionProvider),
          ref.read(profileProvider), ref.read(localStorageProvider),
          ref.read(gameTeardownProvider));
    }};

}  // namespace tamvi
