#include "core/utils/json_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace tamvi {

std::optional<QString> jsonText(const QJsonValue& value) {
  switch (value.type()) {
    case QJsonValue::String:
      return value.toString();
    case QJsonValue::Double: {
      // An integer literal is kept as a qint64 by the reader: take it from there, since a double
      // drops digits above 2^53 (an 18-digit ticket id would print wrong). A whole double in
      // range converts exactly as well; anything else has no integer form.
      const qint64 whole = value.toInteger(0);
      if (whole != 0 || value.toInteger(1) == 0) return QString::number(whole);
      return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Bool:
      return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
      return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
      return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
      break;
  }
  return std::nullopt;
}

std::optional<QString> jsonText(const QJsonObject& object, const QString& key) {
  return jsonText(object.value(key));
}

std::optional<QString> jsonScalarText(const QJsonValue& value) {
  if (value.isArray() || value.isObject()) return std::nullopt;
  return jsonText(value);
}

QString jsonTextOrNull(const QJsonValue& value) {
  return jsonText(value).value_or(QStringLiteral("null"));
}

qint64 jsonIntOrZero(const QJsonValue& value) {
  const std::optional<QString> text = jsonScalarText(value);
  if (!text) return 0;
  bool ok = false;
  const qint64 number = text->trimmed().toLongLong(&ok);
  return ok ? number : 0;
}

}  // namespace tamvi
