/*
 * Converts the card game records between JSON objects and structs. A generic lambda per record
 * lists its JSON keys beside its members, and the same lambda drives both directions: readRecord
 * or readFields fills a struct through it, writeRecord produces the object from it. A key added to
 * a table is thus read and written at once. CardResultData is the one record with steps outside
 * its table, for values that depend on more than one key.
 */
#include "features/card_games/data/card_records.h"

#include "core/services/printing/sale_report.h"
#include "core/utils/json_record.h"
#include "features/card_games/domain/card_table.h"

namespace tamvi::cards {
// `drawtime` is left out on purpose: it is read from either of two keys, which a single table line
// can't express, so fromJson and toJson handle it themselves.
constexpr auto kResultFields = [](auto& r, auto& io) {
  io("win_number", r.winNumber);
  io("win_card", r.winCard, JsonAs::textForm);
  io("id", r.id);
  io("period_no", r.periodNo);
  io("jackpot", r.jackpot);
  io("status", r.status);
  io("time", r.time);
};

std::optional<CardResultData> CardResultData::fromJson(const QJsonObject& json, QString* error,
                                                       const QJsonObject& numberText) {
  // The number text travels inside the reader, next to the object it belongs to, so the field
  // tables need not know about it.
  JsonRead read(json, numberText);
  CardResultData r;
  readFields(read, r, kResultFields);
  // Has to follow readFields, since it needs both values. A reply with win_number 5 and no
  // win_card gets "QH"; a number above 12 leaves the card "", because cardOf knows 1 to 12. A card
  // that was sent is kept even if the number names another.
  if (r.winCard.isEmpty() && r.winNumber > 0) r.winCard = CardTable::cardOf(r.winNumber);
  // Two spellings of the key are accepted, and "drawtime" wins when both are present.
  r.drawtime =
      read.present("drawtime") ? read.textFormOr("drawtime") : read.textFormOr("draw_time");
  return readDone(read, r, error);
}

QJsonObject CardResultData::toJson() const {
  QJsonObject json = writeRecord(*this, kResultFields);
  // Written under "drawtime" even if the value was read from "draw_time", so a written record
  // reads back the same.
  json.insert(QStringLiteral("drawtime"), drawtime);
  return json;
}

constexpr auto kResultModelFields = [](auto& m, auto& io) {
  io("result_16", m.result16);
  io("success", m.success);
  io("message", m.message);
  io("win_amount", m.winAmount);
};

std::optional<CardResultModel> CardResultModel::fromJson(const QJsonObject& json, QString* error,
                                                         const QJsonObject& numberText) {
  return readRecord<CardResultModel>(JsonRead(json, numberText), kResultModelFields, error);
}

QJsonObject CardResultModel::toJson() const { return writeRecord(*this, kResultModelFields); }

// What a ticket of the bet history and of the unclaimed list both carry.
constexpr auto kTicketFields = [](auto& t, auto& io) {
  // Generic over the record type: the history entry holds plain members here and the unclaimed
  // record holds optionals, so both structs have to keep these seven member names.
  io("period_no", t.periodNo);
  io("end_amount", t.endAmount);
  io("ticket_id", t.ticketId, JsonAs::textForm);
  io("win_number", t.winNumber);
  io("drawtime", t.drawtime);
  io("ticket_time", t.ticketTime);
  io("status", t.status);
};

constexpr auto kHistoryFields = [](auto& e, auto& io) {
  // Runs the shared ticket keys first, then adds the history's own. win_card stays as it was sent:
  // unlike CardResultData, an entry gets no card worked out from win_number.
  kTicketFields(e, io);
  io("amount", e.amount);
  io("win_amount", e.winAmount);
  io("win_card", e.winCard);
};

std::optional<CardHistoryEntry> CardHistoryEntry::fromJson(const QJsonObject& json, QString* error,
                                                           const QJsonObject& numberText) {
  return readRecord<CardHistoryEntry>(JsonRead(json, numberText), kHistoryFields, error);
}

QJsonObject CardHistoryEntry::toJson() const { return writeRecord(*this, kHistoryFields); }

constexpr auto kHistoryModelFields = [](auto& m, auto& io) {
  io("data", m.data);
  io("success", m.success);
  io("message", m.message);
  io("result_count", m.resultCount);
};

std::optional<CardHistoryModel> CardHistoryModel::fromJson(const QJsonObject& json, QString* error,
                                                           const QJsonObject& numberText) {
  return readRecord<CardHistoryModel>(JsonRead(json, numberText), kHistoryModelFields, error);
}

QJsonObject CardHistoryModel::toJson() const { return writeRecord(*this, kHistoryModelFields); }

std::optional<CardReportData> CardReportData::fromJson(const QJsonObject& json, QString* error,
                                                       const QJsonObject& numberText) {
  // Uses the shared kSaleReportFields instead of a table of its own, so renaming a member of
  // CardReportData means changing that table too.
  return readRecord<CardReportData>(JsonRead(json, numberText), kSaleReportFields, error);
}

QJsonObject CardReportData::toJson() const { return writeRecord(*this, kSaleReportFields); }

constexpr auto kReportModelFields = [](auto& m, auto& io) {
  io("start_date", m.startDate);
  io("end_date", m.endDate);
  io("data", m.data);
};

std::optional<CardReportModel> CardReportModel::fromJson(const QJsonObject& json, QString* error,
                                                         const QJsonObject& numberText) {
  return readRecord<CardReportModel>(JsonRead(json, numberText), kReportModelFields, error);
}

QJsonObject CardReportModel::toJson() const { return writeRecord(*this, kReportModelFields); }

constexpr auto kUnclaimedFields = [](auto& d, auto& io) {
  // The same ticket keys as in the history, applied to optional members, so an absent key can stay
  // distinct from a zero or an empty text.
  kTicketFields(d, io);
  io("total_bet_amount", d.totalBetAmount);
  io("total_win_amount", d.totalWinAmount);
};

std::optional<CardUnclaimedData> CardUnclaimedData::fromJson(const QJsonObject& json,
                                                             QString* error,
                                                             const QJsonObject& numberText) {
  return readRecord<CardUnclaimedData>(JsonRead(json, numberText), kUnclaimedFields, error);
}

QJsonObject CardUnclaimedData::toJson() const { return writeRecord(*this, kUnclaimedFields); }

constexpr auto kUnclaimedModelFields = [](auto& m, auto& io) {
  io("success", m.success);
  io("message", m.message);
  io("result_count", m.resultCount);
  io("data", m.data);
};

std::optional<CardUnclaimedModel> CardUnclaimedModel::fromJson(const QJsonObject& json,
                                                               QString* error,
                                                               const QJsonObject& numberText) {
  return readRecord<CardUnclaimedModel>(JsonRead(json, numberText), kUnclaimedModelFields, error);
}

QJsonObject CardUnclaimedModel::toJson() const { return writeRecord(*this, kUnclaimedModelFields); }

}  // namespace tamvi::cards
