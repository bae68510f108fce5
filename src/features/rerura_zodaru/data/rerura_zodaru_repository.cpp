#include "features/rerura_zodaru/data/rerura_zodaru_repository.h"

#include <QUrl>

namespace tamvi::rerura {
namespace {

// Turns the REST client's outcome into a record: the reply must be a JSON object that reads.
template <typename T, typename Read>
BaseApiServices::Done adapt(ReruraZodaruRepository::Done<T> done, Read readRecord) {
  return [done = std::move(done), readRecord = std::move(readRecord)](const ApiResult& result) {
    RepoReply<T> reply;
    if (!result.ok()) {
      reply.exception = result.error;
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

QString ReruraZodaruRepositoryImpl::query(
    std::initializer_list<std::pair<const char*, QString>> pairs) {
  QString out;
  for (const auto& [key, value] : pairs) {
    out += out.isEmpty() ? QLatin1Char('?') : QLatin1Char('&');
    out +=
        QLatin1String(key) + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
  }
  return out;
}

void ReruraZodaruRepositoryImpl::reruraZodaruBetApi(const QJsonObject& body, QObject* context,
                                                    Done<QJsonObject> done) {
  api_.getPostApiResponse(url(kBetPath), body, context, adapt<QJsonObject>(done, plainObject()));
}

void ReruraZodaruRepositoryImpl::reruraZodaruResultApi(const QString& userId, int limit, int offset,
                                                       const QString& date, const QString& type,
                                                       QObject* context,
                                                       Done<ReruraZodaruResultModel> done) {
  const QString q = query({{"user_id", userId},
                           {"limit", QString::number(limit)},
                           {"offset", QString::number(offset)},
                           {"date", date},
                           {"type", type}});
  api_.getGetApiResponse(url(kResultPath) + q, context,
                         adapt<ReruraZodaruResultModel>(done, recordOf<ReruraZodaruResultModel>()));
}

void ReruraZodaruRepositoryImpl::reruraZodaruHistoryApi(const QString& userId, int /*limit*/,
                                                        int offset, const QString& fromDate,
                                                        const QString& toDate, const QString& type,
                                                        QObject* context,
                                                        Done<ReruraZodaruHistoryModel> done) {
  const QString q = query({{"user_id", userId},
                           {"limit", QStringLiteral("10")},
                           {"offset", QString::number(offset)},
                           {"from_date", fromDate},
                           {"to_date", toDate},
                           {"type", type}});
  api_.getGetApiResponse(
      url(kHistoryPath) + q, context,
      adapt<ReruraZodaruHistoryModel>(done, recordOf<ReruraZodaruHistoryModel>()));
}

void ReruraZodaruRepositoryImpl::tcReportHistoryApi(const QJsonObject& body, QObject* context,
                                                    Done<TcReportDetailsModel> done) {
  api_.getPostApiResponse(url(kReportPath), body, context,
                          adapt<TcReportDetailsModel>(done, recordOf<TcReportDetailsModel>()));
}

void ReruraZodaruRepositoryImpl::unclaimedTCHistoryApi(const QJsonObject& body, QObject* context,
                                                       Done<TCUnclaimedModel> done) {
  api_.getPostApiResponse(url(kUnclaimedPath), body, context,
                          adapt<TCUnclaimedModel>(done, recordOf<TCUnclaimedModel>()));
}

void ReruraZodaruRepositoryImpl::checkTicketTcApi(const QJsonObject& body, QObject* context,
                                                  Done<QJsonObject> done) {
  api_.getPostApiResponse(url(kCheckTicketPath), body, context,
                          adapt<QJsonObject>(done, plainObject()));
}

}  // namespace tamvi::rerura
