/*
 * Reads typed members from a JSON object and remembers the first mismatch. The typed readers fetch
 * through any(), which folds a missing key into null, then give none or the fallback for null and
 * call fail() for a wrong type. Reading goes on after a fault, so the caller has to check ok()
 * before using the results. sent() and textForm() record no fault and look a number's spelling up
 * in twin_.
 */
#include "core/utils/json_read.h"

#include <cmath>
#include <limits>

namespace tamvi {
namespace {

bool isWholeInt(double value) {
  return std::isfinite(value) && std::floor(value) == value &&
         value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

const char* kindOf(const QJsonValue& value) {
  switch (value.type()) {
    case QJsonValue::Bool:
      return "boolean";
    case QJsonValue::Double:
      return "number";
    case QJsonValue::String:
      return "text";
    case QJsonValue::Array:
      return "array";
    case QJsonValue::Object:
      return "object";
    default:
      return "null";
  }
}

}  // namespace

QJsonValue JsonRead::any(const char* key) const {
  const QJsonValue value = object_.value(QLatin1String(key));
  return value.isUndefined() ? QJsonValue(QJsonValue::Null) : value;
}

bool JsonRead::present(const char* key) const { return !any(key).isNull(); }

// toInteger() returns its argument when the value has no integer form, so two different defaults
// agree only on a real integer: 7 gives 7 and 7, while 1.5 gives 0 and 1.
bool JsonRead::isWhole(const QJsonValue& value) {
  return value.isDouble() && value.toInteger(0) == value.toInteger(1);
}

// Keeps the first fault only, so error() names the one met earliest in reading order.
void JsonRead::fail(const QString& what) {
  if (!error_.isEmpty()) return;
  error_ = context_.isEmpty() ? what : context_ + QStringLiteral(": ") + what;
}

std::optional<QString> JsonRead::text(const char* key) {
  const QJsonValue value = any(key);
  if (value.isNull()) return std::nullopt;
  if (!value.isString()) {
    fail(QStringLiteral("\"%1\" is %2, not text").arg(key, kindOf(value)));
    return std::nullopt;
  }
  return value.toString();
}

std::optional<bool> JsonRead::boolean(const char* key) {
  const QJsonValue value = any(key);
  if (value.isNull()) return std::nullopt;
  if (!value.isBool()) {
    fail(QStringLiteral("\"%1\" is %2, not a boolean").arg(key, kindOf(value)));
    return std::nullopt;
  }
  return value.toBool();
}

// A whole number becomes its digits without passing through a double; everything else is left to
// text(), so 1.5 is a fault and null is none.
std::optional<QString> JsonRead::id(const char* key) {
  const QJsonValue value = any(key);
  if (isWhole(value)) return QString::number(value.toInteger());
  return text(key);
}

std::optional<int> JsonRead::integer(const char* key) {
  const QJsonValue value = any(key);
  if (value.isNull()) return std::nullopt;
  // 7.0 passes; 7.5 and 3000000000 are faults. The range is checked before the cast, because
  // converting an out-of-range double to int is undefined.
  if (!value.isDouble() || !isWholeInt(value.toDouble())) {
    fail(QStringLiteral("\"%1\" is %2, not an integer").arg(key, kindOf(value)));
    return std::nullopt;
  }
  return static_cast<int>(value.toDouble());
}

std::optional<int> JsonRead::truncated(const char* key) {
  const QJsonValue value = any(key);
  if (value.isNull()) return std::nullopt;
  const double number = value.toDouble();
  if (!value.isDouble() || !std::isfinite(number) ||
      std::fabs(number) > std::numeric_limits<int>::max()) {
    fail(QStringLiteral("\"%1\" is %2, not a number").arg(key, kindOf(value)));
    return std::nullopt;
  }
  return static_cast<int>(std::trunc(number));
}

std::optional<qint64> JsonRead::exactWhole(const char* key) {
  const QJsonValue value = any(key);
  if (value.isNull()) return std::nullopt;
  const double number = value.toDouble();
  // Past 2^53 a double no longer tells neighbouring integers apart.
  if (!value.isDouble() || std::floor(number) != number || std::fabs(number) > 9007199254740992.0) {
    fail(QStringLiteral("\"%1\" is %2, not a whole number").arg(key, kindOf(value)));
    return std::nullopt;
  }
  return static_cast<qint64>(number);
}

// A wrong type also returns the fallback, but with a fault recorded, which tells it apart from a
// missing key.
qint64 JsonRead::whole(const char* key, qint64 fallback) {
  const QJsonValue value = any(key);
  if (value.isNull()) return fallback;
  if (!isWhole(value)) {
    fail(QStringLiteral("\"%1\" is %2, not a whole number").arg(key, kindOf(value)));
    return fallback;
  }
  return value.toInteger();
}

std::optional<QJsonArray> JsonRead::objects(const char* key) {
  const QJsonValue value = any(key);
  if (value.isNull()) return std::nullopt;
  if (!value.isArray()) {
    fail(QStringLiteral("\"%1\" is %2, not a list").arg(key, kindOf(value)));
    return std::nullopt;
  }
  const QJsonArray array = value.toArray();
  // One element that is not an object rejects the whole list; an empty array passes and stays
  // distinct from none.
  for (const QJsonValue& item : array) {
    if (!item.isObject()) {
      fail(QStringLiteral("\"%1\" holds %2, not an object").arg(key, kindOf(item)));
      return std::nullopt;
    }
  }
  return array;
}

std::optional<QJsonObject> JsonRead::object(const char* key) {
  const QJsonValue value = any(key);
  if (value.isNull()) return std::nullopt;
  if (!value.isObject()) {
    fail(QStringLiteral("\"%1\" is %2, not an object").arg(key, kindOf(value)));
    return std::nullopt;
  }
  return value.toObject();
}

std::optional<SentValue> JsonRead::sent(const char* key) const {
  const QJsonValue value = any(key);
  if (value.isNull()) return std::nullopt;
  if (!value.isDouble()) {
    bool number = false;
    const double read = value.isString() ? value.toString().trimmed().toDouble(&number) : 0;
    // Text such as " 12.5 " is accepted and returned untrimmed; "abc", "nan" and a boolean read as
    // none.
    if (!number || !std::isfinite(read)) return std::nullopt;
  }
  return sentValue(value, twin_.value(QLatin1String(key)));
}

std::optional<QString> JsonRead::textForm(const char* key) const {
  // With the number's written text: an id past 2^63 keeps every digit.
  return jsonText(sentValue(object_.value(QLatin1String(key)), twin_.value(QLatin1String(key))));
}

}  // namespace tamvi
