/*
 * Keeps the spelling of JSON numbers that parsing would lose. jsonNumberTextTwin quotes each
 * number literal and parses the result, sentValue pairs a parsed number with that text, and
 * jsonText then prefers it to the number's own form.
 */
#include "core/utils/json_number_text.h"

#include "core/utils/json_scan.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tamvi {
namespace {

bool numberChar(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

}  // namespace

std::optional<QString> jsonText(const SentValue& value) {
  if (value.isDouble() && !value.writtenText().isEmpty()) return value.writtenText();
  return jsonText(static_cast<const QJsonValue&>(value));
}

QJsonValue jsonNumberTextTwin(const QByteArray& raw) {
  QByteArray out;
  out.reserve(raw.size() + raw.size() / 4);
  qsizetype copied = 0;
  scanOutsideStrings(raw, [&](qsizetype i) -> qsizetype {
    const char c = raw.at(i);
    // Outside the strings of valid JSON, a minus or a digit can only begin a number, so {"a":1.50}
    // becomes {"a":"1.50"}.
    if (c != '-' && (c < '0' || c > '9')) return i + 1;
    // A number literal is valid string content as it stands.
    qsizetype end = i;
    while (end < raw.size() && numberChar(raw.at(end))) ++end;
    out.append(raw.constData() + copied, i - copied);
    out += '"';
    out.append(raw.constData() + i, end - i);
    out += '"';
    copied = end;
    return end;
  });
  out.append(raw.constData() + copied, raw.size() - copied);
  const QJsonDocument doc = QJsonDocument::fromJson(out);
  if (doc.isObject()) return doc.object();
  if (doc.isArray()) return doc.array();
  return QJsonValue();
}

SentValue sentValue(const QJsonValue& value, const QJsonValue& twin) {
  // A string in the twin counts only beside a number, since a real string is a string in both.
  if (value.isDouble() && twin.isString()) return SentValue(value, twin.toString());
  return SentValue(value);
}

}  // namespace tamvi
