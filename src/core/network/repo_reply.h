#pragma once

#include "core/network/app_exception.h"
#include "core/network/base_api_services.h"
#include "core/utils/json_number_text.h"

#include <QJsonObject>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

namespace tamvi {

// The outcome of one repository call: the record, or why there is none (the REST client's error
// in its "<prefix>: <message>" form, or a reply that does not read as the record).
template <typename T>
struct RepoReply {
  std::optional<T> value;
  QString error;
  std::optional<AppException> exception;  // when the REST client failed
  bool ok() const { return value.has_value(); }
};

template <typename T>
using RepoDone = std::function<void(const RepoReply<T>&)>;

// Turns the REST client's outcome into a record: the reply must be a JSON object that reads.
// `readRecord(object, &error)` answers the record or none.
template <typename T, typename Read>
BaseApiServices::Done adaptReply(RepoDone<T> done, Read readRecord) {
  return [done = std::move(done), readRecord = std::move(readRecord)](const ApiResult& result) {
    RepoReply<T> reply;
    if (!result.ok()) {
      reply.exception = result.error;
      reply.error = result.error->toString();
    } else if (!result.body.isObject()) {
      reply.error = QStringLiteral("the reply is not a JSON object");
    } else {
      QString error;
      reply.value = readRecord(result.body.toObject(), &error);
      if (!reply.value) reply.error = QStringLiteral("unreadable reply: ") + error;
    }
    if (done) done(reply);
  };
}

// Reads a record through its `T::fromJson(object, &error)`.
template <typename T>
auto recordReader() {
  return [](const QJsonObject& json, QString* error) { return T::fromJson(json, error); };
}

// Takes any JSON object as it is.
inline auto plainObjectReader() {
  return [](const QJsonObject& json, QString*) { return std::optional<QJsonObject>(json); };
}

// Reads the record through `T::fromJson(object, &error, twin)` with the reply's number text
// (`ApiResult::numberText`), so that amounts keep their written form and ids every digit.
template <typename T>
BaseApiServices::Done adaptReplyWithNumberText(RepoDone<T> done) {
  return [done = std::move(done)](const ApiResult& result) {
    const QJsonObject twin = result.numberText.toObject();
    adaptReply<T>(done, [&twin](const QJsonObject& json, QString* error) {
      return T::fromJson(json, error, twin);
    })(result);
  };
}

// `json` with its ticket ids as the reply wrote them (withIdsAsWritten, core/utils/json_ids.h).
QJsonObject withWrittenIds(const QJsonObject& json, const ApiResult& result);

// Takes any JSON object, its ticket ids as they were written: for the replies a holder reads
// itself (a bet's, a claim's).
BaseApiServices::Done adaptObjectWithIds(RepoDone<QJsonObject> done);

// Reads a record through `T::fromJson(object, &error)`, its ticket ids as they were written.
template <typename T>
BaseApiServices::Done adaptRecordWithIds(RepoDone<T> done) {
  return [done = std::move(done)](const ApiResult& result) {
    adaptReply<T>(done, [&result](const QJsonObject& json, QString* error) {
      return T::fromJson(withWrittenIds(json, result), error);
    })(result);
  };
}

// The query string of `pairs`, each value percent-encoded so that no value can add a parameter.
QString queryString(std::initializer_list<std::pair<const char*, QString>> pairs);

}  // namespace tamvi
