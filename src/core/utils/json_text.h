#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

namespace tamvi {

// A JSON value in its text form: strings as they are, integers with all their digits, other
// numbers in their shortest decimal form (whole values without a fraction), booleans as
// true/false, arrays and objects as compact JSON; absent for null or missing.
std::optional<QString> jsonText(const QJsonValue& value);

}  // namespace tamvi
