#pragma once

#include "core/utils/json_number_text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace tamvi {

// The totals of a game's sale report, as the caller's report record holds them: numbers, or
// null/undefined when absent. Rerura Zodaru passes its JSON values unchanged (so a total may
// arrive as text), the card games pass numbers.
struct SaleReportRecord {
  SentValue totalBet;
  SentValue totalWin;
  SentValue claim;
  SentValue commission;
  SentValue ntp;

  // From the server's keys "total_bet", "total_win", "claim", "commission" and "ntp"; `twin`
  // holds their written text (jsonNumberTextTwin) when known.
  static SaleReportRecord fromJson(const QJsonObject& json, const QJsonObject& twin = {});
};

// The keys of a game's sale report record (the "data" of the report reply), which every game's
// report record names the same; as a field list (core/utils/json_record.h) for any record
// with these members, whatever types it keeps them in.
inline constexpr auto kSaleReportFields = [](auto& d, auto& io) {
  io("user_id", d.userId);
  io("name", d.name);
  io("total_bet", d.totalBet);
  io("total_win", d.totalWin);
  io("claim", d.claim);
  io("unclaim", d.unclaim);
  io("end_amount", d.endAmount);
  io("commission", d.commission);
  io("ntp", d.ntp);
};

// The five printed totals: two decimals, "0" when absent; a total too long for its ticket line
// in that form prints as the server wrote it, else in its shortest form (1e308 stays "1e308").
// Reading stops at the first total that is no number; it and all later ones stay "0", and `error`
// says why.
struct SaleReportTotals {
  // What a ticket line holds after the longest label ("Claim Point : ", 32 characters a line).
  static constexpr int kWidth = 18;
  QString sale = QStringLiteral("0");
  QString win = QStringLiteral("0");
  QString claim = QStringLiteral("0");
  QString commission = QStringLiteral("0");
  QString ntp = QStringLiteral("0");
  QString error;

  static SaleReportTotals read(const std::optional<SaleReportRecord>& record);
};

// Everything a report prints besides its totals.
struct SaleReportContent {
  QString gameName;  // upper case
  QString retailer;
  QString fromDate;
  QString toDate;
};

}  // namespace tamvi
