#pragma once

#include <QByteArray>
#include <QJsonValue>

namespace tamvi {

// A reply body as the REST client hands it on: the JSON value it holds (an object, an array or a
// scalar such as "true" or "5"), its text when it is not JSON, and "" when it is empty.
QJsonValue decodeReplyBody(const QByteArray& raw);

// Whether `raw`, read as JSON text, nests arrays and objects more than `levels` deep (brackets
// inside strings do not count). One pass without allocation, run before the decode it guards.
bool nestedDeeperThan(const QByteArray& raw, int levels);

// What the REST client makes of a body, all of it in one place so that a large body costs the
// screen's thread nothing: the value, its numbers' written text (jsonNumberTextTwin) when it is
// an object or an array, or neither when it nests deeper than `maxDepth`.
struct DecodedBody {
  QJsonValue value;
  QJsonValue numberText;
  bool tooDeep = false;
};
DecodedBody decodeReply(const QByteArray& raw, int maxDepth);

}  // namespace tamvi
