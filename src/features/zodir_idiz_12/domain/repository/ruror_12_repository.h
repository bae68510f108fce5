#pragma once

#include "core/network/repo_reply.h"

#include "core/network/app_exception.h"
#include "features/zodir_idiz_12/data/models/ruror_12_history_model.h"
#include "features/zodir_idiz_12/data/models/ruror_12_report_model.h"
#include "features/zodir_idiz_12/data/models/ruror_12_result_model.h"
#include "features/zodir_idiz_12/data/models/ruror_12_unclaimed_model.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace tamvi::ruror12 {

using tamvi::RepoReply;

// Every REST call of the twelve-card game. `done` runs once when the call ends, unless `context`
// has been destroyed by then.
class Ruror12Repository {
 public:
  template <typename T>
  using Done = std::function<void(const RepoReply<T>&)>;
  virtual ~Ruror12Repository() = default;

  virtual void ruror12ResultApi(const QString& userId, int limit, int offset, const QString& date,
                                QObject* context, Done<Ruror12ResultModel> done) = 0;
  virtual void ruror12BetApi(const QJsonObject& body, QObject* context, Done<QJsonObject> done) = 0;
  virtual void ruror12HistoryApi(const QString& userId, int limit, int offset,
                                 const QString& fromDate, const QString& toDate, QObject* context,
                                 Done<Ruror12HistoryModel> done) = 0;
  virtual void ruror12ReportApi(const QJsonObject& body, QObject* context,
                                Done<Ruror12ReportModel> done) = 0;
  virtual void unclaimedHistoryApi(const QJsonObject& body, QObject* context,
                                   Done<Ruror12UnclaimedModel> done) = 0;
  virtual void checkTicketApi(const QJsonObject& body, QObject* context,
                              Done<QJsonObject> done) = 0;
};

}  // namespace tamvi::ruror12
