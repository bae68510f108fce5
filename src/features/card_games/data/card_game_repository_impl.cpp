/*
 * Turns each card game request into one HTTP call and passes the adapted reply to the caller's
 * callback. Reads with simple parameters go out as GET with a query string, the others as POST
 * with the caller's body unchanged. The adapter chosen decides what the callback receives: a typed
 * model or a plain JSON object.
 */
#include "features/card_games/data/card_game_repository_impl.h"

namespace tamvi::cards {

void CardGameRepositoryImpl::resultApi(const QString& userId, int limit, int offset,
                                       const QString& date, QObject* context,
                                       Done<CardResultModel> done) {
  // The numbers become decimal text and are not range-checked here: a limit of 20 and an offset of
  // 40 are sent just so.
  const QString q = queryString({{"user_id", userId},
                                 {"limit", QString::number(limit)},
                                 {"offset", QString::number(offset)},
                                 {"date", date}});
  api_.getGetApiResponse(url("result") + q, context,
                         adaptReplyWithNumberText<CardResultModel>(std::move(done)));
}

void CardGameRepositoryImpl::betApi(const JsonBody& body, QObject* context,
                                    Done<QJsonObject> done) {
  // The reply stays a JSON object, so reading the outcome of the bet is left to the callback.
  api_.getPostApiResponse(url("bet"), body, context, adaptObjectWithIds(std::move(done)));
}

void CardGameRepositoryImpl::historyApi(const QString& userId, int limit, int offset,
                                        const QString& fromDate, const QString& toDate,
                                        QObject* context, Done<CardHistoryModel> done) {
  // Both dates are passed on as given, so the caller must supply them in the form the server
  // expects.
  const QString q = queryString({{"user_id", userId},
                                 {"limit", QString::number(limit)},
                                 {"offset", QString::number(offset)},
                                 {"from_date", fromDate},
                                 {"to_date", toDate}});
  api_.getGetApiResponse(url("bet_history") + q, context,
                         adaptReplyWithNumberText<CardHistoryModel>(std::move(done)));
}

void CardGameRepositoryImpl::reportApi(const JsonBody& body, QObject* context,
                                       Done<CardReportModel> done) {
  api_.getPostApiResponse(url("user-bets"), body, context,
                          adaptReplyWithNumberText<CardReportModel>(std::move(done)));
}

void CardGameRepositoryImpl::unclaimedHistoryApi(const JsonBody& body, QObject* context,
                                                 Done<CardUnclaimedModel> done) {
  api_.getPostApiResponse(url("unclaimd_history"), body, context,
                          adaptReplyWithNumberText<CardUnclaimedModel>(std::move(done)));
}

void CardGameRepositoryImpl::checkTicketApi(const JsonBody& body, QObject* context,
                                            Done<QJsonObject> done) {
  // Like betApi, this hands over the object itself, not a model.
  api_.getPostApiResponse(url("check-ticket"), body, context, adaptObjectWithIds(std::move(done)));
}

}  // namespace tamvi::cards
