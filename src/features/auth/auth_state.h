#pragma once

#include <QString>

#include <optional>

namespace tamvi {

// The login's busy flag and error text, and the device fields the login request carries.
struct AuthState {
  bool loading = false;
  std::optional<QString> errorMessage;
  std::optional<QString> deviceId;
  std::optional<QString> deviceName;

  // An absent member keeps the old value, except `errorMessage`, which is cleared unless given.
  struct Change {
    std::optional<bool> loading = std::nullopt;
    std::optional<QString> errorMessage = std::nullopt;
    std::optional<QString> deviceId = std::nullopt;
    std::optional<QString> deviceName = std::nullopt;
  };

  AuthState copyWith(const Change& change) const {
    AuthState next = *this;
    if (change.loading) next.loading = *change.loading;
    next.errorMessage = change.errorMessage;
    if (change.deviceId) next.deviceId = change.deviceId;
    if (change.deviceName) next.deviceName = change.deviceName;
    return next;
  }

  bool operator==(const AuthState&) const = default;
};

}  // namespace tamvi
