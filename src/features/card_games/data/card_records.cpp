#include "features/card_games/data/card_records.h"

#include "core/utils/json_list.h"
#include "core/utils/json_read.h"
#include "features/card_games/domain/card_table.h"

#include <QJsonDocument>

namespace tamvi::cards {
namespace {

template <typename T>
bool readList(const char* key, QList<T>& out, JsonRead& read) {
  const QJsonArray list = read.objects(key).value_or(QJsonArray());
  const QJsonArray twins = read.twinArray(key);
  for (qsizetype i = 0; i < list.size(); ++i) {
    QString fault;
    std::optional<T> entry = T::fromJson(list.at(i).toObject(), &fault, twins.at(i).toObject());
    if (!entry) {
      read.fail(fault);
      return false;
    }
    out.append(*entry);
  }
  return true;
}

}  // namespace

std::optional<CardResultData> CardResultData::fromJson(const QJsonObject& json, QString* error,
                                                       const QJsonObject& numberText) {
  JsonRead read(json, numberText);
  CardResultData r;
  r.winNumber = read.whole("win_number");
  r.winCard = read.textFormOr("win_card");
  if (r.winCard.isEmpty() && r.winNumber > 0) r.winCard = CardTable::cardOf(r.winNumber);
  r.id = read.whole("id");
  r.periodNo = read.whole("period_no");
  r.jackpot = read.whole("jackpot", 1);
  r.status = read.whole("status");
  r.time = read.textOr("time");
  r.drawtime =
      read.present("drawtime") ? read.textFormOr("drawtime") : read.textFormOr("draw_time");
  return readDone(read, r, error);
}

std::optional<CardResultModel> CardResultModel::fromJson(const QJsonObject& json, QString* error,
                                                         const QJsonObject& numberText) {
  JsonRead read(json, numberText);
  CardResultModel m;
  readList("result_16", m.result16, read);
  m.success = read.booleanOr("success");
  m.message = read.textOr("message");
  m.winAmount = read.sentOr("win_amount");
  return readDone(read, m, error);
}

std::optional<CardHistoryEntry> CardHistoryEntry::fromJson(const QJsonObject& json, QString* error,
                                                           const QJsonObject& numberText) {
  JsonRead read(json, numberText);
  CardHistoryEntry e;
  e.periodNo = read.whole("period_no");
  e.amount = read.sentOr("amount");
  e.winAmount = read.sentOr("win_amount");
  e.endAmount = read.sentOr("end_amount");
  e.ticketId = read.textFormOr("ticket_id");
  e.winNumber = read.whole("win_number");
  e.drawtime = read.textOr("drawtime");
  e.ticketTime = read.textOr("ticket_time");
  e.status = read.whole("status");
  e.winCard = read.textOr("win_card");
  return readDone(read, e, error);
}

std::optional<CardHistoryModel> CardHistoryModel::fromJson(const QJsonObject& json, QString* error,
                                                           const QJsonObject& numberText) {
  JsonRead read(json, numberText);
  CardHistoryModel m;
  readList("data", m.data, read);
  m.success = read.booleanOr("success");
  m.message = read.textOr("message");
  m.resultCount = read.whole("result_count");
  return readDone(read, m, error);
}

std::optional<CardReportData> CardReportData::fromJson(const QJsonObject& json, QString* error,
                                                       const QJsonObject& numberText) {
  JsonRead read(json, numberText);
  CardReportData d;
  d.userId = read.whole("user_id");
  d.name = read.textOr("name");
  d.totalBet = read.sentOr("total_bet");
  d.totalWin = read.sentOr("total_win");
  d.claim = read.sentOr("claim");
  d.unclaim = read.sentOr("unclaim");
  d.endAmount = read.sentOr("end_amount");
  d.commission = read.sentOr("commission");
  d.ntp = read.sentOr("ntp");
  return readDone(read, d, error);
}

std::optional<CardReportModel> CardReportModel::fromJson(const QJsonObject& json, QString* error,
                                                         const QJsonObject& numberText) {
  JsonRead read(json, numberText);
  CardReportModel m;
  m.startDate = read.textOr("start_date");
  m.endDate = read.textOr("end_date");
  if (read.present("data")) {
    const QJsonValue data = json.value("data");
    if (!data.isObject()) {
      read.fail(QStringLiteral("\"data\" is not an object"));
    } else {
      QString fault;
      m.data = CardReportData::fromJson(data.toObject(), &fault, read.twinObject("data"));
      if (!m.data) read.fail(fault);
    }
  }
  return readDone(read, m, error);
}

std::optional<CardUnclaimedData> CardUnclaimedData::fromJson(const QJsonObject& json,
                                                             QString* error,
                                                             const QJsonObject& numberText) {
  JsonRead read(json, numberText);
  CardUnclaimedData d;
  d.periodNo = read.sent("period_no");
  d.totalBetAmount = read.sent("total_bet_amount");
  d.totalWinAmount = read.sent("total_win_amount");
  d.endAmount = read.sent("end_amount");
  d.ticketId = read.textForm("ticket_id");
  d.winNumber = read.sent("win_number");
  d.drawtime = read.text("drawtime");
  d.ticketTime = read.text("ticket_time");
  d.status = read.sent("status");
  return readDone(read, d, error);
}

QJsonObject CardUnclaimedData::toJson() const {
  return {{"period_no", orNull(periodNo)},
          {"total_bet_amount", orNull(totalBetAmount)},
          {"total_win_amount", orNull(totalWinAmount)},
          {"end_amount", orNull(endAmount)},
          {"ticket_id", orNull(ticketId)},
          {"win_number", orNull(winNumber)},
          {"drawtime", orNull(drawtime)},
          {"ticket_time", orNull(ticketTime)},
          {"status", orNull(status)}};
}

std::optional<CardUnclaimedModel> CardUnclaimedModel::fromJson(const QJsonObject& json,
                                                               QString* error,
                                                               const QJsonObject& numberText) {
  JsonRead read(json, numberText);
  CardUnclaimedModel m;
  m.success = read.boolean("success");
  m.message = read.text("message");
  m.resultCount = read.sent("result_count");
  if (read.present("data")) {
    QList<CardUnclaimedData> list;
    if (readList("data", list, read)) m.data = list;
  }
  return readDone(read, m, error);
}

QJsonObject CardUnclaimedModel::toJson() const {
  QJsonObject out{{"success", orNull(success)},
                  {"message", orNull(message)},
                  {"result_count", orNull(resultCount)}};
  if (data) out.insert("data", jsonArrayOf(*data));
  return out;
}

QString CardBetRequest::toJsonText() const {
  // QJsonObject sorts its keys; the log line keeps the request's own order.
  auto text = [](const QJsonValue& value) {
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
  };
  QStringList lines;
  for (const CardBetEntry& entry : bets) {
    lines << QStringLiteral("{\"game_id\":%1,\"amount\":%2}").arg(entry.gameId).arg(entry.amount);
  }
  return QStringLiteral(
             "{\"user_id\":%1,\"bets\":[%2],\"ticket_time\":%3,\"drawtime\":%4,"
             "\"isprinter\":%5}")
      .arg(text(userId), lines.join(QLatin1Char(',')), text(ticketTime), text(drawtime),
           isPrinter ? QStringLiteral("true") : QStringLiteral("false"));
}

}  // namespace tamvi::cards
