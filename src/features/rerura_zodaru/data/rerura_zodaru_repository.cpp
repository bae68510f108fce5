/*
 * Sends the game's requests through api_ and hands each reply to the caller's done. The round
 * results and the bet history are fetched with GET and a query string, the others with POST and a
 * body the caller has built. An adapter chosen for each request turns the reply into a record or
 * leaves it as a plain JSON object.
 */
#include "features/rerura_zodaru/data/rerura_zodaru_repository.h"

namespace tamvi::rerura {

QString ReruraZodaruRepositoryImpl::query(
    std::initializer_list<std::pair<const char*, QString>> pairs) {
  // The callers append this text directly to the address, so it has to bring its own leading
  // separator.
  return queryString(pairs);
}

void ReruraZodaruRepositoryImpl::reruraZodaruBetApi(const JsonBody& body, QObject* context,
                                                    Done<QJsonObject> done) {
  // The reply stays a plain object, so the caller reads its members itself; the body is passed on
  // without a check of its fields.
  api_.getPostApiResponse(url(kBetPath), body, context, adaptObjectWithIds(done));
}

void ReruraZodaruRepositoryImpl::reruraZodaruResultApi(const QString& userId, int limit, int offset,
                                                       const QString& date, const QString& type,
                                                       QObject* context,
                                                       Done<ReruraZodaruResultModel> done) {
  // The numbers become decimal text because the pairs hold strings. They are sent as given,
  // without a range check: limit 20 and offset 40 go out as "20" and "40".
  const QString q = query({{"user_id", userId},
                           {"limit", QString::number(limit)},
                           {"offset", QString::number(offset)},
                           {"date", date},
                           {"type", type}});
  api_.getGetApiResponse(
      url(kResultPath) + q, context,
      adaptReply<ReruraZodaruResultModel>(done, recordReader<ReruraZodaruResultModel>()));
}

void ReruraZodaruRepositoryImpl::reruraZodaruHistoryApi(const QString& userId, int /*limit*/,
                                                        int offset, const QString& fromDate,
                                                        const QString& toDate, const QString& type,
                                                        QObject* context,
                                                        Done<ReruraZodaruHistoryModel> done) {
  // The limit argument is ignored and 10 is sent, so a call with limit 50 still asks for 10 lines;
  // offset is what moves through the history.
  const QString q = query({{"user_id", userId},
                           {"limit", QStringLiteral("10")},
                           {"offset", QString::number(offset)},
                           {"from_date", fromDate},
                           {"to_date", toDate},
                           {"type", type}});
  api_.getGetApiResponse(url(kHistoryPath) + q, context,
                         adaptRecordWithIds<ReruraZodaruHistoryModel>(done));
}

void ReruraZodaruRepositoryImpl::tcReportHistoryApi(const JsonBody& body, QObject* context,
                                                    Done<TcReportDetailsModel> done) {
  // The sale report is read with the plain record reader, as the round results are, while the two
  // ticket lists use the adapter with ids.
  api_.getPostApiResponse(
      url(kReportPath), body, context,
      adaptReply<TcReportDetailsModel>(done, recordReader<TcReportDetailsModel>()));
}

void ReruraZodaruRepositoryImpl::unclaimedTCHistoryApi(const JsonBody& body, QObject* context,
                                                       Done<TCUnclaimedModel> done) {
  // This takes the same adapter as the bet history, since both replies share one layout and differ
  // only in type.
  api_.getPostApiResponse(url(kUnclaimedPath), body, context,
                          adaptRecordWithIds<TCUnclaimedModel>(done));
}

void ReruraZodaruRepositoryImpl::checkTicketTcApi(const JsonBody& body, QObject* context,
                                                  Done<QJsonObject> done) {
  // Like the bet reply, this one reaches the caller as a plain object with no record type behind
  // it.
  api_.getPostApiResponse(url(kCheckTicketPath), body, context, adaptObjectWithIds(done));
}

}  // namespace tamvi::rerura
