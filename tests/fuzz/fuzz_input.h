#pragma once

#include "core/network/reply_body.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace tamvi::fuzz {

inline QByteArray bytes(const uint8_t* data, size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A reply body read as the REST client reads it: the object it holds, none for anything else.
inline std::optional<QJsonObject> replyObject(const QByteArray& raw) {
  const QJsonValue body = decodeReplyBody(raw);
  if (!body.isObject()) return std::nullopt;
  return body.toObject();
}

}  // namespace tamvi::fuzz
