/*
 * Puts the ids of a reply back into their written form before a repository callback gets the
 * object, and builds query strings for requests.
 */
#include "core/network/repo_reply.h"

#include "core/utils/json_ids.h"

#include <QUrl>

namespace tamvi {

QJsonObject withWrittenIds(const QJsonObject& json, const ApiResult& result) {
  return withIdsAsWritten(json, result.numberText.toObject());
}

BaseApiServices::Done adaptObjectWithIds(RepoDone<QJsonObject> done) {
  return [done = std::move(done)](const ApiResult& result) {
    // The reference to `result` holds because the adapted callback runs at once, inside this call.
    adaptReply<QJsonObject>(done, [&result](const QJsonObject& json, QString*) {
      return std::optional<QJsonObject>(withWrittenIds(json, result));
    })(result);
  };
}

QString queryString(std::initializer_list<std::pair<const char*, QString>> pairs) {
  QString out;
  for (const auto& [key, value] : pairs) {
    // The pairs a=1 and b=`x&y` give `?a=1&b=x%26y`; no pairs give an empty string.
    out += out.isEmpty() ? QLatin1Char('?') : QLatin1Char('&');
    out +=
        QLatin1String(key) + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
  }
  return out;
}

}  // namespace tamvi
