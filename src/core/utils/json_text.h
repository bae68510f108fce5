#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace tamvi {

// A JSON value in its text form: strings as they are, integers with all their digits, other
// numbers in their shortest decimal form (whole values without a fraction), booleans as
// true/false, arrays and objects as compact JSON; absent for null or missing.
std::optional<QString> jsonText(const QJsonValue& value);
// The text form of `object[key]`.
std::optional<QString> jsonText(const QJsonObject& object, const QString& key);
// The text form of a scalar: none for arrays and objects too.
std::optional<QString> jsonScalarText(const QJsonValue& value);
// The text form, with "null" for null or absent: as the account rules compare and parse it.
QString jsonTextOrNull(const QJsonValue& value);
// The integer that a scalar's text form parses to; 0 when it does not parse. Round numbers and
// ids may pass 2^31.
qint64 jsonIntOrZero(const QJsonValue& value);

}  // namespace tamvi
