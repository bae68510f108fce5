/*
 * Restores the digits of numeric ticket ids that a double would round, and decides which texts
 * count as ids. withIdsAsWritten walks a parsed object and its twin in step, recursing through the
 * two idsAsWritten overloads, while writtenId accepts only strings. A number left unreplaced
 * therefore yields no id.
 */
#include "core/utils/json_ids.h"

#include <QJsonArray>
#include <QJsonValue>

namespace tamvi {

bool isPlainDigits(const QString& text) {
  if (text.isEmpty()) return false;
  for (const QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return true;
}

bool isIdText(const QString& text) {
  if (text.isEmpty()) return false;
  for (const QChar c : text) {
    const QChar::Category kind = c.category();
    if (c.isSpace() || kind == QChar::Other_Control || kind == QChar::Other_Format) return false;
  }
  return true;
}

std::optional<QString> writtenId(const QJsonValue& value) {
  if (!value.isString() || !isIdText(value.toString())) return std::nullopt;
  return value.toString();
}

namespace {

QJsonValue idsAsWritten(const QJsonValue& value, const QJsonValue& twin);

// Pairs elements by index; past the end of a shorter twin, at() gives undefined and the element
// stays as it was.
QJsonArray idsAsWritten(const QJsonArray& array, const QJsonArray& twin) {
  QJsonArray out;
  for (qsizetype i = 0; i < array.size(); ++i) out.append(idsAsWritten(array.at(i), twin.at(i)));
  return out;
}

QJsonValue idsAsWritten(const QJsonValue& value, const QJsonValue& twin) {
  if (value.isObject()) return withIdsAsWritten(value.toObject(), twin.toObject());
  if (value.isArray()) return idsAsWritten(value.toArray(), twin.toArray());
  return value;
}

}  // namespace

QJsonObject withIdsAsWritten(const QJsonObject& object, const QJsonObject& twin) {
  QJsonObject out = object;
  for (auto it = out.begin(); it != out.end(); ++it) {
    const QJsonValue value = it.value();
    const QJsonValue written = twin.value(it.key());
    if (it.key() == QLatin1String("ticket_id")) {
      // With 12 and "12" the text goes in; with -5 and "-5" the sign fails isPlainDigits and the
      // number stays.
      if (value.isDouble() && written.isString() && isPlainDigits(written.toString())) {
        it.value() = written;
      }
    } else if (value.isObject() || value.isArray()) {
      it.value() = idsAsWritten(value, written);
    }
  }
  return out;
}

}  // namespace tamvi
