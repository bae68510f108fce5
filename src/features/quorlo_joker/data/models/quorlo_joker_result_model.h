#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace tamvi::quorlo {

// One drawn round.
struct QJResultData {
  qint64 id = 0;
  qint64 periodNo = 0;
  qint64 winNumber = 0;  // the drawn card's id, 1 to 12
  qint64 jackpot = 1;    // the round's multiplier
  qint64 status = 0;
  QString time;
  QString drawtime;
  QString winCard;  // a card code, "" when unknown

  bool operator==(const QJResultData&) const = default;
  // None, with the fault in `error`, when a value has the wrong type.
  static std::optional<QJResultData> fromJson(const QJsonObject& json, QString* error = nullptr);
};

// The reply of the result call: the latest rounds, newest first.
struct QJResultModel {
  QList<QJResultData> result16;
  bool success = false;
  QString message;
  QJsonValue winAmount = 0;  // as sent

  bool operator==(const QJResultModel&) const = default;
  static std::optional<QJResultModel> fromJson(const QJsonObject& json, QString* error = nullptr);
};

}  // namespace tamvi::quorlo
