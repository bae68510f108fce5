/*
 * Declares the asynchronous calls a card game makes, so that its users depend on this interface
 * and not on the network code. A call takes its parameters, a context object and a callback,
 * returns nothing, and delivers its outcome through the callback as a RepoReply.
 */
#pragma once

#include "core/network/repo_reply.h"
#include "core/utils/json_body.h"
#include "features/card_games/data/card_records.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <functional>

namespace tamvi::cards {

using tamvi::RepoReply;

// Every REST call of a card game. `done` runs once when the call ends, unless `context` has been
// destroyed by then.
class CardGameRepository {
 public:
  // The reply comes by reference, so a callback that needs it later has to copy it.
  template <typename T>
  using Done = std::function<void(const RepoReply<T>&)>;
  // Virtual because cardRepositoryAt hands implementations out as a unique_ptr to this base.
  virtual ~CardGameRepository() = default;

  virtual void resultApi(const QString& userId, int limit, int offset, const QString& date,
                         QObject* context, Done<CardResultModel> done) = 0;
  virtual void betApi(const JsonBody& body, QObject* context, Done<QJsonObject> done) = 0;
  virtual void historyApi(const QString& userId, int limit, int offset, const QString& fromDate,
                          const QString& toDate, QObject* context, Done<CardHistoryModel> done) = 0;
  virtual void reportApi(const JsonBody& body, QObject* context, Done<CardReportModel> done) = 0;
  virtual void unclaimedHistoryApi(const JsonBody& body, QObject* context,
                                   Done<CardUnclaimedModel> done) = 0;
  virtual void checkTicketApi(const JsonBody& body, QObject* context, Done<QJsonObject> done) = 0;
};

}  // namespace tamvi::cards
