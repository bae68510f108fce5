#include "features/card_games/data/card_records.h"

#include "features/card_games/card_json_read.h"
#include "features/card_games/domain/card_table.h"

#include <QJsonDocument>

namespace tamvi::cards {
namespace {


template <typename T>
std::optional<T> done(const CardJsonRead& read, T value, QString* error) {
  if (read.ok()) return value;
  if (error) *error = read.error();
  return std::nullopt;
}

template <typename T>
bool readList(const char* key, QList<T>& out, CardJsonRead& read) {
  const QJsonArray list = read.objects(key);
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

QJsonValue orNull(const std::optional<SentValue>& value) {
  return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}
QJsonValue orNull(const std::optional<QString>& value) {
  return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}
QJsonValue orNull(const std::optional<bool>& value) {
  return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

}  // namespace

std::optional<CardResultData> CardResultData::fromJson(const QJsonObject& json, QString* error,
                                              const QJsonObject& numberText) {
  CardJsonRead read(json, numberText);
  CardResultData r;
  r.winNumber = read.whole("win_number");
  r.winCard = read.textForm("win_card");
  if (r.winCard.isEmpty() && r.winNumber > 0) r.winCard = CardTable::cardOf(r.winNumber);
  r.id = read.whole("id");
  r.periodNo = read.whole("period_no");
  r.jackpot = read.whole("jackpot", 1);
  r.status = read.whole("status");
  r.time = read.text("time");
  r.drawtime = read.present("drawtime") ? read.textForm("drawtime") : read.textForm("draw_time");
  return done(read, r, error);
}

std::optional<CardResultModel> CardResultModel::fromJson(const QJsonObject& json, QString* error,
                                              const QJsonObject& numberText) {
  CardJsonRead read(json, numberText);
  CardResultModel m;
  readList("result_16", m.result16, read);
  m.success = read.flag("success");
  m.message = read.text("message");
  m.winAmount = read.asSent("win_amount");
  return done(read, m, error);
}

std::optional<CardHistoryEntry> CardHistoryEntry::fromJson(const QJsonObject& json, QString* error,
                                              const QJsonObject& numberText) {
  CardJsonRead read(json, numberText);
  CardHistoryEntry e;
  e.periodNo = read.whole("period_no");
  e.amount = read.asSent("amount");
  e.winAmount = read.asSent("win_amount");
  e.endAmount = read.asSent("end_amount");
  e.ticketId = read.textForm("ticket_id");
  e.winNumber = read.whole("win_number");
  e.drawtime = read.text("drawtime");
  e.ticketTime = read.text("ticket_time");
  e.status = read.whole("status");
  e.winCard = read.text("win_card");
  return done(read, e, error);
}

std::optional<CardHistoryModel> CardHistoryModel::fromJson(const QJsonObject& json, QString* error,
                                              const QJsonObject& numberText) {
  CardJsonRead read(json, numberText);
  CardHistoryModel m;
  readList("data", m.data, read);
  m.success = read.flag("success");
  m.message = read.text("message");
  m.resultCount = read.whole("result_count");
  return done(read, m, error);
}

std::optional<CardReportData> CardReportData::fromJson(const QJsonObject& json, QString* error,
                                              const QJsonObject& numberText) {
  CardJsonRead read(json, numberText);
  CardReportData d;
  d.userId = read.whole("user_id");
  d.name = read.text("name");
  d.totalBet = read.asSent("total_bet");
  d.totalWin = read.asSent("total_win");
  d.claim = read.asSent("claim");
  d.unclaim = read.asSent("unclaim");
  d.endAmount = read.asSent("end_amount");
  d.commission = read.asSent("commission");
  d.ntp = read.asSent("ntp");
  return done(read, d, error);
}

std::optional<CardReportModel> CardReportModel::fromJson(const QJsonObject& json, QString* error,
                                              const QJsonObject& numberText) {
  CardJsonRead read(json, numberText);
  CardReportModel m;
  m.startDate = read.text("start_date");
  m.endDate = read.text("end_date");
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
  return done(read, m, error);
}

std::optional<CardUnclaimedData> CardUnclaimedData::fromJson(const QJsonObject& json, QString* error,
                                              const QJsonObject& numberText) {
  CardJsonRead read(json, numberText);
  CardUnclaimedData d;
  d.periodNo = read.optAsSent("period_no");
  d.totalBetAmount = read.optAsSent("total_bet_amount");
  d.totalWinAmount = read.optAsSent("total_win_amount");
  d.endAmount = read.optAsSent("end_amount");
  d.ticketId = read.optTextForm("ticket_id");
  d.winNumber = read.optAsSent("win_number");
  d.drawtime = read.optText("drawtime");
  d.ticketTime = read.optText("ticket_time");
  d.status = read.optAsSent("status");
  return done(read, d, error);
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

std::optional<CardUnclaimedModel> CardUnclaimedModel::fromJson(const QJsonObject& json, QString* error,
                                              const QJsonObject& numberText) {
  CardJsonRead read(json, numberText);
  CardUnclaimedModel m;
  m.success = read.optFlag("success");
  m.message = read.optText("message");
  m.resultCount = read.optAsSent("result_count");
  if (read.present("data")) {
    QList<CardUnclaimedData> list;
    if (readList("data", list, read)) m.data = list;
  }
  return done(read, m, error);
}

QJsonObject CardUnclaimedModel::toJson() const {
  QJsonObject out{{"success", orNull(success)},
                  {"message", orNull(message)},
                  {"result_count", orNull(resultCount)}};
  if (data) {
    QJsonArray list;
    for (const CardUnclaimedData& entry : *data) list.append(entry.toJson());
    out.insert("data", list);
  }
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
