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

}  // namespace tamvi
