#include "core/services/printing/sale_report.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tamvi {

SaleReportRecord SaleReportRecord::fromJson(const QJsonObject& json) {
  return {json.value(QStringLiteral("total_bet")), json.value(QStringLiteral("total_win")),
          json.value(QStringLiteral("claim")), json.value(QStringLiteral("commission")),
          json.value(QStringLiteral("ntp"))};
}

SaleReportTotals SaleReportTotals::read(const std::optional<SaleReportRecord>& record) {
  SaleReportTotals totals;
  if (!record) return totals;
  const struct {
    const char* name;
    const QJsonValue& value;
    QString& out;
  } fields[] = {{"totalBet", record->totalBet, totals.sale},
                {"totalWin", record->totalWin, totals.win},
                {"claim", record->claim, totals.claim},
                {"commission", record->commission, totals.commission},
                {"ntp", record->ntp, totals.ntp}};
  for (const auto& field : fields) {
    if (field.value.isNull() || field.value.isUndefined()) continue;
    if (!field.value.isDouble()) {
      const QString shown =
          field.value.isString()
              ? QStringLiteral("\"%1\"").arg(field.value.toString())
              : QString::fromUtf8(
                    QJsonDocument(QJsonArray{field.value}).toJson(QJsonDocument::Compact));
      totals.error = QStringLiteral("%1 is not a number: %2").arg(QLatin1String(field.name), shown);
      break;
    }
    field.out = QString::number(field.value.toDouble(), 'f', 2);
  }
  return totals;
}

}  // namespace tamvi
