#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace tamvi {

// The records of `list` as a JSON array, each as its own toJson() writes it.
template <typename T>
QJsonArray jsonArrayOf(const QList<T>& list) {
  QJsonArray out;
  for (const T& entry : list) out.append(entry.toJson());
  return out;
}

// The records of `rows` (objects), each read by T::fromJson(row, error); none as soon as one
// does not read, with its fault in `*error`.
template <typename T>
std::optional<QList<T>> recordsOf(const QJsonArray& rows, QString* error) {
  QList<T> out;
  out.reserve(rows.size());
  for (const QJsonValue& row : rows) {
    std::optional<T> entry = T::fromJson(row.toObject(), error);
    if (!entry) return std::nullopt;
    out.append(std::move(*entry));
  }
  return out;
}

}  // namespace tamvi
