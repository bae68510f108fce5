#pragma once

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QString>

#include <functional>
#include <optional>

namespace tamvi {

// The logged-in user's id (the session value), in memory only: every start is logged out.
class UserSessionNotifier final : public Notifier<std::optional<QString>> {
 public:
  using Value = std::optional<QString>;

  UserSessionNotifier() : Notifier<Value>(std::nullopt) {}

  // The current session value; none when nobody is logged in.
  const Value& sessionValue() const { return state(); }

  // The session is never loading (it lives in memory), so `done` runs at once with the current
  // value; kept for callers that wait for the session before they act.
  void whenLoaded(const std::function<void(const Value&)>& done) const { done(state()); }

  void saveToken(const QString& id) { setState(id); }
  void logout() { setState(std::nullopt); }
};

inline const Provider<UserSessionNotifier> userSessionProvider{
    "userSession", [](ProviderRef&) { return std::make_unique<UserSessionNotifier>(); }};

}  // namespace tamvi
