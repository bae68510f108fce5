#include "core/network/reply_body.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QString>

namespace tamvi {

QJsonValue decodeReplyBody(const QByteArray& raw) {
  if (raw.isEmpty()) return QString();
  // Wrapped in an array so that a scalar body ("true", "5", "\"text\"") decodes too.
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson("[" + raw + "]", &error);
  if (error.error == QJsonParseError::NoError && doc.isArray() && doc.array().size() == 1) {
    return doc.array().first();
  }
  return QString::fromUtf8(raw);
}

bool nestedDeeperThan(const QByteArray& raw, int levels) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : raw) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > levels) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

}  // namespace tamvi
