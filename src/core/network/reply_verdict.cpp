#include "core/network/reply_verdict.h"

#include <QJsonValue>

namespace tamvi {
namespace {

bool given(const QJsonValue& value) { return !value.isUndefined() && !value.isNull(); }

}  // namespace

ReplyVerdict betVerdict(const QJsonObject& reply, bool successMaySayYes) {
  const QJsonValue success = reply.value(QLatin1String("success"));
  const QJsonValue status = reply.value(QLatin1String("status"));
  if (successMaySayYes && success.isBool() && success.toBool()) return ReplyVerdict::Yes;
  if (status.isDouble() && status.toDouble() == 200) return ReplyVerdict::Yes;
  if ((given(success) && !success.isBool()) || (given(status) && !status.isDouble())) {
    return ReplyVerdict::Unclear;
  }
  if ((success.isBool() && !success.toBool()) || status.isDouble()) return ReplyVerdict::No;
  return ReplyVerdict::Unclear;
}

ReplyVerdict claimVerdict(const QJsonObject& reply, bool numberOrDataSaysYes) {
  const QJsonValue success = reply.value(QLatin1String("success"));
  if (success.isBool() && success.toBool()) return ReplyVerdict::Yes;
  if (numberOrDataSaysYes) {
    if (given(reply.value(QLatin1String("data")))) return ReplyVerdict::Yes;
    if (success.isDouble()) return success.toDouble() == 1 ? ReplyVerdict::Yes : ReplyVerdict::No;
  }
  return success.isBool() ? ReplyVerdict::No : ReplyVerdict::Unclear;
}

bool refusedOutright(const std::optional<AppException>& error) {
  return error && error->kind() != AppException::Kind::FetchData;
}

}  // namespace tamvi
