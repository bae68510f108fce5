#pragma once

#include "core/network/base_api_services.h"
#include "core/state/provider.h"
#include "core/utils/clock.h"
#include "core/utils/clock_provider.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <memory>
#include <optional>
#include <unordered_map>

namespace tamvi {

// REST over Qt Network. Every failure is toasted and mapped to an AppException kind; the
// failures that point at the server raise the connectivity monitor's server-error flag.
class NetworkApiServices final : public BaseApiServices {
 public:
  static constexpr int kConnectTimeoutMs = 25000;
  static constexpr int kReceiveTimeoutMs = 25000;

  NetworkApiServices(ProviderContainer& container, Clock& clock);
  ~NetworkApiServices() override;

  ApiCall getGetApiResponse(const QString& url, QObject* context, Done done) override;
  ApiCall getPostApiResponse(const QString& url, const JsonBody& body, QObject* context,
                             Done done) override;

 private:
  enum class Failure {
    ConnectionTimeout,
    ReceiveTimeout,
    BadCertificate,
    Status,
    Cancelled,
    ConnectionError,
    Other
  };
  class Request;
  ApiCall send(const QString& url, std::optional<QByteArray> postBody, QObject* context, Done done);
  void start(Request* request, QNetworkAccessManager& manager);
  void finished(Request* request);
  AppException mapError(Failure failure, const QString& url, const QString& failureMessage,
                        int status, const QByteArray& body);
  void showTestingError(const QString& url, qint64 elapsedMs, const QString& failureMessage);

  ProviderContainer& container_;
  Clock& clock_;
  QNetworkAccessManager manager_;
  std::unordered_map<Request*, std::shared_ptr<Request>> running_;
};

inline const Provider<BaseApiServices> networkApiServiceProvider{
    "networkApiService", [](ProviderRef& ref) {
      return std::make_unique<NetworkApiServices>(ref.container(), ref.read(clockProvider));
    }};

}  // namespace tamvi
