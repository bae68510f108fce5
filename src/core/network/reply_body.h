#pragma once

#include <QByteArray>
#include <QJsonValue>

namespace tamvi {

// A reply body as the REST client hands it on: the JSON value it holds (an object, an array or a
// scalar such as "true" or "5"), its text when it is not JSON, and "" when it is empty.
QJsonValue decodeReplyBody(const QByteArray& raw);

}  // namespace tamvi
