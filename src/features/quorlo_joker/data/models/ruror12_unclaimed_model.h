#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace tamvi::quorlo {

// One unclaimed winning ticket; every field may be absent, values as sent.
struct Ruror12UnclaimedData {
  std::optional<QJsonValue> periodNo;
  std::optional<QJsonValue> totalBetAmount;
  std::optional<QJsonValue> totalWinAmount;
  std::optional<QJsonValue> endAmount;
  std::optional<QString> ticketId;  // text form
  std::optional<QJsonValue> winNumber;
  std::optional<QString> drawtime;
  std::optional<QString> ticketTime;
  std::optional<QJsonValue> status;

  bool operator==(const Ruror12UnclaimedData&) const = default;
  static std::optional<Ruror12UnclaimedData> fromJson(const QJsonObject& json,
                                                      QString* error = nullptr);
  // All nine keys, absent ones as null.
  QJsonObject toJson() const;
};

struct Ruror12UnclaimedModel {
  std::optional<bool> success;
  std::optional<QString> message;
  std::optional<QJsonValue> resultCount;
  std::optional<QList<Ruror12UnclaimedData>> data;  // none: no list at all

  bool operator==(const Ruror12UnclaimedModel&) const = default;
  static std::optional<Ruror12UnclaimedModel> fromJson(const QJsonObject& json,
                                                       QString* error = nullptr);
  // "success", "message", "result_count" always; "data" only when there is a list.
  QJsonObject toJson() const;
};

}  // namespace tamvi::quorlo
