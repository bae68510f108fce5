/*
 * Turns the totals of a sale report from JSON values into text that fits the printed lines. The
 * record pairs each server value with its written form, and the reading step then formats the
 * totals in a fixed order, which decides which of them keep "0" once one proves not to be a
 * number.
 */
#include "core/services/printing/sale_report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

namespace tamvi {

SaleReportRecord SaleReportRecord::fromJson(const QJsonObject& json, const QJsonObject& twin) {
  auto value = [&](const char* key) {
    return sentValue(json.value(QLatin1String(key)), twin.value(QLatin1String(key)));
  };
  return {value("total_bet"), value("total_win"), value("claim"), value("commission"),
          value("ntp")};
}

SaleReportTotals SaleReportTotals::read(const std::optional<SaleReportRecord>& record) {
  SaleReportTotals totals;
  if (!record) return totals;
  // The references tie each input to its output, so writing to `out` fills `totals` directly.
  const struct {
    const char* name;
    const SentValue& value;
    QString& out;
  } fields[] = {{"totalBet", record->totalBet, totals.sale},
                {"totalWin", record->totalWin, totals.win},
                {"claim", record->claim, totals.claim},
                {"commission", record->commission, totals.commission},
                {"ntp", record->ntp, totals.ntp}};
  for (const auto& field : fields) {
    if (field.value.isNull() || field.value.isUndefined()) continue;
    if (!field.value.isDouble()) {
      // Text is shown in quotes. Other values are wrapped in an array because QJsonDocument takes
      // no bare value, so true is shown as [true].
      const QString shown =
          field.value.isString()
              ? QStringLiteral("\"%1\"").arg(field.value.toString())
              : QString::fromUtf8(
                    QJsonDocument(QJsonArray{field.value}).toJson(QJsonDocument::Compact));
      totals.error = QStringLiteral("%1 is not a number: %2").arg(QLatin1String(field.name), shown);
      break;
    }
    field.out = QString::number(field.value.toDouble(), 'f', 2);
    // 1234.5 gives "1234.50" and stays. 1000000000000000 gives 19 characters with its decimals,
    // one too many, so the written text is used if it fits, else "1e+15".
    if (field.out.size() > kWidth) {
      const QString& written = field.value.writtenText();
      const double value = field.value.toDouble();
      field.out = !written.isEmpty() && written.size() <= kWidth
                      ? written
                      : QString::number(value, 'g', QLocale::FloatingPointShortest);
      // "-d.dddddddddde-308" is the longest form left.
      if (field.out.size() > kWidth) field.out = QString::number(value, 'g', kWidth - 7);
    }
  }
  return totals;
}

}  // namespace tamvi
