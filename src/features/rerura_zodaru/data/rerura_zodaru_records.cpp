/*
 * Converts the game's replies between JSON and structs. A field table pairs the JSON keys with the
 * members of a layout, and reading and writing both walk that table, so a key added there takes
 * effect in both directions. The round record needs more than its table: fromJson also derives the
 * three win texts, and toJson adds them by hand. The report totals use kSaleReportFields, not a
 * table defined here.
 */
#include "features/rerura_zodaru/data/rerura_zodaru_records.h"

#include "core/services/printing/sale_report.h"
#include "core/utils/json_record.h"

namespace tamvi::rerura {
namespace {

// The text of a key when present and not empty.
std::optional<QString> nonEmptyText(const JsonRead& read, const char* key) {
  std::optional<QString> text = jsonScalarText(read.any(key));
  // An empty text counts as missing, so the caller falls back on the wheel digits instead of
  // keeping a blank.
  if (text && text->isEmpty()) return std::nullopt;
  return text;
}

}  // namespace

// The id stays raw JSON in the record and is parsed at each call; an id that does not parse cannot
// be told from 0.
qint64 ResultReruraZodaru::idNumber() const { return jsonIntOrZero(id); }

int ResultReruraZodaru::jackpotMultiplier() const {
  const qint64 n = jsonIntOrZero(jackpot);
  // Values outside the range give the neutral factor 1: 2 and 10 are kept, while 0, 11 or an
  // unreadable jackpot leave the wins as they are.
  return n >= 2 && n <= 10 ? int(n) : 1;
}

// r is the record and io the reader or writer that is called for each key. The three win texts are
// left out because their values depend on other keys.
constexpr auto kResultFields = [](auto& r, auto& io) {
  io("id", r.id);
  io("games_no", r.gamesNo);
  io("wheel1_index", r.wheel1Index);
  io("wheel1_result", r.wheel1Result);
  io("wheel2_index", r.wheel2Index);
  io("wheel2_result", r.wheel2Result);
  io("wheel3_index", r.wheel3Index);
  io("wheel3_result", r.wheel3Result);
  io("jackpot", r.jackpot);
  io("status", r.status);
  io("time", r.time, JsonAs::scalarText);
  io("drawtime", r.drawtime, JsonAs::scalarText);
};

std::optional<ResultReruraZodaru> ResultReruraZodaru::fromJson(const QJsonObject& json,
                                                               QString* error) {
  JsonRead read(json, QStringLiteral("result"));
  ResultReruraZodaru r;
  readFields(read, r, kResultFields);
  // The other spelling is read only when "drawtime" gave nothing. toJson writes the value under
  // "drawtime" whichever key it came from.
  if (!r.drawtime) r.drawtime = jsonScalarText(read.any("draw_time"));
  // The faults are checked before the win texts are derived; the reads below go through any, which
  // records none, so no second check is needed.
  if (!read.ok()) return readFailed<ResultReruraZodaru>(read, error);

  // The digits are read again as text because they are joined, not added: 0 and 5 must give "05",
  // not 5.
  const std::optional<QString> d1 = jsonScalarText(read.any("wheel1_result"));
  const std::optional<QString> d2 = jsonScalarText(read.any("wheel2_result"));
  const std::optional<QString> d3 = jsonScalarText(read.any("wheel3_result"));
  // An empty single stays empty; only the double and triple fall back on the digits.
  r.wheel1winResult = jsonScalarText(read.any("wheel1win_result")).value_or(d1.value_or("0"));
  if (auto text = nonEmptyText(read, "wheel2win_result")) {
    r.wheel2winResult = *text;
  } else {
    // Both digits are needed: 4 and 7 give "47", but one missing digit gives "00" rather than a
    // half result.
    r.wheel2winResult = d1 && d2 ? *d1 + *d2 : QStringLiteral("00");
  }
  if (auto text = nonEmptyText(read, "wheel3win_result")) {
    r.wheel3winResult = *text;
  } else {
    // The triple follows the same rule with three digits: 4, 7 and 2 give "472", and a missing one
    // gives "000".
    r.wheel3winResult = d1 && d2 && d3 ? *d1 + *d2 + *d3 : QStringLiteral("000");
  }
  return r;
}

QJsonObject ResultReruraZodaru::toJson() const {
  QJsonObject json = writeRecord(*this, kResultFields);
  // The win texts go out under their own keys, where fromJson looks before it falls back on the
  // digits.
  json.insert("wheel1win_result", wheel1winResult);
  json.insert("wheel2win_result", wheel2winResult);
  json.insert("wheel3win_result", wheel3winResult);
  return json;
}

constexpr auto kResultModelFields = [](auto& m, auto& io) {
  io("success", m.success);
  io("message", m.message);
  // The amounts are held as int, so a fraction in the reply is dropped and does not come back in
  // toJson.
  io("win_amount", m.winAmount, JsonAs::truncated);
  io("first_wheel_amount", m.firstWheelAmount, JsonAs::truncated);
  io("second_wheel_amount", m.secondWheelAmount, JsonAs::truncated);
  io("third_wheel_amount", m.thirdWheelAmount, JsonAs::truncated);
  io("result_rerura_zodaru", m.resultReruraZodaru);
};

std::optional<ReruraZodaruResultModel> ReruraZodaruResultModel::fromJson(const QJsonObject& json,
                                                                         QString* error) {
  // No context is given here, so a fault message starts with the member's name; the ticket lines,
  // rounds and report totals put their own prefix before it.
  return readRecord<ReruraZodaruResultModel>(JsonRead(json), kResultModelFields, error);
}

QJsonObject ReruraZodaruResultModel::toJson() const {
  return writeRecord(*this, kResultModelFields);
}

constexpr auto kTicketLineFields = [](auto& h, auto& io) {
  io("games_no", h.gamesNo);
  // The ticket id is read as an id, so a string and a whole number both end up as text.
  io("ticket_id", h.ticketId, JsonAs::id);
  io("ticket_time", h.ticketTime);
  io("drawtime", h.drawtime);
  io("wheel_no", h.wheelNo);
  io("win_number", h.winNumber);
  io("total_bet", h.totalBet);
  io("total_win", h.totalWin);
  io("last_id", h.lastId);
  io("claim_status", h.claimStatus);
  io("status", h.status);
  io("end_amount", h.endAmount);
};

std::optional<HistoryRerurazodaru> HistoryRerurazodaru::fromJson(const QJsonObject& json,
                                                                 QString* error) {
  return readRecord<HistoryRerurazodaru>(JsonRead(json, QStringLiteral("ticket line")),
                                         kTicketLineFields, error);
}

QJsonObject HistoryRerurazodaru::toJson() const { return writeRecord(*this, kTicketLineFields); }

// The bet-history and the unclaimed replies.
constexpr auto kTicketListFields = [](auto& m, auto& io) {
  // m is generic, so the table serves the shared base when writing and either derived reply when
  // reading.
  io("success", m.success);
  io("message", m.message);
  io("result_count", m.resultCount);
  io("history_rerurazodaru", m.historyRerurazodaru);
};

// Writing through the base loses nothing, because the two derived replies add no members.
QJsonObject TicketListReply::toJson() const { return writeRecord(*this, kTicketListFields); }

std::optional<ReruraZodaruHistoryModel> ReruraZodaruHistoryModel::fromJson(const QJsonObject& json,
                                                                           QString* error) {
  // The derived type is named here because the reader builds and returns that type, not the shared
  // base.
  return readRecord<ReruraZodaruHistoryModel>(JsonRead(json), kTicketListFields, error);
}

std::optional<TCUnclaimedModel> TCUnclaimedModel::fromJson(const QJsonObject& json,
                                                           QString* error) {
  return readRecord<TCUnclaimedModel>(JsonRead(json), kTicketListFields, error);
}

namespace report {

std::optional<Data> Data::fromJson(const QJsonObject& json, QString* error) {
  // The "report" prefix tells a fault in the totals from one in the dates of the reply around
  // them.
  return readRecord<Data>(JsonRead(json, QStringLiteral("report")), kSaleReportFields, error);
}

QJsonObject Data::toJson() const { return writeRecord(*this, kSaleReportFields); }

}  // namespace report

constexpr auto kReportDetailsFields = [](auto& m, auto& io) {
  io("start_date", m.startDate);
  io("end_date", m.endDate);
  // The totals are a nested record with a table of their own; only the dates are plain members of
  // this reply.
  io("data", m.data);
};

std::optional<TcReportDetailsModel> TcReportDetailsModel::fromJson(const QJsonObject& json,
                                                                   QString* error) {
  return readRecord<TcReportDetailsModel>(JsonRead(json), kReportDetailsFields, error);
}

QJsonObject TcReportDetailsModel::toJson() const {
  return writeRecord(*this, kReportDetailsFields);
}

}  // namespace tamvi::rerura
