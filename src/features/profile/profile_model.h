#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace tamvi::profile {

// The profile's user record. Members typed as text must hold text (or be absent or null); the
// others keep whatever JSON value the server sent (undefined when absent).
struct Data {
  QJsonValue id;
  std::optional<QString> username;
  std::optional<QString> name;
  std::optional<QString> mobile;
  std::optional<QString> email;
  std::optional<QString> emailVerifiedAt;
  QJsonValue parentId;
  QJsonValue roleId;
  QJsonValue revenue;
  QJsonValue status;
  std::optional<QString> createdAt;
  std::optional<QString> updatedAt;
  QJsonValue wallet;    // the balance, as a number or as text
  QJsonValue deviceId;  // the device the account is bound to

  bool operator==(const Data&) const = default;

  // None when a member has the wrong type.
  static std::optional<Data> fromJson(const QJsonObject& json, QString* error = nullptr);
  // All fourteen keys, absent values as null.
  QJsonObject toJson() const;
};

// The reply of "/api/profile/<id>".
struct ProfileModel {
  std::optional<bool> success;
  std::optional<QString> message;
  std::optional<Data> data;

  bool operator==(const ProfileModel&) const = default;

  static std::optional<ProfileModel> fromJson(const QJsonObject& json, QString* error = nullptr);
  QJsonObject toJson() const;
};

}  // namespace tamvi::profile
