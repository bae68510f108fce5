#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

namespace tamvi {

// The records of `list` as a JSON array, each as its own toJson() writes it.
template <typename T>
QJsonArray jsonArrayOf(const QList<T>& list) {
  QJsonArray out;
  for (const T& entry : list) out.append(entry.toJson());
  return out;
}

}  // namespace tamvi
