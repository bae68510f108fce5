#pragma once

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
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson("[" + raw + "]", &error);
  if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1 ||
      !doc.array().first().isObject()) {
    return std::nullopt;
  }
  return doc.array().first().toObject();
}

}  // namespace tamvi::fuzz
