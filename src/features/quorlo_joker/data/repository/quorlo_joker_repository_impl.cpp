#include "features/quorlo_joker/data/repository/quorlo_joker_repository_impl.h"

#include <QUrl>

namespace tamvi::quorlo {
namespace {

template <typename T, typename Read>
BaseApiServices::Done adapt(QuorloJokerRepository::Done<T> done, Read readRecord) {
  return [done = std::move(done), readRecord = std::move(readRecord)](const ApiResult& result) {
    RepoReply<T> reply;
    if (!result.ok()) {
      reply.error = result.error->toString();
    } else if (!result.body.isObject()) {
      reply.error = QStringLiteral("the reply is not a JSON object");
    } else {
      QString error;
      reply.value = readRecord(result.body.toObject(), &error);
      if (!reply.value) reply.error = QStringLiteral("unreadable reply: ") + error;
    }
    if (done) done(reply);
  };
}

template <typename T>
auto recordOf() {
  return [](const QJsonObject& json, QString* error) { return T::fromJson(json, error); };
}

auto plainObject() {
  return [](const QJsonObject& json, QString*) { return std::optional<QJsonObject>(json); };
}

}  // namespace

QString QuorloJokerRepositoryImpl::query(
    std::initializer_list<std::pair<const char*, QString>> pairs) {
  QString out;
  for (const auto& [key, value] : pairs) {
    out += out.isEmpty() ? QLatin1Char('?') : QLatin1Char('&');
    out +=
        QLatin1String(key) + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
  }
  return out;
}

void QuorloJokerRepositoryImpl::quorloJokerResultApi(const QString& userId, int limit, int offset,
                                                     const QString& date, QObject* context,
                                                     Done<QJResultModel> done) {
  const QString q = query({{"user_id", userId},
                           {"limit", QString::number(limit)},
                           {"offset", QString::number(offset)},
                           {"date", date}});
  api_.getGetApiResponse(url(kResultPath) + q, context,
                         adapt<QJResultModel>(std::move(done), recordOf<QJResultModel>()));
}

void QuorloJokerRepositoryImpl::quorloJokerBetApi(const QJsonObject& body, QObject* context,
                                                  Done<QJsonObject> done) {
  api_.getPostApiResponse(url(kBetPath), body, context,
                          adapt<QJsonObject>(std::move(done), plainObject()));
}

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
      adapt<Ruror12HistoryModel>(std::move(done), recordOf<Ruror12HistoryModel>()));
}

void QuorloJokerRepositoryImpl::quorloJokerReportApi(const QJsonObject& body, QObject* context,
                                                     Done<Ruror12ReportModel> done) {
  api_.getPostApiResponse(
      url(kReportPath), body, context,
      adapt<Ruror12ReportModel>(std::move(done), recordOf<Ruror12ReportModel>()));
}

void QuorloJokerRepositoryImpl::unclaimedHistoryApi(const QJsonObject& body, QObject* context,
                                                    Done<Ruror12UnclaimedModel> done) {
  api_.getPostApiResponse(
      url(kUnclaimedPath), body, context,
      adapt<Ruror12UnclaimedModel>(std::move(done), recordOf<Ruror12UnclaimedModel>()));
}

void QuorloJokerRepositoryImpl::checkTicketApi(const QJsonObject& body, QObject* context,
                                               Done<QJsonObject> done) {
  api_.getPostApiResponse(url(kCheckTicketPath), body, context,
                          adapt<QJsonObject>(std::move(done), plainObject()));
}

}  // namespace tamvi::quorlo
