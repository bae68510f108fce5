#include "features/rerura_zodaru/domain/tc_bet_model.h"

namespace tamvi::rerura {

QString TcBetModel::gameIdText() const {
  const int width = wheelNo == 2 ? 2 : wheelNo == 3 ? 3 : 0;
  return QString::number(gameId).rightJustified(width, QLatin1Char('0'));
}

QJsonObject TcBetModel::toJson() const {
  return {{"game_id", gameIdText()}, {"amount", selectedValue}, {"wheel_no", wheelNo}};
}

QJsonArray toJsonList(const QList<TcBetModel>& lines) {
  QJsonArray out;
  for (const TcBetModel& line : lines) out.append(line.toJson());
  return out;
}

int sumOf(const QList<TcBetModel>& lines) {
  int total = 0;
  for (const TcBetModel& line : lines) total += line.selectedValue;
  return total;
}

}  // namespace tamvi::rerura
