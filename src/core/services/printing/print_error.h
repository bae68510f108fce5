#pragma once

#include <QString>

#include <stdexcept>

namespace tamvi {

// A ticket or report that cannot be built or delivered on one route; the route catches it.
class PrintError final : public std::runtime_error {
 public:
  explicit PrintError(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

}  // namespace tamvi
