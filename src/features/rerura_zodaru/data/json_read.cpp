/*
 * Reads JSON members into optional C++ values. The typed readers fetch through any, give an empty
 * value without a fault for null or absent members, and call fail for a wrong kind. A caller can
 * therefore read a whole record and test ok() once at the end. jsonText and jsonIntOrZero stand
 * apart from this and record no fault.
 */
#include "features/rerura_zodaru/data/json_read.h"

#include "core/utils/json_text.h"

#include <cmath>
#include <limits>

namespace tamvi::rerura {
namespace {

bool isWhole(double value) {
  // The range is tested on the double, because casting a value that int cannot hold is undefined.
  // 3.0 passes; 3.5 and 2147483648 do not.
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
  // Undefined becomes null here, so the readers need only one test for a missing member.
  return value.isUndefined() ? QJsonValue(QJsonValue::Null) : value;
}

void JsonRead::fail(const QString& what) {
  // Later faults are dropped, so the message names the member that failed first.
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

std::optional<QString> JsonRead::id(const char* key) {
  const QJsonValue value = any(key);
  // toInteger returns its default when the number is not a whole 64-bit value, so two different
  // defaults agree only for a real integer: 42 gives 42 twice, while 2.5 gives 0 and 1 and goes on
  // to text, which faults.
  if (value.isDouble() && value.toInteger(0) == value.toInteger(1)) {
    return QString::number(value.toInteger());
  }
  return text(key);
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

std::optional<int> JsonRead::integer(const char* key) {
  const QJsonValue value = any(key);
  if (value.isNull()) return std::nullopt;
  if (!value.isDouble() || !isWhole(value.toDouble())) {
    fail(QStringLiteral("\"%1\" is %2, not an integer").arg(key, kindOf(value)));
    return std::nullopt;
  }
  return static_cast<int>(value.toDouble());
}

std::optional<int> JsonRead::truncated(const char* key) {
  const QJsonValue value = any(key);
  if (value.isNull()) return std::nullopt;
  // A value that is not a number reads as 0 here; the isDouble test below keeps that 0 from
  // passing as a real one.
  const double number = value.toDouble();
  if (!value.isDouble() || !std::isfinite(number) ||
      std::fabs(number) > std::numeric_limits<int>::max()) {
    fail(QStringLiteral("\"%1\" is %2, not a number").arg(key, kindOf(value)));
    return std::nullopt;
  }
  // The fraction is cut towards zero: 7.9 gives 7 and -7.9 gives -7.
  return static_cast<int>(std::trunc(number));
}

std::optional<QJsonArray> JsonRead::objects(const char* key) {
  const QJsonValue value = any(key);
  if (value.isNull()) return std::nullopt;
  if (!value.isArray()) {
    fail(QStringLiteral("\"%1\" is %2, not a list").arg(key, kindOf(value)));
    return std::nullopt;
  }
  const QJsonArray array = value.toArray();
  // One item of another kind rejects the whole list. An empty array passes and stays distinct from
  // null, which gives no list at all.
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

std::optional<QString> jsonText(const QJsonValue& value) {
  if (value.isArray() || value.isObject()) return std::nullopt;
  return tamvi::jsonText(value);
}

qint64 jsonIntOrZero(const QJsonValue& value) {
  const std::optional<QString> text = jsonText(value);
  if (!text) return 0;
  bool ok = false;
  // Spaces around the digits are accepted, so " 42 " gives 42. A failed parse and a real 0 look
  // the same to the caller.
  const qint64 number = text->trimmed().toLongLong(&ok);
  return ok ? number : 0;
}

}  // namespace tamvi::rerura
