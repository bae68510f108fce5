#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace tamvi {

// Whether `text` is a number written in plain digits ("0", "9223372036854775809"): no sign, no
// fraction, no exponent. Only such a number is an id.
bool isPlainDigits(const QString& text);

// `object` with every "ticket_id" that is a number written in plain digits, at any depth, as the
// text of its digits from `twin` (jsonNumberTextTwin): a double keeps no more than 17 of them, and
// an id must keep all. A "ticket_id" still a number afterwards ("-5", "1e3", "7.0") is no id.
QJsonObject withIdsAsWritten(const QJsonObject& object, const QJsonObject& twin);

// Whether `text` can name a ticket: not empty, and no white space, control or format character
// in it ("QJ00000001", "12"; not "", " 12 ", "12\n"). A ticket named otherwise would print under
// a name the server does not know, and leave the ticket it booked unprinted.
bool isIdText(const QString& text);

// The ticket that `value`, a "ticket_id" of an object with its ids as written, names: a string
// that isIdText. None for anything else, a number still a number there ("-5", 1e3) too.
std::optional<QString> writtenId(const QJsonValue& value);

}  // namespace tamvi
