/*
 * Carries the login from request to lobby, takes the session down again at logout, and passes on
 * password changes. A login runs as a chain of callbacks: the server's reply, the stored session,
 * the profile, the game list, then the navigator. The loading flag stays up along that whole chain
 * and turns away a second login. Logout does not wait for the server and goes through its steps in
 * one call.
 */
#include "features/auth/auth_notifier.h"

#include "core/routing/navigator.h"
#include "core/utils/json_text.h"
#include "features/profile/profile_model.h"

#include <QMetaObject>

namespace tamvi {
namespace {

// Drops whatever the step throws, so that the logout steps after it still run.
void guarded(const std::function<void()>& step) {
  try {
    step();
  } catch (...) {
  }
}

}  // namespace

AuthNotifier::AuthNotifier(AuthRepository& repository, UserSessionNotifier& session,
                           ProfileNotifier& profile, LocalStorage& storage, GameTeardown& games)
    : repository_(repository),
      session_(session),
      profile_(profile),
      storage_(storage),
      games_(games) {
  // Read after the holder is made, not inside its making.
  QMetaObject::invokeMethod(
      this, [this] { initDeviceInfo(); }, Qt::QueuedConnection);
}

void AuthNotifier::initDeviceInfo() {
  const QString id = storage_.getDeviceId();
  setState(state().copyWith({.deviceId = id, .deviceName = QString::fromLatin1(kDeviceName)}));
}

// copyWith clears an error text it is not given, so either value of the flag also removes the
// error shown before.
void AuthNotifier::setLoading(bool loading) { setState(state().copyWith({.loading = loading})); }

void AuthNotifier::setErrorMessage(const std::optional<QString>& text) {
  setState(state().copyWith({.errorMessage = text}));
}

// Numbers and strings are accepted; a boolean, null, array or object gives none. Blank text and
// the word "null" give none too, so neither can become a session.
std::optional<QString> AuthNotifier::sessionValueOf(const QJsonValue& id) {
  if (!id.isString() && !id.isDouble()) return std::nullopt;
  const QString text = jsonTextOrNull(id).trimmed();
  if (text.isEmpty() || text == QLatin1String("null")) return std::nullopt;
  return text;
}

void AuthNotifier::loginApi(const QString& username, const QString& password) {
  if (state().loading) return;
  setLoading(true);
  JsonBody body;
  body.insert("username", username);
  body.insert("password", password);
  // The device fields are filled by a queued call. A login sent before it has run carries a JSON
  // null as the id and "Unknown" as the name.
  body.insert("device_id",
              state().deviceId ? QJsonValue(*state().deviceId) : QJsonValue(QJsonValue::Null));
  body.insert("device_name", state().deviceName.value_or(QStringLiteral("Unknown")));
  repository_.loginApi(body, this, [this](const ApiResult& result) {
    if (!result.ok() || !result.body.isObject())
      return loginFailed(QString::fromLatin1(kLoginFailed));
    const QJsonObject reply = result.body.toObject();
    // Only the JSON value true counts as success; the number 1 or the text "true" is a failed
    // login.
    if (reply.value("success") != QJsonValue(true)) {
      return loginFailed(jsonTextOrNull(reply.value("message")));
    }
    // A success without an id would log in as nobody; it is a failed login.
    const std::optional<QString> userId = sessionValueOf(reply.value("id"));
    if (!userId) return loginFailed(QString::fromLatin1(kLoginFailed));
    loginSucceeded(*userId);
  });
}

void AuthNotifier::loginSucceeded(const QString& userId) {
  session_.saveToken(userId);
  // The callback's text is not looked at, so a profile that reports an error still leads on to the
  // game list and the lobby.
  profile_.profileApi([this](const QString&) {
    // The game list's own state changes would clear a session error of the profile (a blocked
    // user, another device); it is set again so that the lobby shows it.
    const std::optional<QString> raised = profile_.state().sessionError;
    profile_.gameListApi([this, raised] {
      // An error that the game list itself raised is newer and is kept.
      if (raised && !profile_.state().sessionError) profile_.setSessionError(*raised);
      setLoading(false);
      if (Navigator* navigator = rootNavigator()) navigator->pushReplacementNamed("/dashboard");
      games_.settleUnsettledBets();
    });
  });
}

void AuthNotifier::loginFailed(const QString& message) {
  // Both fields go in one change, because a later setLoading(false) would wipe the message.
  setState(state().copyWith({.loading = false, .errorMessage = message}));
}

void AuthNotifier::logoutApi() {
  // `held` refers to the session's own value, so the request is built before session_.logout().
  // With no id held, no request is sent.
  const auto& held = session_.sessionValue();
  if (held && !held->isEmpty()) {
    JsonBody body;
    body.insert("user_id", *held);
    body.insert("status", "0");
    guarded([&] { repository_.logoutApi(body, this, [](const ApiResult&) {}); });
  }
  // Each call to the games has its own guard, so a failure in one does not skip the others.
  guarded([this] { games_.stopSounds(); });
  session_.logout();
  guarded([this] { games_.disconnectReruraZodaru(); });
  guarded([this] { games_.disconnectQuorloJoker(); });
  guarded([this] { games_.disconnectRuror12(); });
  guarded([this] { games_.disconnectPresence(); });
  if (Navigator* navigator = rootNavigator()) {
    // The test accepts no route as a place to stop, so every earlier one is removed.
    navigator->pushNamedAndRemoveUntil("/login", [](const QString&) { return false; });
  }
}

void AuthNotifier::changePasswordApi(const JsonBody& body,
                                     std::function<void(const QJsonObject&)> done) {
  setLoading(true);
  repository_.changePasswordApi(body, this, [this, done](const ApiResult& result) {
    // Lowered before `done` runs, so that `done` may start a login, which would be ignored while
    // the flag is up.
    setLoading(false);
    QJsonObject reply;
    if (result.ok() && result.body.isObject()) {
      reply = result.body.toObject();
    } else {
      reply.insert("success", false);
      reply.insert("message", "An unexpected error occurred");
    }
    if (done) done(reply);
  });
}

}  // namespace tamvi
