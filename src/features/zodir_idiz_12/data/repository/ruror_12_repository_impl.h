#pragma once

#include "core/network/base_api_services.h"
#include "features/zodir_idiz_12/domain/repository/ruror_12_repository.h"

#include <initializer_list>
#include <utility>

namespace tamvi::ruror12 {

class Ruror12RepositoryImpl final : public Ruror12Repository {
 public:
  static constexpr const char* kResultPath = "/api/ruror12/result";
  static constexpr const char* kBetPath = "/api/ruror12/bet";
  static constexpr const char* kHistoryPath = "/api/ruror12/bet_history";
  static constexpr const char* kReportPath = "/api/ruror12/user-bets";
  static constexpr const char* kUnclaimedPath = "/api/ruror12/unclaimd_history";
  static constexpr const char* kCheckTicketPath = "/api/ruror12/check-ticket";

  Ruror12RepositoryImpl(BaseApiServices& api, QString baseUrl)
      : api_(api), baseUrl_(std::move(baseUrl)) {}

  void ruror12ResultApi(const QString& userId, int limit, int offset, const QString& date,
                        QObject* context, Done<Ruror12ResultModel> done) override;
  void ruror12BetApi(const QJsonObject& body, QObject* context, Done<QJsonObject> done) override;
  void ruror12HistoryApi(const QString& userId, int limit, int offset, const QString& fromDate,
                         const QString& toDate, QObject* context,
                         Done<Ruror12HistoryModel> done) override;
  void ruror12ReportApi(const QJsonObject& body, QObject* context,
                        Done<Ruror12ReportModel> done) override;
  void unclaimedHistoryApi(const QJsonObject& body, QObject* context,
                           Done<Ruror12UnclaimedModel> done) override;
  void checkTicketApi(const QJsonObject& body, QObject* context, Done<QJsonObject> done) override;

  // "?k=v&k=v"; each value percent-encoded, so that no value can add a parameter of its own.
  static QString query(std::initializer_list<std::pair<const char*, QString>> pairs);

 private:
  QString url(const char* path) const { return baseUrl_ + QLatin1String(path); }

  BaseApiServices& api_;
  QString baseUrl_;
};

}  // namespace tamvi::ruror12
