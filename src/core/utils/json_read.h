#pragma once

#include "core/utils/json_number_text.h"
#include "core/utils/json_text.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace tamvi {

// The strict reader of server records: a present value of the wrong JSON type is a fault, and
// the first fault is kept so the caller can give up on the whole record; a missing or null key
// reads as none (the plain readers) or as the fallback given (the `…Or` readers).
class JsonRead {
 public:
  // `context` prefixes the fault ("bet history row: …").
  explicit JsonRead(const QJsonObject& object, QString context = {})
      : object_(object), context_(std::move(context)) {}
  // `twin` is the same object with its numbers as their written text (jsonNumberTextTwin), so
  // values kept as sent keep that text.
  JsonRead(const QJsonObject& object, const QJsonObject& twin) : object_(object), twin_(twin) {}

  // Any JSON value, unchanged; an absent key reads as null.
  QJsonValue any(const char* key) const;
  // The value as the object holds it: undefined when absent.
  QJsonValue raw(const char* key) const { return object_.value(QLatin1String(key)); }
  // Neither missing nor null.
  bool present(const char* key) const;
  bool has(const char* key) const { return object_.contains(QLatin1String(key)); }

  // A JSON string.
  std::optional<QString> text(const char* key);
  QString textOr(const char* key, const QString& fallback = {}) {
    return text(key).value_or(fallback);
  }
  std::optional<bool> boolean(const char* key);
  bool booleanOr(const char* key, bool fallback = false) { return boolean(key).value_or(fallback); }
  // An id: a JSON string, or a whole number as its exact digits.
  std::optional<QString> id(const char* key);
  // A whole JSON number within int.
  std::optional<int> integer(const char* key);
  // A JSON number within int, with its fraction dropped.
  std::optional<int> truncated(const char* key);
  // A whole JSON number that a double holds exactly (within 2^53).
  std::optional<qint64> exactWhole(const char* key);
  // A JSON integer as the reader kept it (see isWhole): ids past 2^53 keep their digits.
  qint64 whole(const char* key, qint64 fallback = 0);
  // An array whose elements are all objects.
  std::optional<QJsonArray> objects(const char* key);
  std::optional<QJsonObject> object(const char* key);

  // An amount as it arrived: a number, or a number's text; anything else reads as missing.
  std::optional<SentValue> sent(const char* key) const;
  SentValue sentOr(const char* key, const SentValue& fallback = QJsonValue(0)) const {
    return sent(key).value_or(fallback);
  }
  // The text form of any value, with a number's written text when the twin has it.
  std::optional<QString> textForm(const char* key) const;
  QString textFormOr(const char* key) const { return textForm(key).value_or(QString()); }
  // The twin of a member that holds an array or an object (empty when not known).
  QJsonArray twinArray(const char* key) const { return twin_.value(QLatin1String(key)).toArray(); }
  QJsonObject twinObject(const char* key) const {
    return twin_.value(QLatin1String(key)).toObject();
  }

  void fail(const QString& what);
  bool ok() const { return error_.isEmpty(); }
  const QString& error() const { return error_; }

  // A number the reader kept as an integer (Qt keeps one the reply spelt out as an integer).
  static bool isWhole(const QJsonValue& value);

 private:
  QJsonObject object_;
  QJsonObject twin_;
  QString context_;
  QString error_;
};

// Gives up on a record: the first fault is kept in `*error` when asked for.
template <typename T>
std::optional<T> readFailed(const JsonRead& read, QString* error) {
  if (error) *error = read.error();
  return std::nullopt;
}

// A record read whole, or none with its first fault in `*error`.
template <typename T>
std::optional<T> readDone(const JsonRead& read, T value, QString* error) {
  if (read.ok()) return value;
  return readFailed<T>(read, error);
}

// A value written back: none as JSON null.
template <typename T>
QJsonValue orNull(const std::optional<T>& value) {
  return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}
inline QJsonValue orNull(const QJsonValue& value) {
  return value.isUndefined() ? QJsonValue(QJsonValue::Null) : value;
}

}  // namespace tamvi
