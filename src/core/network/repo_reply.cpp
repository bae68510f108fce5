#include "core/network/repo_reply.h"

#include <QUrl>

namespace tamvi {

QString queryString(std::initializer_list<std::pair<const char*, QString>> pairs) {
  QString out;
  for (const auto& [key, value] : pairs) {
    out += out.isEmpty() ? QLatin1Char('?') : QLatin1Char('&');
    out +=
        QLatin1String(key) + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
  }
  return out;
}

}  // namespace tamvi
