#pragma once

#include "core/network/app_exception.h"
#include "core/utils/json_body.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tamvi {

// The outcome of one REST request: the decoded body, or the failure.
struct ApiResult {
  // The reply body decoded: an object, array or scalar when it is JSON, otherwise the body as
  // text (an empty body is the empty text).
  QJsonValue body;
  // The body as received, for values whose written form matters (numbers shown as sent).
  QByteArray raw;
  // `body` with each number as the text it was written with (jsonNumberTextTwin), for an object
  // or an array: read the written form of a number here, by the same keys and indices.
  QJsonValue numberText;
  int status = 0;  // the HTTP status, 0 without a reply
  std::optional<AppException> error;

  bool ok() const { return !error.has_value(); }
};

// A running request. Dropping the handle does not end the request.
class ApiCall {
 public:
  struct Control {
    virtual ~Control() = default;
    virtual void cancel() = 0;
    virtual bool isRunning() const = 0;
  };
  ApiCall() = default;
  explicit ApiCall(std::weak_ptr<Control> control) : control_(std::move(control)) {}

  // Ends the request; it completes with "Request Cancelled" (possibly before this returns).
  void cancel() {
    if (auto c = control_.lock()) c->cancel();
  }
  bool isRunning() const {
    auto c = control_.lock();
    return c && c->isRunning();
  }

 private:
  std::weak_ptr<Control> control_;
};

// The one REST client of the system. Callers pass full URLs. `done` is called exactly once, when
// the request ends (for a cancel, possibly inside ApiCall::cancel()), unless `context` has been
// destroyed by then.
class BaseApiServices {
 public:
  using Done = std::function<void(const ApiResult&)>;
  virtual ~BaseApiServices() = default;
  virtual ApiCall getGetApiResponse(const QString& url, QObject* context, Done done) = 0;
  // The body goes out as its members are ordered (a QJsonObject converts in Qt's key order).
  virtual ApiCall getPostApiResponse(const QString& url, const JsonBody& body, QObject* context,
                                     Done done) = 0;
};

}  // namespace tamvi
