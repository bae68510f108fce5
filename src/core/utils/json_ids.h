#pragma once

#include <QJsonObject>
#include <QString>

namespace tamvi {

// Whether `text` is a number written in plain digits ("0", "9223372036854775809"): no sign, no
// fraction, no exponent. Only such a number is an id.
bool isPlainDigits(const QString& text);

// `object` with every "ticket_id" that is a number written in plain digits, at any depth, as the
// text of its digits from `twin` (jsonNumberTextTwin): a double keeps no more than 17 of them, and
// an id must keep all. A "ticket_id" still a number afterwards ("-5", "1e3", "7.0") is no id.
QJsonObject withIdsAsWritten(const QJsonObject& object, const QJsonObject& twin);

// Whether `value`, a "ticket_id" of an object with its ids as written, names a ticket: a string.
bool isWrittenId(const QJsonValue& value);

}  // namespace tamvi
