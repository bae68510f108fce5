#include "features/profile/profile_model.h"

#include "core/utils/json_text.h"

#include <QJsonArray>

#include <cmath>

namespace tamvi::profile {

namespace json {

bool readText(const QJsonObject& json, const char* key, std::optional<QString>& out) {
  const QJsonValue value = json.value(QLatin1String(key));
  out.reset();
  if (value.isUndefined() || value.isNull()) return true;
  if (!value.isString()) return false;
  out = value.toString();
  return true;
}

bool readFlag(const QJsonObject& json, const char* key, std::optional<bool>& out) {
  const QJsonValue value = json.value(QLatin1String(key));
  out.reset();
  if (value.isUndefined() || value.isNull()) return true;
  if (!value.isBool()) return false;
  out = value.toBool();
  return true;
}

bool readWhole(const QJsonObject& json, const char* key, std::optional<qint64>& out) {
  const QJsonValue value = json.value(QLatin1String(key));
  out.reset();
  if (value.isUndefined() || value.isNull()) return true;
  if (!value.isDouble()) return false;
  const double number = value.toDouble();
  // JSON keeps integers as doubles; a fraction or a number beyond 2^53 is no whole number.
  if (std::floor(number) != number || std::fabs(number) > 9007199254740992.0) return false;
  out = static_cast<qint64>(number);
  return true;
}

}  // namespace json

namespace {

QJsonValue orNull(const std::optional<QString>& text) {
  return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

QJsonValue orNull(const QJsonValue& value) {
  return value.isUndefined() ? QJsonValue(QJsonValue::Null) : value;
}

}  // namespace

QString jsonText(const QJsonValue& value) {
  return tamvi::jsonText(value).value_or(QStringLiteral("null"));
}

std::optional<Data> Data::fromJson(const QJsonObject& json) {
  Data d;
  d.id = json.value("id");
  d.parentId = json.value("parent_id");
  d.roleId = json.value("role_id");
  d.revenue = json.value("revenue");
  d.status = json.value("status");
  d.wallet = json.value("wallet");
  d.deviceId = json.value("device_id");
  const bool ok =
      json::readText(json, "username", d.username) && json::readText(json, "name", d.name) &&
      json::readText(json, "mobile", d.mobile) && json::readText(json, "email", d.email) &&
      json::readText(json, "email_verified_at", d.emailVerifiedAt) &&
      json::readText(json, "created_at", d.createdAt) &&
      json::readText(json, "updated_at", d.updatedAt);
  if (!ok) return std::nullopt;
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
  if (!json::readFlag(json, "success", model.success)) return std::nullopt;
  if (!json::readText(json, "message", model.message)) return std::nullopt;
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
  json.insert("success", success ? QJsonValue(*success) : QJsonValue(QJsonValue::Null));
  json.insert("message", orNull(message));
  if (data) json.insert("data", data->toJson());
  return json;
}

}  // namespace tamvi::profile
