#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace tamvi::rerura {

// One drawn round ("result_rerura_zodaru" entry).
struct ResultReruraZodaru {
  QJsonValue id;
  QJsonValue gamesNo;
  std::optional<int> wheel1Index;
  std::optional<int> wheel1Result;
  std::optional<int> wheel2Index;
  std::optional<int> wheel2Result;
  std::optional<int> wheel3Index;
  std::optional<int> wheel3Result;
  QJsonValue jackpot;
  QJsonValue status;
  std::optional<QString> time;
  std::optional<QString> drawtime;
  QString wheel1winResult;
  QString wheel2winResult;
  QString wheel3winResult;

  // "id" as the integer its text parses to, 0 when it does not.
  qint64 idNumber() const;
  // What the round's wins are multiplied by: "jackpot" when it is from 2 to 10, else 1.
  int jackpotMultiplier() const;
  static std::optional<ResultReruraZodaru> fromJson(const QJsonObject& json,
                                                    QString* error = nullptr);
  QJsonObject toJson() const;
  bool operator==(const ResultReruraZodaru&) const = default;
};

// The reply of the result request.
struct ReruraZodaruResultModel {
  std::optional<bool> success;
  std::optional<QString> message;
  std::optional<int> winAmount;
  std::optional<int> firstWheelAmount;
  std::optional<int> secondWheelAmount;
  std::optional<int> thirdWheelAmount;
  std::optional<QList<ResultReruraZodaru>> resultReruraZodaru;

  static std::optional<ReruraZodaruResultModel> fromJson(const QJsonObject& json,
                                                         QString* error = nullptr);
  QJsonObject toJson() const;
  bool operator==(const ReruraZodaruResultModel&) const = default;
};

// One ticket line of the bet history and of the unclaimed list.
struct HistoryRerurazodaru {
  QJsonValue gamesNo;
  std::optional<QString> ticketId;
  std::optional<QString> ticketTime;
  std::optional<QString> drawtime;
  QJsonValue wheelNo;
  QJsonValue winNumber;
  QJsonValue totalBet;
  QJsonValue totalWin;
  QJsonValue lastId;
  QJsonValue claimStatus;
  QJsonValue status;
  QJsonValue endAmount;

  static std::optional<HistoryRerurazodaru> fromJson(const QJsonObject& json,
                                                     QString* error = nullptr);
  QJsonObject toJson() const;
  bool operator==(const HistoryRerurazodaru&) const = default;
};

// The layout the bet-history and the unclaimed replies share.
struct TicketListReply {
  std::optional<bool> success;
  std::optional<QString> message;
  QJsonValue resultCount;
  std::optional<QList<HistoryRerurazodaru>> historyRerurazodaru;

  QJsonObject toJson() const;
  bool operator==(const TicketListReply&) const = default;
};

// The bet-history reply.
struct ReruraZodaruHistoryModel : TicketListReply {
  static std::optional<ReruraZodaruHistoryModel> fromJson(const QJsonObject& json,
                                                          QString* error = nullptr);
};

// The unclaimed-tickets reply.
struct TCUnclaimedModel : TicketListReply {
  static std::optional<TCUnclaimedModel> fromJson(const QJsonObject& json,
                                                  QString* error = nullptr);
};

namespace report {

// The totals of the sale report (not the profile's user record of the same name).
struct Data {
  QJsonValue userId;
  std::optional<QString> name;
  QJsonValue totalBet;
  QJsonValue totalWin;
  QJsonValue claim;
  QJsonValue unclaim;
  QJsonValue endAmount;
  QJsonValue commission;
  QJsonValue ntp;

  static std::optional<Data> fromJson(const QJsonObject& json, QString* error = nullptr);
  QJsonObject toJson() const;
  bool operator==(const Data&) const = default;
};

}  // namespace report

// The sale-report reply.
struct TcReportDetailsModel {
  std::optional<QString> startDate;
  std::optional<QString> endDate;
  std::optional<report::Data> data;

  static std::optional<TcReportDetailsModel> fromJson(const QJsonObject& json,
                                                      QString* error = nullptr);
  QJsonObject toJson() const;
  bool operator==(const TcReportDetailsModel&) const = default;
};

}  // namespace tamvi::rerura
