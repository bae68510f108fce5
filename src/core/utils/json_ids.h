#pragma once

#include <QJsonObject>
#include <QString>

namespace tamvi {

// Whether `text` is written as a whole number ("-12", "9223372036854775809").
bool isIntegerLiteral(const QString& text);

// `object` with every "ticket_id" that is a whole number, at any depth, as the text of its digits
// from `twin` (jsonNumberTextTwin): a double keeps no more than 17 of them, and an id must keep
// all.
QJsonObject withIdsAsWritten(const QJsonObject& object, const QJsonObject& twin);

}  // namespace tamvi
