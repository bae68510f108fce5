#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace tamvi::rerura {

// Reads members of one JSON object and keeps the first type fault; a read that faults gives an
// empty value and the caller gives up on the whole record.
class JsonRead {
 public:
  explicit JsonRead(const QJsonObject& object, QString context = {})
      : object_(object), context_(std::move(context)) {}

  // Any JSON value, unchanged; an absent key reads as null.
  QJsonValue any(const char* key) const;
  // A JSON string or null; another kind is a fault.
  std::optional<QString> text(const char* key);
  // An id: a JSON string, or a whole number as its exact digits, or null.
  std::optional<QString> id(const char* key);
  std::optional<bool> boolean(const char* key);
  // A whole JSON number or null.
  std::optional<int> integer(const char* key);
  // A JSON number or null, with its fraction dropped.
  std::optional<int> truncated(const char* key);
  // An array of objects or null.
  std::optional<QJsonArray> objects(const char* key);
  std::optional<QJsonObject> object(const char* key);

  bool has(const char* key) const { return object_.contains(QLatin1String(key)); }
  void fail(const QString& what);
  bool ok() const { return error_.isEmpty(); }
  const QString& error() const { return error_; }

 private:
  QJsonObject object_;
  QString context_;
  QString error_;
};

// The text form of a scalar JSON value (see tamvi::jsonText); none for null, absent, arrays and
// objects.
std::optional<QString> jsonText(const QJsonValue& value);
// The integer that a value's text form parses to; 0 when it does not parse. Round numbers and
// ids may pass 2^31.
qint64 jsonIntOrZero(const QJsonValue& value);

// Gives up on a record: the first fault is kept in `*error` when asked for.
template <typename T>
std::optional<T> readFailed(const JsonRead& read, QString* error) {
  if (error) *error = read.error();
  return std::nullopt;
}

}  // namespace tamvi::rerura
