/*
 * Turns the raw bytes of a reply into a JSON value: decodeReply measures the bracket depth first,
 * and only a body within the limit goes on to the parser and the number text.
 */
#include "core/network/reply_body.h"

#include "core/utils/json_number_text.h"
#include "core/utils/json_scan.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QString>

namespace tamvi {

QJsonValue decodeReplyBody(const QByteArray& raw) {
  if (raw.isEmpty()) return QString();
  // Wrapped in an array so that a scalar body ("true", "5", "\"text\"") decodes too.
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson("[" + raw + "]", &error);
  // The size check covers a body such as `1, 2`: wrapped, it parses as an array of two, so it is
  // returned as text rather than cut to its first value.
  if (error.error == QJsonParseError::NoError && doc.isArray() && doc.array().size() == 1) {
    return doc.array().first();
  }
  return QString::fromUtf8(raw);
}

bool nestedDeeperThan(const QByteArray& raw, int levels) {
  int depth = 0;
  bool deeper = false;
  scanOutsideStrings(raw, [&](qsizetype i) -> qsizetype {
    const char c = raw.at(i);
    if (c == '[' || c == '{') {
      if (++depth > levels) {
        deeper = true;
        return -1;
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A stray closer at depth 0 changes nothing, so it cannot offset openers that follow.
      --depth;
    }
    return i + 1;
  });
  return deeper;
}

DecodedBody decodeReply(const QByteArray& raw, int maxDepth) {
  DecodedBody out;
  out.tooDeep = nestedDeeperThan(raw, maxDepth);
  if (out.tooDeep) return out;
  out.value = decodeReplyBody(raw);
  if (out.value.isObject() || out.value.isArray()) out.numberText = jsonNumberTextTwin(raw);
  return out;
}

}  // namespace tamvi
