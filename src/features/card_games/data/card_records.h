#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

#include "core/utils/json_body.h"
#include "core/utils/json_list.h"
#include "core/utils/json_number_text.h"

// Amounts keep the text in which they arrived when the reply is read with its number text.
// The records of the card games' REST replies and bet request; both games read and write the
// same layout.
namespace tamvi::cards {

// One bet line: points staked on one card (game id 1 to 12).
struct CardBetEntry {
  int gameId = 0;
  int amount = 0;

  bool operator==(const CardBetEntry&) const = default;
  JsonBody toBody() const { return {{"game_id", gameId}, {"amount", amount}}; }
  QJsonObject toJson() const { return toBody().toObject(); }
};

// The body of the bet call.
struct CardBetRequest {
  QString userId;
  QList<CardBetEntry> bets;
  QString ticketTime;
  QString drawtime;
  bool isPrinter = false;

  // The body as it is posted, its keys in the order the server documents them.
  JsonBody toBody() const {
    return {{"user_id", userId},
            {"bets", jsonBodiesOf(bets)},
            {"ticket_time", ticketTime},
            {"drawtime", drawtime},
            {"isprinter", isPrinter}};
  }
  QJsonObject toJson() const { return toBody().toObject(); }
  // The body's text, as it is posted.
  QString toJsonText() const { return QString::fromUtf8(toBody().toJson()); }
};

// One drawn round.
struct CardResultData {
  qint64 id = 0;
  qint64 periodNo = 0;
  qint64 winNumber = 0;  // the drawn card's id, 1 to 12
  qint64 jackpot = 1;    // the round's multiplier
  qint64 status = 0;
  QString time;
  QString drawtime;
  QString winCard;  // a card code, "" when unknown

  bool operator==(const CardResultData&) const = default;
  // None, with the fault in `error`, when a value has the wrong type.
  static std::optional<CardResultData> fromJson(const QJsonObject& json, QString* error = nullptr,
                                                const QJsonObject& numberText = {});
  QJsonObject toJson() const;
};

// The reply of the result call: the latest rounds, newest first.
struct CardResultModel {
  QList<CardResultData> result16;
  bool success = false;
  QString message;
  SentValue winAmount = 0;  // as sent

  bool operator==(const CardResultModel&) const = default;
  static std::optional<CardResultModel> fromJson(const QJsonObject& json, QString* error = nullptr,
                                                 const QJsonObject& numberText = {});
  QJsonObject toJson() const;
};

// One ticket of the bet history; amounts as sent.
struct CardHistoryEntry {
  qint64 periodNo = 0;
  SentValue amount = 0;
  SentValue winAmount = 0;
  SentValue endAmount = 0;
  QString ticketId;
  qint64 winNumber = 0;
  QString drawtime;
  QString ticketTime;
  qint64 status = 0;
  QString winCard;

  bool operator==(const CardHistoryEntry&) const = default;
  static std::optional<CardHistoryEntry> fromJson(const QJsonObject& json, QString* error = nullptr,
                                                  const QJsonObject& numberText = {});
  QJsonObject toJson() const;
};

struct CardHistoryModel {
  QList<CardHistoryEntry> data;
  bool success = false;
  QString message;
  qint64 resultCount = 0;

  bool operator==(const CardHistoryModel&) const = default;
  static std::optional<CardHistoryModel> fromJson(const QJsonObject& json, QString* error = nullptr,
                                                  const QJsonObject& numberText = {});
  QJsonObject toJson() const;
};

// The retailer's totals for a date range; amounts as sent.
struct CardReportData {
  qint64 userId = 0;
  QString name;
  SentValue totalBet = 0;
  SentValue totalWin = 0;
  SentValue claim = 0;
  SentValue unclaim = 0;
  SentValue endAmount = 0;
  SentValue commission = 0;
  SentValue ntp = 0;

  bool operator==(const CardReportData&) const = default;
  static std::optional<CardReportData> fromJson(const QJsonObject& json, QString* error = nullptr,
                                                const QJsonObject& numberText = {});
  QJsonObject toJson() const;
};

struct CardReportModel {
  QString startDate;
  QString endDate;
  std::optional<CardReportData> data;  // none when the report has no data

  bool operator==(const CardReportModel&) const = default;
  static std::optional<CardReportModel> fromJson(const QJsonObject& json, QString* error = nullptr,
                                                 const QJsonObject& numberText = {});
  QJsonObject toJson() const;
};

// One unclaimed winning ticket; every field may be absent, values as sent.
struct CardUnclaimedData {
  std::optional<SentValue> periodNo;
  std::optional<SentValue> totalBetAmount;
  std::optional<SentValue> totalWinAmount;
  std::optional<SentValue> endAmount;
  std::optional<QString> ticketId;  // text form
  std::optional<SentValue> winNumber;
  std::optional<QString> drawtime;
  std::optional<QString> ticketTime;
  std::optional<SentValue> status;

  bool operator==(const CardUnclaimedData&) const = default;
  static std::optional<CardUnclaimedData> fromJson(const QJsonObject& json,
                                                   QString* error = nullptr,
                                                   const QJsonObject& numberText = {});
  // All nine keys, absent ones as null.
  QJsonObject toJson() const;
};

struct CardUnclaimedModel {
  std::optional<bool> success;
  std::optional<QString> message;
  std::optional<SentValue> resultCount;
  std::optional<QList<CardUnclaimedData>> data;  // none: no list at all

  bool operator==(const CardUnclaimedModel&) const = default;
  static std::optional<CardUnclaimedModel> fromJson(const QJsonObject& json,
                                                    QString* error = nullptr,
                                                    const QJsonObject& numberText = {});
  // "success", "message", "result_count" always; "data" only when there is a list.
  QJsonObject toJson() const;
};

}  // namespace tamvi::cards
