#include "features/profile/profile_model.h"

#include "core/utils/json_read.h"

#include <QJsonArray>

namespace tamvi::profile {

std::optional<Data> Data::fromJson(const QJsonObject& json) {
  Data d;
  d.id = json.value("id");
  d.parentId = json.value("parent_id");
  d.roleId = json.value("role_id");
  d.revenue = json.value("revenue");
  d.status = json.value("status");
  d.wallet = json.value("wallet");
  d.deviceId = json.value("device_id");
  JsonRead read(json);
  d.username = read.text("username");
  d.name = read.text("name");
  d.mobile = read.text("mobile");
  d.email = read.text("email");
  d.emailVerifiedAt = read.text("email_verified_at");
  d.createdAt = read.text("created_at");
  d.updatedAt = read.text("updated_at");
  if (!read.ok()) return std::nullopt;
  return d;
}

QJsonObject Data::toJson() const {
  QJsonObject json;
  json.insert("id", orNull(id));
  json.insert("username", orNull(username));
  json.insert("name", orNull(name));
  json.insert("mobile", orNull(mobile));
  json.insert("email", orNull(email));
  json.insert("email_verified_at", orNull(emailVerifiedAt));
  json.insert("parent_id", orNull(parentId));
  json.insert("role_id", orNull(roleId));
  json.insert("revenue", orNull(revenue));
  json.insert("status", orNull(status));
  json.insert("created_at", orNull(createdAt));
  json.insert("updated_at", orNull(updatedAt));
  json.insert("wallet", orNull(wallet));
  json.insert("device_id", orNull(deviceId));
  return json;
}

std::optional<ProfileModel> ProfileModel::fromJson(const QJsonObject& json) {
  ProfileModel model;
  JsonRead read(json);
  model.success = read.boolean("success");
  model.message = read.text("message");
  if (!read.ok()) return std::nullopt;
  const QJsonValue data = json.value("data");
  if (data.isObject()) {
    model.data = Data::fromJson(data.toObject());
    if (!model.data) return std::nullopt;
  } else if (!data.isUndefined() && !data.isNull()) {
    return std::nullopt;
  }
  return model;
}

QJsonObject ProfileModel::toJson() const {
  QJsonObject json;
  json.insert("success", orNull(success));
  json.insert("message", orNull(message));
  if (data) json.insert("data", data->toJson());
  return json;
}

}  // namespace tamvi::profile
