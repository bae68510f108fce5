/*
 * Turns staged bet lines into the JSON sent to the server and adds up their points.
 */
#include "features/rerura_zodaru/domain/tc_bet_model.h"

#include "core/utils/json_list.h"

namespace tamvi::rerura {

QString TcBetModel::gameIdText() const {
  // The width is a minimum: 7 on wheel 3 becomes "007", but 123 on wheel 2 stays "123".
  const int width = wheelNo == 2 ? 2 : wheelNo == 3 ? 3 : 0;
  return QString::number(gameId).rightJustified(width, QLatin1Char('0'));
}

JsonBody TcBetModel::toBody() const {
  return {{"game_id", gameIdText()}, {"amount", selectedValue}, {"wheel_no", wheelNo}};
}

QJsonObject TcBetModel::toJson() const { return toBody().toObject(); }

QJsonArray toJsonList(const QList<TcBetModel>& lines) { return jsonArrayOf(lines); }

// An empty list sums to 0.
int sumOf(const QList<TcBetModel>& lines) {
  int total = 0;
  for (const TcBetModel& line : lines) total += line.selectedValue;
  return total;
}

}  // namespace tamvi::rerura
