/*
 * Sends the game's bet, result, history, report, unclaimed and ticket-check requests through one
 * abstract interface, so its users depend on no transport. They read the interface from the
 * provider and pass a ready body or plain parameters along with a `context`. The answer comes back
 * later through `done` as a RepoReply, which holds either a parsed value or an error. The
 * implementation builds each address from one base and a fixed path, and keeps no record of
 * earlier calls.
 */
#pragma once

#include "core/network/repo_reply.h"
#include "core/utils/json_body.h"

#include "core/network/base_api_services.h"
#include "core/network/rest_repository.h"
#include "core/state/provider.h"
#include "features/rerura_zodaru/data/rerura_zodaru_records.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace tamvi::rerura {

using tamvi::RepoReply;

// Every REST call of the game. `done` runs once when the call ends, unless `context` is gone.
class ReruraZodaruRepository {
 public:
  // The reply is lent by reference for the length of the callback, so a callback that needs it
  // afterwards has to copy it.
  template <typename T>
  using Done = std::function<void(const RepoReply<T>&)>;
  virtual ~ReruraZodaruRepository() = default;

  // An ok() reply does not yet mean a booked bet: the JSON is handed over raw, and the bet
  // notifier draws the verdict from its "status" and "success".
  virtual void reruraZodaruBetApi(const JsonBody& body, QObject* context,
                                  Done<QJsonObject> done) = 0;
  virtual void reruraZodaruResultApi(const QString& userId, int limit, int offset,
                                     const QString& date, const QString& type, QObject* context,
                                     Done<ReruraZodaruResultModel> done) = 0;
  // Asks for 10 lines whatever `limit` says.
  virtual void reruraZodaruHistoryApi(const QString& userId, int limit, int offset,
                                      const QString& fromDate, const QString& toDate,
                                      const QString& type, QObject* context,
                                      Done<ReruraZodaruHistoryModel> done) = 0;
  virtual void tcReportHistoryApi(const JsonBody& body, QObject* context,
                                  Done<TcReportDetailsModel> done) = 0;
  virtual void unclaimedTCHistoryApi(const JsonBody& body, QObject* context,
                                     Done<TCUnclaimedModel> done) = 0;
  // Also raw JSON, for the caller to judge. A check can pay out a claim, so after a failure that
  // was not an outright refusal the wallet has to be read again.
  virtual void checkTicketTcApi(const JsonBody& body, QObject* context, Done<QJsonObject> done) = 0;
};

class ReruraZodaruRepositoryImpl final : public ReruraZodaruRepository {
 public:
  // These strings go into the request address as they stand, so changing one letter asks for a
  // different endpoint.
  static constexpr const char* kBetPath = "/api/rerura_zodaru/bet";
  static constexpr const char* kResultPath = "/api/rerura_zodaru/result";
  static constexpr const char* kHistoryPath = "/api/rerura_zodaru/bet_history";
  static constexpr const char* kReportPath = "/api/rerura_zodaru/user-bets";
  static constexpr const char* kUnclaimedPath = "/api/rerurazodaru_uncailm_history";
  static constexpr const char* kCheckTicketPath = "/api/rerura_zodaru/check-ticket";

  // `api` is kept by reference and not owned, so it has to outlive the repository; `baseUrl` is
  // taken by value and moved in.
  ReruraZodaruRepositoryImpl(BaseApiServices& api, QString baseUrl)
      : api_(api), baseUrl_(std::move(baseUrl)) {}

  void reruraZodaruBetApi(const JsonBody& body, QObject* context, Done<QJsonObject> done) override;
  void reruraZodaruResultApi(const QString& userId, int limit, int offset, const QString& date,
                             const QString& type, QObject* context,
                             Done<ReruraZodaruResultModel> done) override;
  void reruraZodaruHistoryApi(const QString& userId, int limit, int offset, const QString& fromDate,
                              const QString& toDate, const QString& type, QObject* context,
                              Done<ReruraZodaruHistoryModel> done) override;
  void tcReportHistoryApi(const JsonBody& body, QObject* context,
                          Done<TcReportDetailsModel> done) override;
  void unclaimedTCHistoryApi(const JsonBody& body, QObject* context,
                             Done<TCUnclaimedModel> done) override;
  void checkTicketTcApi(const JsonBody& body, QObject* context, Done<QJsonObject> done) override;

  // The query string of `pairs`, each value percent-encoded so that no value can add a parameter.
  static QString query(std::initializer_list<std::pair<const char*, QString>> pairs);

 private:
  // Plain concatenation: each path starts with a slash, so a base that also ended in one would
  // give two in a row.
  QString url(const char* path) const { return baseUrl_ + QLatin1String(path); }

  BaseApiServices& api_;
  QString baseUrl_;
};

// Typed as the interface, so readers cannot reach the implementation's own members; `inline` keeps
// it one object across all including sources.
inline const Provider<ReruraZodaruRepository> reruraZodaruRepositoryProvider{
    "reruraZodaruRepository", restRepository<ReruraZodaruRepositoryImpl>};

}  // namespace tamvi::rerura
