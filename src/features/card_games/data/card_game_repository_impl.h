/*
 * Forms request addresses for one card game and supplies the factory that builds its repository.
 * The factory reads the network service and the configured API base through a ProviderRef and
 * passes both, with the game's prefix, to the constructor. One class therefore serves several
 * games that differ in their prefix.
 */
#pragma once

#include "core/network/base_api_services.h"
#include "core/network/rest_repository.h"
#include "features/card_games/domain/card_game_repository.h"

#include <QString>

namespace tamvi::cards {

// The REST calls of a card game under its path prefix (for example "/api/ruror12/").
class CardGameRepositoryImpl : public CardGameRepository {
 public:
  CardGameRepositoryImpl(BaseApiServices& api, QString baseUrl, QString prefix)
      : api_(api), baseUrl_(std::move(baseUrl)), prefix_(std::move(prefix)) {}

  void resultApi(const QString& userId, int limit, int offset, const QString& date,
                 QObject* context, Done<CardResultModel> done) override;
  void betApi(const JsonBody& body, QObject* context, Done<QJsonObject> done) override;
  void historyApi(const QString& userId, int limit, int offset, const QString& fromDate,
                  const QString& toDate, QObject* context, Done<CardHistoryModel> done) override;
  void reportApi(const JsonBody& body, QObject* context, Done<CardReportModel> done) override;
  void unclaimedHistoryApi(const JsonBody& body, QObject* context,
                           Done<CardUnclaimedModel> done) override;
  void checkTicketApi(const JsonBody& body, QObject* context, Done<QJsonObject> done) override;

  const QString& prefix() const { return prefix_; }

 private:
  // Joins the three parts without adding a separator, so the prefix has to bring its own slashes:
  // "/api/ruror12/" and a path "x" give the base followed by "/api/ruror12/x".
  QString url(const char* path) const { return baseUrl_ + prefix_ + QLatin1String(path); }

  // Held by reference, so the service has to outlive this repository.
  BaseApiServices& api_;
  QString baseUrl_;
  QString prefix_;
};

// The recipe of a card game's repository on the REST server, under its path prefix.
inline Provider<CardGameRepository>::Factory cardRepositoryAt(const char* prefix) {
  // The lambda keeps the pointer, not the text, and reads it at each run: `prefix` has to outlive
  // the factory, as a string literal does.
  return [prefix](ProviderRef& ref) -> std::unique_ptr<CardGameRepository> {
    return std::make_unique<CardGameRepositoryImpl>(ref.read(networkApiServiceProvider),
                                                    ref.read(appConfigProvider).apiBase,
                                                    QString::fromLatin1(prefix));
  };
}

}  // namespace tamvi::cards
