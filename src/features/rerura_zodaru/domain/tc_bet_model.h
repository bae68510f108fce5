#pragma once

#include "core/utils/json_body.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace tamvi::rerura {

// One staged bet line: points on one number of one wheel (1 single digit, 2 double, 3 triple).
struct TcBetModel {
  int gameId = 0;
  int selectedValue = 0;
  int wheelNo = 1;

  TcBetModel copyWith(int newValue) const { return {gameId, newValue, wheelNo}; }
  // "game_id" padded to the wheel's width ("7", "07", "007"), "amount", "wheel_no".
  JsonBody toBody() const;
  QJsonObject toJson() const;
  QString gameIdText() const;
  bool operator==(const TcBetModel&) const = default;
};

QJsonArray toJsonList(const QList<TcBetModel>& lines);
int sumOf(const QList<TcBetModel>& lines);

}  // namespace tamvi::rerura
