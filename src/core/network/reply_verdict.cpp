#include "core/network/reply_verdict.h"

#include "core/utils/json_ids.h"

#include <QJsonValue>

namespace tamvi {
namespace {

bool given(const QJsonValue& value) { return !value.isUndefined() && !value.isNull(); }

// A booking names its ticket by an id, or names none. A "ticket_id" that is no id ("-5", 1e3,
// "", " 12 ") would print as a ticket the server never booked; the bet history tells which one it
// booked.
bool namesNoTicket(const QJsonObject& reply) {
  const QJsonValue data = reply.value(QLatin1String("data"));
  const QJsonValue id =
      (data.isObject() ? data.toObject() : reply).value(QLatin1String("ticket_id"));
  return given(id) && !writtenId(id);
}

}  // namespace

ReplyVerdict betVerdict(const QJsonObject& reply, bool successMaySayYes) {
  const QJsonValue success = reply.value(QLatin1String("success"));
  const QJsonValue status = reply.value(QLatin1String("status"));
  if ((given(success) && !success.isBool()) || (given(status) && !status.isDouble())) {
    return ReplyVerdict::Unclear;
  }
  const bool successYes = success.isBool() && success.toBool();
  const bool successNo = success.isBool() && !success.toBool();
  const bool statusYes = status.isDouble() && status.toDouble() == 200;
  const bool statusNo = status.isDouble() && !statusYes;
  // Two keys that disagree are no clear answer either way, even where "success" alone would
  // not book.
  if ((successYes && statusNo) || (successNo && statusYes)) return ReplyVerdict::Unclear;
  if (statusYes || (successMaySayYes && successYes)) {
    return namesNoTicket(reply) ? ReplyVerdict::Unclear : ReplyVerdict::Yes;
  }
  if (successNo || statusNo) return ReplyVerdict::No;
  return ReplyVerdict::Unclear;
}

ReplyVerdict claimVerdict(const QJsonObject& reply, bool numberOrDataSaysYes) {
  const QJsonValue success = reply.value(QLatin1String("success"));
  if (!numberOrDataSaysYes) {
    if (success.isBool()) return success.toBool() ? ReplyVerdict::Yes : ReplyVerdict::No;
    return ReplyVerdict::Unclear;
  }
  const bool saysYes =
      (success.isBool() && success.toBool()) || (success.isDouble() && success.toDouble() == 1);
  const bool saysNo =
      (success.isBool() && !success.toBool()) || (success.isDouble() && success.toDouble() != 1);
  // A "no" that carries the ticket's data is no clear answer: it may have been paid.
  if (given(reply.value(QLatin1String("data"))))
    return saysNo ? ReplyVerdict::Unclear : ReplyVerdict::Yes;
  if (saysYes) return ReplyVerdict::Yes;
  return saysNo ? ReplyVerdict::No : ReplyVerdict::Unclear;
}

bool refusedOutright(const std::optional<AppException>& error) {
  return error && error->kind() != AppException::Kind::FetchData;
}

}  // namespace tamvi
