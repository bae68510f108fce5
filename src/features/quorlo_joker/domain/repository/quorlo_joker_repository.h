#pragma once

#include "core/network/repo_reply.h"

#include "core/network/app_exception.h"
#include "features/quorlo_joker/data/models/quorlo_joker_result_model.h"
#include "features/quorlo_joker/data/models/ruror12_history_model.h"
#include "features/quorlo_joker/data/models/ruror12_report_model.h"
#include "features/quorlo_joker/data/models/ruror12_unclaimed_model.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace tamvi::quorlo {

using tamvi::RepoReply;

// Every REST call of the card-wheel game. `done` runs once when the call ends, unless `context`
// has been destroyed by then.
class QuorloJokerRepository {
 public:
  template <typename T>
  using Done = std::function<void(const RepoReply<T>&)>;
  virtual ~QuorloJokerRepository() = default;

  virtual void quorloJokerResultApi(const QString& userId, int limit, int offset,
                                    const QString& date, QObject* context,
                                    Done<QJResultModel> done) = 0;
  virtual void quorloJokerBetApi(const QJsonObject& body, QObject* context,
                                 Done<QJsonObject> done) = 0;
  virtual void quorloJokerHistoryApi(const QString& userId, int limit, int offset,
                                     const QString& fromDate, const QString& toDate,
                                     QObject* context, Done<Ruror12HistoryModel> done) = 0;
  virtual void quorloJokerReportApi(const QJsonObject& body, QObject* context,
                                    Done<Ruror12ReportModel> done) = 0;
  virtual void unclaimedHistoryApi(const QJsonObject& body, QObject* context,
                                   Done<Ruror12UnclaimedModel> done) = 0;
  virtual void checkTicketApi(const QJsonObject& body, QObject* context,
                              Done<QJsonObject> done) = 0;
};

}  // namespace tamvi::quorlo
