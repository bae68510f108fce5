#pragma once

#include "core/network/base_api_services.h"
#include "features/quorlo_joker/domain/repository/quorlo_joker_repository.h"

#include <initializer_list>
#include <utility>

namespace tamvi::quorlo {

class QuorloJokerRepositoryImpl final : public QuorloJokerRepository {
 public:
  static constexpr const char* kResultPath = "/api/zodiridiz/result";
  static constexpr const char* kBetPath = "/api/zodiridiz/bet";
  static constexpr const char* kHistoryPath = "/api/zodiridiz/bet_history";
  static constexpr const char* kReportPath = "/api/zodiridiz/user-bets";
  static constexpr const char* kUnclaimedPath = "/api/zodiridiz/unclaimd_history";
  static constexpr const char* kCheckTicketPath = "/api/zodiridiz/check-ticket";

  QuorloJokerRepositoryImpl(BaseApiServices& api, QString baseUrl)
      : api_(api), baseUrl_(std::move(baseUrl)) {}

  void quorloJokerResultApi(const QString& userId, int limit, int offset, const QString& date,
                            QObject* context, Done<QJResultModel> done) override;
  void quorloJokerBetApi(const QJsonObject& body, QObject* context,
                         Done<QJsonObject> done) override;
  void quorloJokerHistoryApi(const QString& userId, int limit, int offset, const QString& fromDate,
                             const QString& toDate, QObject* context,
                             Done<Ruror12HistoryModel> done) override;
  void quorloJokerReportApi(const QJsonObject& body, QObject* context,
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

}  // namespace tamvi::quorlo
