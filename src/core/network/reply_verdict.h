#pragma once

#include "core/network/app_exception.h"

#include <QJsonObject>

#include <optional>

namespace tamvi {

// What the answer to a request that moves money (a bet, a claim) says. Only a clear yes books
// and only a clear no refuses; anything else may have moved the money or not, and is settled
// from the server's own records.
enum class ReplyVerdict { Yes, No, Unclear };

// A bet reply, its ids as written (adaptObjectWithIds). Yes: "success" true (when
// `successMaySayYes`) or "status" the number 200. No: "success" false or "status" another number.
// A "success" or "status" of another type ("true", 1, "200"), the two saying opposite things,
// neither of them, or a yes whose ticket (its "data", else the reply) has a "ticket_id" that is
// no id (writtenId: a number not in plain digits, a text that is empty or holds white space),
// leaves it unclear. A yes without "ticket_id" (or with null) books.
ReplyVerdict betVerdict(const QJsonObject& reply, bool successMaySayYes = true);

// A ticket-check (claim) reply. Yes: "success" true, or with `numberOrDataSaysYes` also
// "success" 1 or any "data". No: "success" false (or, with `numberOrDataSaysYes`, another
// number); a "no" that still carries "data" is unclear. Anything else leaves it unclear.
ReplyVerdict claimVerdict(const QJsonObject& reply, bool numberOrDataSaysYes = false);

// What the retailer is told of a claim whose outcome is unclear, once the balance is read again.
inline constexpr const char* kClaimNotConfirmed =
    "Claim not confirmed by the server: balance read again, check the ticket before paying";

// A failed request that is the server saying no (HTTP 400 or 404); any other failure (no reply
// in time, a dropped connection, a 5xx) leaves the outcome unknown.
bool refusedOutright(const std::optional<AppException>& error);

}  // namespace tamvi
