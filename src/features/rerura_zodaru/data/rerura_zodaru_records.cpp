#include "features/rerura_zodaru/data/rerura_zodaru_records.h"

#include "core/utils/json_list.h"
#include "core/utils/json_read.h"

namespace tamvi::rerura {
namespace {

// The text of a key when present and not empty.
std::optional<QString> nonEmptyText(const JsonRead& read, const char* key) {
  std::optional<QString> text = jsonScalarText(read.any(key));
  if (text && text->isEmpty()) return std::nullopt;
  return text;
}

}  // namespace

qint64 ResultReruraZodaru::idNumber() const { return jsonIntOrZero(id); }

int ResultReruraZodaru::jackpotMultiplier() const {
  const qint64 n = jsonIntOrZero(jackpot);
  return n >= 2 && n <= 10 ? int(n) : 1;
}

std::optional<ResultReruraZodaru> ResultReruraZodaru::fromJson(const QJsonObject& json,
                                                               QString* error) {
  JsonRead read(json, QStringLiteral("result"));
  ResultReruraZodaru r;
  r.id = read.any("id");
  r.gamesNo = read.any("games_no");
  r.wheel1Index = read.integer("wheel1_index");
  r.wheel1Result = read.integer("wheel1_result");
  r.wheel2Index = read.integer("wheel2_index");
  r.wheel2Result = read.integer("wheel2_result");
  r.wheel3Index = read.integer("wheel3_index");
  r.wheel3Result = read.integer("wheel3_result");
  r.jackpot = read.any("jackpot");
  r.status = read.any("status");
  r.time = jsonScalarText(read.any("time"));
  r.drawtime = jsonScalarText(read.any("drawtime"));
  if (!r.drawtime) r.drawtime = jsonScalarText(read.any("draw_time"));
  if (!read.ok()) return readFailed<ResultReruraZodaru>(read, error);

  const std::optional<QString> d1 = jsonScalarText(read.any("wheel1_result"));
  const std::optional<QString> d2 = jsonScalarText(read.any("wheel2_result"));
  const std::optional<QString> d3 = jsonScalarText(read.any("wheel3_result"));
  // An empty single stays empty; only the double and triple fall back on the digits.
  r.wheel1winResult = jsonScalarText(read.any("wheel1win_result")).value_or(d1.value_or("0"));
  if (auto text = nonEmptyText(read, "wheel2win_result")) {
    r.wheel2winResult = *text;
  } else {
    r.wheel2winResult = d1 && d2 ? *d1 + *d2 : QStringLiteral("00");
  }
  if (auto text = nonEmptyText(read, "wheel3win_result")) {
    r.wheel3winResult = *text;
  } else {
    r.wheel3winResult = d1 && d2 && d3 ? *d1 + *d2 + *d3 : QStringLiteral("000");
  }
  return r;
}

QJsonObject ResultReruraZodaru::toJson() const {
  return {{"id", id},
          {"games_no", gamesNo},
          {"wheel1_index", orNull(wheel1Index)},
          {"wheel1_result", orNull(wheel1Result)},
          {"wheel2_index", orNull(wheel2Index)},
          {"wheel2_result", orNull(wheel2Result)},
          {"wheel3_index", orNull(wheel3Index)},
          {"wheel3_result", orNull(wheel3Result)},
          {"jackpot", jackpot},
          {"status", status},
          {"time", orNull(time)},
          {"drawtime", orNull(drawtime)},
          {"wheel1win_result", wheel1winResult},
          {"wheel2win_result", wheel2winResult},
          {"wheel3win_result", wheel3winResult}};
}

std::optional<ReruraZodaruResultModel> ReruraZodaruResultModel::fromJson(const QJsonObject& json,
                                                                         QString* error) {
  JsonRead read(json);
  ReruraZodaruResultModel m;
  m.success = read.boolean("success");
  m.message = read.text("message");
  m.winAmount = read.truncated("win_amount");
  m.firstWheelAmount = read.truncated("first_wheel_amount");
  m.secondWheelAmount = read.truncated("second_wheel_amount");
  m.thirdWheelAmount = read.truncated("third_wheel_amount");
  const std::optional<QJsonArray> list = read.objects("result_rerura_zodaru");
  if (!read.ok()) return readFailed<ReruraZodaruResultModel>(read, error);
  if (list) {
    m.resultReruraZodaru = recordsOf<ResultReruraZodaru>(*list, error);
    if (!m.resultReruraZodaru) return std::nullopt;
  }
  return m;
}

QJsonObject ReruraZodaruResultModel::toJson() const {
  QJsonObject json{{"success", orNull(success)},
                   {"message", orNull(message)},
                   {"win_amount", orNull(winAmount)},
                   {"first_wheel_amount", orNull(firstWheelAmount)},
                   {"second_wheel_amount", orNull(secondWheelAmount)},
                   {"third_wheel_amount", orNull(thirdWheelAmount)}};
  if (resultReruraZodaru) json.insert("result_rerura_zodaru", jsonArrayOf(*resultReruraZodaru));
  return json;
}

std::optional<HistoryRerurazodaru> HistoryRerurazodaru::fromJson(const QJsonObject& json,
                                                                 QString* error) {
  JsonRead read(json, QStringLiteral("ticket line"));
  HistoryRerurazodaru h;
  h.gamesNo = read.any("games_no");
  h.ticketId = read.id("ticket_id");
  h.ticketTime = read.text("ticket_time");
  h.drawtime = read.text("drawtime");
  h.wheelNo = read.any("wheel_no");
  h.winNumber = read.any("win_number");
  h.totalBet = read.any("total_bet");
  h.totalWin = read.any("total_win");
  h.lastId = read.any("last_id");
  h.claimStatus = read.any("claim_status");
  h.status = read.any("status");
  h.endAmount = read.any("end_amount");
  if (!read.ok()) return readFailed<HistoryRerurazodaru>(read, error);
  return h;
}

QJsonObject HistoryRerurazodaru::toJson() const {
  return {{"games_no", gamesNo},
          {"ticket_id", orNull(ticketId)},
          {"ticket_time", orNull(ticketTime)},
          {"drawtime", orNull(drawtime)},
          {"wheel_no", wheelNo},
          {"win_number", winNumber},
          {"total_bet", totalBet},
          {"total_win", totalWin},
          {"last_id", lastId},
          {"claim_status", claimStatus},
          {"status", status},
          {"end_amount", endAmount}};
}

bool TicketListReply::read(const QJsonObject& json, TicketListReply& out, QString* error) {
  JsonRead read(json);
  out.success = read.boolean("success");
  out.message = read.text("message");
  out.resultCount = read.any("result_count");
  const std::optional<QJsonArray> rows = read.objects("history_rerurazodaru");
  if (!read.ok()) {
    if (error) *error = read.error();
    return false;
  }
  if (rows) {
    out.historyRerurazodaru = recordsOf<HistoryRerurazodaru>(*rows, error);
    if (!out.historyRerurazodaru) return false;
  }
  return true;
}

QJsonObject TicketListReply::toJson() const {
  QJsonObject json{
      {"success", orNull(success)}, {"message", orNull(message)}, {"result_count", resultCount}};
  if (historyRerurazodaru) json.insert("history_rerurazodaru", jsonArrayOf(*historyRerurazodaru));
  return json;
}

std::optional<ReruraZodaruHistoryModel> ReruraZodaruHistoryModel::fromJson(const QJsonObject& json,
                                                                           QString* error) {
  ReruraZodaruHistoryModel m;
  if (!read(json, m, error)) return std::nullopt;
  return m;
}

std::optional<TCUnclaimedModel> TCUnclaimedModel::fromJson(const QJsonObject& json,
                                                           QString* error) {
  TCUnclaimedModel m;
  if (!read(json, m, error)) return std::nullopt;
  return m;
}

namespace report {

std::optional<Data> Data::fromJson(const QJsonObject& json, QString* error) {
  JsonRead read(json, QStringLiteral("report"));
  Data d;
  d.userId = read.any("user_id");
  d.name = read.text("name");
  d.totalBet = read.any("total_bet");
  d.totalWin = read.any("total_win");
  d.claim = read.any("claim");
  d.unclaim = read.any("unclaim");
  d.endAmount = read.any("end_amount");
  d.commission = read.any("commission");
  d.ntp = read.any("ntp");
  if (!read.ok()) return readFailed<Data>(read, error);
  return d;
}

QJsonObject Data::toJson() const {
  return {{"user_id", userId},       {"name", orNull(name)},     {"total_bet", totalBet},
          {"total_win", totalWin},   {"claim", claim},           {"unclaim", unclaim},
          {"end_amount", endAmount}, {"commission", commission}, {"ntp", ntp}};
}

}  // namespace report

std::optional<TcReportDetailsModel> TcReportDetailsModel::fromJson(const QJsonObject& json,
                                                                   QString* error) {
  JsonRead read(json);
  TcReportDetailsModel m;
  m.startDate = read.text("start_date");
  m.endDate = read.text("end_date");
  const std::optional<QJsonObject> data = read.object("data");
  if (!read.ok()) return readFailed<TcReportDetailsModel>(read, error);
  if (data) {
    m.data = report::Data::fromJson(*data, error);
    if (!m.data) return std::nullopt;
  }
  return m;
}

QJsonObject TcReportDetailsModel::toJson() const {
  QJsonObject json{{"start_date", orNull(startDate)}, {"end_date", orNull(endDate)}};
  if (data) json.insert("data", data->toJson());
  return json;
}

}  // namespace tamvi::rerura
