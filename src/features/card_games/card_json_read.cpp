/*
 * Reads typed values from one JSON object. Missing and null keys count as absent and give the
 * fallback. The strict readers record a fault for a wrong type and still return a fallback, so a
 * caller must check ok() after reading before relying on the values. The amount and text-form
 * readers record no fault and pair each value with its written text from the twin object.
 */
#include "features/card_games/card_json_read.h"

#include "core/utils/json_text.h"

#include <cmath>

namespace tamvi::cards {

bool CardJsonRead::present(const char* key) const {
  const QJsonValue value = object_.value(QLatin1String(key));
  return !value.isUndefined() && !value.isNull();
}

// toInteger returns its argument when the number is not a whole one, so two different defaults
// expose it: 2.5 gives 0 and 1, while 7 gives 7 twice.
bool CardJsonRead::isWhole(const QJsonValue& value) {
  // Qt keeps an integer the reply spelt out as an integer, so ids past 2^53 keep their digits.
  return value.isDouble() && value.toInteger(0) == value.toInteger(1);
}

qint64 CardJsonRead::whole(const char* key, qint64 fallback) {
  if (!present(key)) return fallback;
  const QJsonValue value = object_.value(QLatin1String(key));
  if (!isWhole(value)) {
    fail(QStringLiteral("\"%1\" is not a whole number").arg(QLatin1String(key)));
    return fallback;
  }
  return value.toInteger();
}

QString CardJsonRead::text(const char* key, const QString& fallback) {
  return optText(key).value_or(fallback);
}

bool CardJsonRead::flag(const char* key, bool fallback) { return optFlag(key).value_or(fallback); }

std::optional<QString> CardJsonRead::optText(const char* key) {
  if (!present(key)) return std::nullopt;
  const QJsonValue value = object_.value(QLatin1String(key));
  if (!value.isString()) {
    fail(QStringLiteral("\"%1\" is not text").arg(QLatin1String(key)));
    return std::nullopt;
  }
  return value.toString();
}

std::optional<bool> CardJsonRead::optFlag(const char* key) {
  if (!present(key)) return std::nullopt;
  const QJsonValue value = object_.value(QLatin1String(key));
  if (!value.isBool()) {
    fail(QStringLiteral("\"%1\" is not a boolean").arg(QLatin1String(key)));
    return std::nullopt;
  }
  return value.toBool();
}

SentValue CardJsonRead::asSent(const char* key, const SentValue& fallback) const {
  return optAsSent(key).value_or(fallback);
}

// The number parsed from a string only serves as a test; the value passed on is the one received.
// " 12.5 " is accepted, while "nan" parses but is not finite and reads as missing.
std::optional<SentValue> CardJsonRead::optAsSent(const char* key) const {
  if (!present(key)) return std::nullopt;
  const QJsonValue value = object_.value(QLatin1String(key));
  // An amount is a number, or a number's text; anything else ("abc", true, a list) is no amount
  // and reads as a missing one.
  if (!value.isDouble()) {
    bool number = false;
    const double read = value.isString() ? value.toString().trimmed().toDouble(&number) : 0;
    if (!number || !std::isfinite(read)) return std::nullopt;
  }
  return sentValue(value, twin_.value(QLatin1String(key)));
}

QString CardJsonRead::textForm(const char* key) const {
  return optTextForm(key).value_or(QString());
}

std::optional<QString> CardJsonRead::optTextForm(const char* key) const {
  // With the number's written text: an id past 2^63 keeps every digit.
  return jsonText(sentValue(object_.value(QLatin1String(key)), twin_.value(QLatin1String(key))));
}

// One bad element empties the whole result: [{}, 5] records a fault and returns no objects, so
// callers never get a partial list.
QJsonArray CardJsonRead::objects(const char* key) {
  if (!present(key)) return {};
  const QJsonValue value = object_.value(QLatin1String(key));
  if (!value.isArray()) {
    fail(QStringLiteral("\"%1\" is not a list").arg(QLatin1String(key)));
    return {};
  }
  const QJsonArray list = value.toArray();
  for (const QJsonValue& element : list) {
    if (!element.isObject()) {
      fail(QStringLiteral("\"%1\" holds an element that is not an object").arg(QLatin1String(key)));
      return {};
    }
  }
  return list;
}

}  // namespace tamvi::cards
