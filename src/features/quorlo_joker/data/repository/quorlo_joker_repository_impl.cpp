/*
 * Sends the card game's REST calls: results and history as GET with a query, and bets, reports,
 * unclaimed tickets and ticket checks as POST with a JSON body. Each call wraps the caller's
 * `done` with adaptReply and a reader that fits the reply. The class name is an alias of the
 * shared card repository, so these bodies are the shared class's own.
 */
#include "features/quorlo_joker/data/repository/quorlo_joker_repository_impl.h"

namespace tamvi::quorlo {

// Callers append the result straight to the path, so it has to bring its own leading separator.
QString QuorloJokerRepositoryImpl::query(
    std::initializer_list<std::pair<const char*, QString>> pairs) {
  return queryString(pairs);
}

// Asks for one page of one date's results. `limit`, `offset` and `date` are passed on as given,
// with no range or format check here.
void QuorloJokerRepositoryImpl::quorloJokerResultApi(const QString& userId, int limit, int offset,
                                                     const QString& date, QObject* context,
                                                     Done<QJResultModel> done) {
  const QString q = query({{"user_id", userId},
                           {"limit", QString::number(limit)},
                           {"offset", QString::number(offset)},
                           {"date", date}});
  api_.getGetApiResponse(url(kResultPath) + q, context,
                         adaptReply<QJResultModel>(std::move(done), recordReader<QJResultModel>()));
}

// The body is sent as the caller built it, and the reply comes back as a plain object, so the
// caller has to read its members itself.
void QuorloJokerRepositoryImpl::quorloJokerBetApi(const QJsonObject& body, QObject* context,
                                                  Done<QJsonObject> done) {
  api_.getPostApiResponse(url(kBetPath), body, context,
                          adaptReply<QJsonObject>(std::move(done), plainObjectReader()));
}

// Pages like the result call, but over a span given by two dates instead of a single one.
void QuorloJokerRepositoryImpl::quorloJokerHistoryApi(const QString& userId, int limit, int offset,
                                                      const QString& fromDate,
                                                      const QString& toDate, QObject* context,
                                                      Done<Ruror12HistoryModel> done) {
  const QString q = query({{"user_id", userId},
                           {"limit", QString::number(limit)},
                           {"offset", QString::number(offset)},
                           {"from_date", fromDate},
                           {"to_date", toDate}});
  api_.getGetApiResponse(
      url(kHistoryPath) + q, context,
      adaptReply<Ruror12HistoryModel>(std::move(done), recordReader<Ruror12HistoryModel>()));
}

// User and filter members, if wanted, have to be in `body` already; nothing is added here.
void QuorloJokerRepositoryImpl::quorloJokerReportApi(const QJsonObject& body, QObject* context,
                                                     Done<Ruror12ReportModel> done) {
  api_.getPostApiResponse(
      url(kReportPath), body, context,
      adaptReply<Ruror12ReportModel>(std::move(done), recordReader<Ruror12ReportModel>()));
}

// Works like the report call, but has its own path and record type, so the two readers must not be
// swapped.
void QuorloJokerRepositoryImpl::unclaimedHistoryApi(const QJsonObject& body, QObject* context,
                                                    Done<Ruror12UnclaimedModel> done) {
  api_.getPostApiResponse(
      url(kUnclaimedPath), body, context,
      adaptReply<Ruror12UnclaimedModel>(std::move(done), recordReader<Ruror12UnclaimedModel>()));
}

// Like the bet call, it hands the reply over as a plain object, with no record type to check its
// members.
void QuorloJokerRepositoryImpl::checkTicketApi(const QJsonObject& body, QObject* context,
                                               Done<QJsonObject> done) {
  api_.getPostApiResponse(url(kCheckTicketPath), body, context,
                          adaptReply<QJsonObject>(std::move(done), plainObjectReader()));
}

}  // namespace tamvi::quorlo
