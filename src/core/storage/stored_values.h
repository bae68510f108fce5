#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace tamvi {

// The forms a value read back from the preference store must have before it is used: a file
// edited by hand, damaged or left by something else may hold anything under a known key.

// A switch: "true" or "false" as the store writes it (a bool while the same store object holds
// it). None for anything else ("perhaps", "1", "").
std::optional<bool> storedSwitch(const QVariant& value);

// A device id as the terminal makes it: a version 4 UUID, lower case, without braces.
bool isDeviceIdForm(const QString& text);

// A line of text as a field takes it: at most `maxLength` characters and none of them a line
// break or another control character. None for anything else, a list or a number too.
std::optional<QString> storedLine(const QVariant& value, qsizetype maxLength);

}  // namespace tamvi
