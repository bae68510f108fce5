/*
 * Reads the draw results from JSON and writes a bet request as text for the log. The names are
 * aliases of the shared card records, so a change here reaches whatever else uses those types.
 * Reading gathers faults in one CardJsonRead, and done() decides at the end whether the record is
 * handed out.
 */
#include "features/card_games/card_json_read.h"
#include "features/quorlo_joker/data/models/quorlo_joker_bet_model.h"
#include "features/quorlo_joker/data/models/quorlo_joker_result_model.h"
#include "features/quorlo_joker/domain/quorlo_joker_cards.h"

#include <QJsonDocument>

namespace tamvi::quorlo {
namespace {

using cards::CardJsonRead;

// Meant as the last step of a fromJson: `error` is written only on failure, and may be null.
template <typename T>
std::optional<T> done(const CardJsonRead& read, T value, QString* error) {
  if (read.ok()) return value;
  if (error) *error = read.error();
  return std::nullopt;
}

// Stops at the first unreadable entry. Earlier entries stay in `out`; the caller ignores the
// return value and relies on the fault left in `read`.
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

}  // namespace

std::optional<QJResultData> QJResultData::fromJson(const QJsonObject& json, QString* error) {
  CardJsonRead read(json);
  QJResultData r;
  r.winNumber = read.whole("win_number");
  r.winCard = read.textForm("win_card");
  // The card sent by the server wins; the number is used only when that text is empty and the
  // number is positive.
  if (r.winCard.isEmpty() && r.winNumber > 0) r.winCard = QuorloJokerCards::cardOf(r.winNumber);
  r.id = read.whole("id");
  r.periodNo = read.whole("period_no");
  r.jackpot = read.whole("jackpot", 1);
  r.status = read.whole("status");
  r.time = read.text("time");
  // "drawtime" is preferred, and "draw_time" is read only when it is not present.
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

QString QuorloJokerBetRequest::toJsonText() const {
  // QJsonObject sorts its keys; the log line keeps the request's own order.
  auto text = [](const QJsonValue& value) {
    // QJsonDocument holds only an array or object, so the value is wrapped in an array and the
    // brackets are cut off: ["a"] becomes "a" with its quotes kept.
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
  };
  QStringList lines;
  for (const QuorloJokerBetEntry& entry : bets) {
    lines << QStringLiteral("{\"game_id\":%1,\"amount\":%2}").arg(entry.gameId).arg(entry.amount);
  }
  // One arg call fills all five places in a single pass, so a "%2" inside a value is not replaced
  // in turn.
  return QStringLiteral(
             "{\"user_id\":%1,\"bets\":[%2],\"ticket_time\":%3,\"drawtime\":%4,"
             "\"isprinter\":%5}")
      .arg(text(userId), lines.join(QLatin1Char(',')), text(ticketTime), text(drawtime),
           isPrinter ? QStringLiteral("true") : QStringLiteral("false"));
}

}  // namespace tamvi::quorlo
