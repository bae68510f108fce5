#include "features/card_games/card_json_read.h"
#include "features/quorlo_joker/data/models/quorlo_joker_bet_model.h"
#include "features/quorlo_joker/data/models/quorlo_joker_result_model.h"
#include "features/quorlo_joker/data/models/ruror12_history_model.h"
#include "features/quorlo_joker/data/models/ruror12_report_model.h"
#include "features/quorlo_joker/data/models/ruror12_unclaimed_model.h"
#include "features/quorlo_joker/domain/quorlo_joker_cards.h"

#include <QJsonDocument>

namespace tamvi::quorlo {
namespace {

using cards::CardJsonRead;

template <typename T>
std::optional<T> done(const CardJsonRead& read, T value, QString* error) {
  if (read.ok()) return value;
  if (error) *error = read.error();
  return std::nullopt;
}

template <typename T>
bool readList(const QJsonArray& list, QList<T>& out, CardJsonRead& read) {
  for (const QJsonValue& element : list) {
    QString fault;
    std::optional<T> entry = T::fromJson(element.toObject(), &fault);
    if (!entry) {
      read.fail(fault);
      return false;
    }
    out.append(*entry);
  }
  return true;
}

QJsonValue orNull(const std::optional<QJsonValue>& value) {
  return value ? *value : QJsonValue(QJsonValue::Null);
}
QJsonValue orNull(const std::optional<QString>& value) {
  return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}
QJsonValue orNull(const std::optional<bool>& value) {
  return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

}  // namespace

std::optional<QJResultData> QJResultData::fromJson(const QJsonObject& json, QString* error) {
  CardJsonRead read(json);
  QJResultData r;
  r.winNumber = read.whole("win_number");
  r.winCard = read.textForm("win_card");
  if (r.winCard.isEmpty() && r.winNumber > 0) r.winCard = QuorloJokerCards::cardOf(r.winNumber);
  r.id = read.whole("id");
  r.periodNo = read.whole("period_no");
  r.jackpot = read.whole("jackpot", 1);
  r.status = read.whole("status");
  r.time = read.text("time");
  r.drawtime = read.present("drawtime") ? read.textForm("drawtime") : read.textForm("draw_time");
  return done(read, r, error);
}

std::optional<QJResultModel> QJResultModel::fromJson(const QJsonObject& json, QString* error) {
  CardJsonRead read(json);
  QJResultModel m;
  readList(read.objects("result_16"), m.result16, read);
  m.success = read.flag("success");
  m.message = read.text("message");
  m.winAmount = read.asSent("win_amount");
  return done(read, m, error);
}

std::optional<Ruror12HistoryEntry> Ruror12HistoryEntry::fromJson(const QJsonObject& json,
                                                                 QString* error) {
  CardJsonRead read(json);
  Ruror12HistoryEntry e;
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

std::optional<Ruror12HistoryModel> Ruror12HistoryModel::fromJson(const QJsonObject& json,
                                                                 QString* error) {
  CardJsonRead read(json);
  Ruror12HistoryModel m;
  readList(read.objects("data"), m.data, read);
  m.success = read.flag("success");
  m.message = read.text("message");
  m.resultCount = read.whole("result_count");
  return done(read, m, error);
}

std::optional<Ruror12ReportData> Ruror12ReportData::fromJson(const QJsonObject& json,
                                                             QString* error) {
  CardJsonRead read(json);
  Ruror12ReportData d;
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

std::optional<Ruror12ReportModel> Ruror12ReportModel::fromJson(const QJsonObject& json,
                                                               QString* error) {
  CardJsonRead read(json);
  Ruror12ReportModel m;
  m.startDate = read.text("start_date");
  m.endDate = read.text("end_date");
  if (read.present("data")) {
    const QJsonValue data = json.value("data");
    if (!data.isObject()) {
      read.fail(QStringLiteral("\"data\" is not an object"));
    } else {
      QString fault;
      m.data = Ruror12ReportData::fromJson(data.toObject(), &fault);
      if (!m.data) read.fail(fault);
    }
  }
  return done(read, m, error);
}

std::optional<Ruror12UnclaimedData> Ruror12UnclaimedData::fromJson(const QJsonObject& json,
                                                                   QString* error) {
  CardJsonRead read(json);
  Ruror12UnclaimedData d;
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

QJsonObject Ruror12UnclaimedData::toJson() const {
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

std::optional<Ruror12UnclaimedModel> Ruror12UnclaimedModel::fromJson(const QJsonObject& json,
                                                                     QString* error) {
  CardJsonRead read(json);
  Ruror12UnclaimedModel m;
  m.success = read.optFlag("success");
  m.message = read.optText("message");
  m.resultCount = read.optAsSent("result_count");
  if (read.present("data")) {
    QList<Ruror12UnclaimedData> list;
    if (readList(read.objects("data"), list, read)) m.data = list;
  }
  return done(read, m, error);
}

QJsonObject Ruror12UnclaimedModel::toJson() const {
  QJsonObject out{{"success", orNull(success)},
                  {"message", orNull(message)},
                  {"result_count", orNull(resultCount)}};
  if (data) {
    QJsonArray list;
    for (const Ruror12UnclaimedData& entry : *data) list.append(entry.toJson());
    out.insert("data", list);
  }
  return out;
}

QString QuorloJokerBetRequest::toJsonText() const {
  // QJsonObject sorts its keys; the log line keeps the request's own order.
  auto text = [](const QJsonValue& value) {
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
  };
  QStringList lines;
  for (const QuorloJokerBetEntry& entry : bets) {
    lines << QStringLiteral("{\"game_id\":%1,\"amount\":%2}").arg(entry.gameId).arg(entry.amount);
  }
  return QStringLiteral(
             "{\"user_id\":%1,\"bets\":[%2],\"ticket_time\":%3,\"drawtime\":%4,"
             "\"isprinter\":%5}")
      .arg(text(userId), lines.join(QLatin1Char(',')), text(ticketTime), text(drawtime),
           isPrinter ? QStringLiteral("true") : QStringLiteral("false"));
}

}  // namespace tamvi::quorlo
