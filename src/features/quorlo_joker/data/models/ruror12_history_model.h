#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace tamvi::quorlo {

// One ticket of the bet history; amounts as sent.
struct Ruror12HistoryEntry {
  qint64 periodNo = 0;
  QJsonValue amount = 0;
  QJsonValue winAmount = 0;
  QJsonValue endAmount = 0;
  QString ticketId;
  qint64 winNumber = 0;
  QString drawtime;
  QString ticketTime;
  qint64 status = 0;
  QString winCard;

  bool operator==(const Ruror12HistoryEntry&) const = default;
  static std::optional<Ruror12HistoryEntry> fromJson(const QJsonObject& json,
                                                     QString* error = nullptr);
};

struct Ruror12HistoryModel {
  QList<Ruror12HistoryEntry> data;
  bool success = false;
  QString message;
  qint64 resultCount = 0;

  bool operator==(const Ruror12HistoryModel&) const = default;
  static std::optional<Ruror12HistoryModel> fromJson(const QJsonObject& json,
                                                     QString* error = nullptr);
};

}  // namespace tamvi::quorlo
