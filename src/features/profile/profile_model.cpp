/*
 * Reads and writes the profile reply and the user record inside it. Each of the two has one field
 * list that pairs every JSON key with its member, and fromJson and toJson both run that same list,
 * so a key added there is read and written alike.
 */
#include "features/profile/profile_model.h"

#include "core/utils/json_record.h"

namespace tamvi::profile {

// JsonAs::asSent goes with the raw QJsonValue members; the others are optional text. `auto& d`
// lets one list serve a const record when writing.
constexpr auto kDataFields = [](auto& d, auto& io) {
  io("id", d.id, JsonAs::asSent);
  io("parent_id", d.parentId, JsonAs::asSent);
  io("role_id", d.roleId, JsonAs::asSent);
  io("revenue", d.revenue, JsonAs::asSent);
  io("status", d.status, JsonAs::asSent);
  io("wallet", d.wallet, JsonAs::asSent);
  io("device_id", d.deviceId, JsonAs::asSent);
  io("username", d.username);
  io("name", d.name);
  io("mobile", d.mobile);
  io("email", d.email);
  io("email_verified_at", d.emailVerifiedAt);
  io("created_at", d.createdAt);
  io("updated_at", d.updatedAt);
};

std::optional<Data> Data::fromJson(const QJsonObject& json, QString* error) {
  return readRecord<Data>(JsonRead(json, QStringLiteral("profile")), kDataFields, error);
}

QJsonObject Data::toJson() const { return writeRecord(*this, kDataFields); }

constexpr auto kProfileFields = [](auto& m, auto& io) {
  io("success", m.success);
  io("message", m.message);
  io("data", m.data);
};

std::optional<ProfileModel> ProfileModel::fromJson(const QJsonObject& json, QString* error) {
  return readRecord<ProfileModel>(JsonRead(json), kProfileFields, error);
}

QJsonObject ProfileModel::toJson() const { return writeRecord(*this, kProfileFields); }

}  // namespace tamvi::profile
