#include "core/utils/json_number_text.h"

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
  bool inString = false;
  bool escaped = false;
  for (qsizetype i = 0; i < raw.size(); ++i) {
    const char c = raw.at(i);
    if (inString) {
      out += c;
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      // A number literal is valid string content as it stands.
      qsizetype end = i;
      while (end < raw.size() && numberChar(raw.at(end))) ++end;
      out += '"' + raw.mid(i, end - i) + '"';
      i = end - 1;
      continue;
    }
    out += c;
  }
  const QJsonDocument doc = QJsonDocument::fromJson(out);
  if (doc.isObject()) return doc.object();
  if (doc.isArray()) return doc.array();
  return QJsonValue();
}

SentValue sentValue(const QJsonValue& value, const QJsonValue& twin) {
  if (value.isDouble() && twin.isString()) return SentValue(value, twin.toString());
  return SentValue(value);
}

}  // namespace tamvi
