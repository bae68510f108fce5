#include "features/card_games/data/card_game_repository_impl.h"

#include "core/utils/json_number_text.h"

namespace tamvi::cards {
namespace {

// Reads the record with the reply's number text, so that amounts keep their written form.
template <typename T>
BaseApiServices::Done recordWithNumberText(RepoDone<T> done) {
  return [done = std::move(done)](const ApiResult& result) {
    const QJsonObject twin = jsonNumberTextTwin(result.raw).toObject();
    adaptReply<T>(done, [&twin](const QJsonObject& json, QString* error) {
      return T::fromJson(json, error, twin);
    })(result);
  };
}

}  // namespace

void CardGameRepositoryImpl::resultApi(const QString& userId, int limit, int offset,
                                       const QString& date, QObject* context,
                                       Done<CardResultModel> done) {
  const QString q = queryString({{"user_id", userId},
                                 {"limit", QString::number(limit)},
                                 {"offset", QString::number(offset)},
                                 {"date", date}});
  api_.getGetApiResponse(url("result") + q, context,
                         recordWithNumberText<CardResultModel>(std::move(done)));
}

void CardGameRepositoryImpl::betApi(const JsonBody& body, QObject* context,
                                    Done<QJsonObject> done) {
  api_.getPostApiResponse(url("bet"), body, context,
                          adaptReply<QJsonObject>(std::move(done), plainObjectReader()));
}

void CardGameRepositoryImpl::historyApi(const QString& userId, int limit, int offset,
                                        const QString& fromDate, const QString& toDate,
                                        QObject* context, Done<CardHistoryModel> done) {
  const QString q = queryString({{"user_id", userId},
                                 {"limit", QString::number(limit)},
                                 {"offset", QString::number(offset)},
                                 {"from_date", fromDate},
                                 {"to_date", toDate}});
  api_.getGetApiResponse(url("bet_history") + q, context,
                         recordWithNumberText<CardHistoryModel>(std::move(done)));
}

void CardGameRepositoryImpl::reportApi(const JsonBody& body, QObject* context,
                                       Done<CardReportModel> done) {
  api_.getPostApiResponse(url("user-bets"), body, context,
                          recordWithNumberText<CardReportModel>(std::move(done)));
}

void CardGameRepositoryImpl::unclaimedHistoryApi(const JsonBody& body, QObject* context,
                                                 Done<CardUnclaimedModel> done) {
  api_.getPostApiResponse(url("unclaimd_history"), body, context,
                          recordWithNumberText<CardUnclaimedModel>(std::move(done)));
}

void CardGameRepositoryImpl::checkTicketApi(const JsonBody& body, QObject* context,
                                            Done<QJsonObject> done) {
  api_.getPostApiResponse(url("check-ticket"), body, context,
                          adaptReply<QJsonObject>(std::move(done), plainObjectReader()));
}

}  // namespace tamvi::cards
