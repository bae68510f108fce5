#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace tamvi::quorlo {

// The retailer's totals for a date range; amounts as sent.
struct Ruror12ReportData {
  qint64 userId = 0;
  QString name;
  QJsonValue totalBet = 0;
  QJsonValue totalWin = 0;
  QJsonValue claim = 0;
  QJsonValue unclaim = 0;
  QJsonValue endAmount = 0;
  QJsonValue commission = 0;
  QJsonValue ntp = 0;

  bool operator==(const Ruror12ReportData&) const = default;
  static std::optional<Ruror12ReportData> fromJson(const QJsonObject& json,
                                                   QString* error = nullptr);
};

struct Ruror12ReportModel {
  QString startDate;
  QString endDate;
  std::optional<Ruror12ReportData> data;  // none when the report has no data

  bool operator==(const Ruror12ReportModel&) const = default;
  static std::optional<Ruror12ReportModel> fromJson(const QJsonObject& json,
                                                    QString* error = nullptr);
};

}  // namespace tamvi::quorlo
