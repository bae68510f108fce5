#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace tamvi {

// A failed REST request, as callers see it. The text form is "<prefix>: <message>"; callers
// match on it (a text containing "unauthorised" is an HTTP 404).
class AppException : public std::exception {
 public:
  enum class Kind { FetchData, BadRequest, Unauthorised };

  AppException(Kind kind, QString message);

  Kind kind() const { return kind_; }
  const QString& message() const { return message_; }
  const QString& prefix() const { return prefix_; }
  QString toString() const { return prefix_ + QStringLiteral(": ") + message_; }
  const char* what() const noexcept override { return what_.constData(); }

  static QString prefixOf(Kind kind);

 private:
  Kind kind_;
  QString message_;
  QString prefix_;
  QByteArray what_;
};

class FetchDataException final : public AppException {
 public:
  explicit FetchDataException(QString message)
      : AppException(Kind::FetchData, std::move(message)) {}
};

class BadRequestException final : public AppException {
 public:
  explicit BadRequestException(QString message)
      : AppException(Kind::BadRequest, std::move(message)) {}
};

class UnauthorisedException final : public AppException {
 public:
  explicit UnauthorisedException(QString message)
      : AppException(Kind::Unauthorised, std::move(message)) {}
};

}  // namespace tamvi
