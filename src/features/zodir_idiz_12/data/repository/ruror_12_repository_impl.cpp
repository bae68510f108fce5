/*
 * Turns the game's six requests into HTTP calls and their replies into typed results. The result
 * and history lookups are GETs whose arguments travel in the query string; the other four POST the
 * caller's JSON object as it stands. No method returns the outcome: it reaches `done` through
 * adaptReply, which is given the reader for the expected type.
 */
#include "features/zodir_idiz_12/data/repository/ruror_12_repository_impl.h"

namespace tamvi::ruror12 {

// The callers append this text straight to the path and add no separator of their own.
QString Ruror12RepositoryImpl::query(std::initializer_list<std::pair<const char*, QString>> pairs) {
  return queryString(pairs);
}

void Ruror12RepositoryImpl::ruror12ResultApi(const QString& userId, int limit, int offset,
                                             const QString& date, QObject* context,
                                             Done<Ruror12ResultModel> done) {
  const QString q = query({{"user_id", userId},
                           {"limit", QString::number(limit)},
                           {"offset", QString::number(offset)},
                           {"date", date}});
  // `done` is moved into the adapter, so it must not be used after this call.
  api_.getGetApiResponse(
      url(kResultPath) + q, context,
      adaptReply<Ruror12ResultModel>(std::move(done), recordReader<Ruror12ResultModel>()));
}

void Ruror12RepositoryImpl::ruror12BetApi(const QJsonObject& body, QObject* context,
                                          Done<QJsonObject> done) {
  // The bet reply stays a plain JSON object, so the caller picks out its fields itself.
  api_.getPostApiResponse(url(kBetPath), body, context,
                          adaptReply<QJsonObject>(std::move(done), plainObjectReader()));
}

void Ruror12RepositoryImpl::ruror12HistoryApi(const QString& userId, int limit, int offset,
                                              const QString& fromDate, const QString& toDate,
                                              QObject* context, Done<Ruror12HistoryModel> done) {
  // Pages like the result lookup, but over two dates instead of one; both go out as given.
  const QString q = query({{"user_id", userId},
                           {"limit", QString::number(limit)},
                           {"offset", QString::number(offset)},
                           {"from_date", fromDate},
                           {"to_date", toDate}});
  api_.getGetApiResponse(
      url(kHistoryPath) + q, context,
      adaptReply<Ruror12HistoryModel>(std::move(done), recordReader<Ruror12HistoryModel>()));
}

void Ruror12RepositoryImpl::ruror12ReportApi(const QJsonObject& body, QObject* context,
                                             Done<Ruror12ReportModel> done) {
  api_.getPostApiResponse(
      url(kReportPath), body, context,
      adaptReply<Ruror12ReportModel>(std::move(done), recordReader<Ruror12ReportModel>()));
}

void Ruror12RepositoryImpl::unclaimedHistoryApi(const QJsonObject& body, QObject* context,
                                                Done<Ruror12UnclaimedModel> done) {
  api_.getPostApiResponse(
      url(kUnclaimedPath), body, context,
      adaptReply<Ruror12UnclaimedModel>(std::move(done), recordReader<Ruror12UnclaimedModel>()));
}

void Ruror12RepositoryImpl::checkTicketApi(const QJsonObject& body, QObject* context,
                                           Done<QJsonObject> done) {
  // As with a bet, the reply is handed on as a plain object and not read into a record.
  api_.getPostApiResponse(url(kCheckTicketPath), body, context,
                          adaptReply<QJsonObject>(std::move(done), plainObjectReader()));
}

}  // namespace tamvi::ruror12
