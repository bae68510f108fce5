/*
 * Builds the full text once, at construction, so that what() can return a pointer that lasts as
 * long as the exception.
 */
#include "core/network/app_exception.h"

namespace tamvi {

// what_ is declared last because toString reads prefix_ and message_.
AppException::AppException(Kind kind, QString message)
    : kind_(kind),
      message_(std::move(message)),
      prefix_(prefixOf(kind)),
      what_(toString().toUtf8()) {}

QString AppException::prefixOf(Kind kind) {
  switch (kind) {
    case Kind::FetchData:
      return QStringLiteral("Error During Communication");
    case Kind::BadRequest:
      return QStringLiteral("Invalid Request");
    case Kind::Unauthorised:
      return QStringLiteral("Unauthorised Request");
  }
  return {};
}

}  // namespace tamvi
