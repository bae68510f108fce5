#pragma once

#include "core/network/base_api_services.h"
#include "core/network/reply_body.h"
#include "core/state/provider.h"
#include "core/utils/clock.h"
#include "core/utils/clock_provider.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThreadPool>

#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>

namespace tamvi {

// REST over Qt Network. Every failure is toasted and mapped to an AppException kind; the
// failures that point at the server raise the connectivity monitor's server-error flag.
// A reply body is refused past `maxReplyBytes` (the reply ends there, unread) or nested past
// kMaxReplyDepth; bodies that take a while to decode are decoded off the screen's thread.
// Results reach their callers in the order the replies ended.
// No redirect is followed: a 3xx is a failure of its own.
class NetworkApiServices final : public BaseApiServices {
 public:
  static constexpr int kConnectTimeoutMs = 25000;
  static constexpr int kReceiveTimeoutMs = 25000;
  static constexpr int kMaxReplyDepth = 64;
  // The most of a body Qt's network thread holds before this client reads it.
  static constexpr qint64 kReadAheadBytes = 1024 * 1024;
  static constexpr qint64 kDecodeOffThreadBytes = 64 * 1024;
  static constexpr qint64 kDefaultMaxReplyBytes = 4LL * 1024 * 1024;

  NetworkApiServices(ProviderContainer& container, Clock& clock,
                     qint64 maxReplyBytes = kDefaultMaxReplyBytes);

  // TAMVI_MAX_REPLY_MB (whole MiB, 1 to 1024) as bytes, else the default.
  static qint64 maxReplyBytesFromEnvironment();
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
    Redirect,
    Cancelled,
    ConnectionError,
    TooLarge,
    TooDeep,
    Other
  };
  class Request;
  struct Delivery;
  ApiCall send(const QString& url, std::optional<QByteArray> postBody, QObject* context, Done done);
  void start(Request* request, QNetworkAccessManager& manager);
  void announced(Request* request);
  void take(Request* request);
  void refuseTooLarge(Request* request);
  void finished(Request* request);
  void decoded(const std::shared_ptr<Delivery>& delivery, DecodedBody body);
  void fail(Delivery& delivery, Failure failure, const QString& message, const QByteArray& body);
  void flush();
  void release(ApiResult result);
  QString tooLargeMessage() const;
  AppException mapError(Failure failure, const QString& url, const QString& failureMessage,
                        int status, const QByteArray& body);
  void showTestingError(const QString& url, qint64 elapsedMs, const QString& failureMessage);

  ProviderContainer& container_;
  Clock& clock_;
  const qint64 maxReplyBytes_;
  QNetworkAccessManager manager_;
  std::unordered_map<Request*, std::shared_ptr<Request>> running_;
  // Ended requests whose results are not yet handed on, oldest first.
  std::deque<std::shared_ptr<Delivery>> deliveries_;
  bool flushing_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  // Decodes run here; what they answer comes back through `home_`, on this thread.
  std::unique_ptr<QObject> home_;
  std::unique_ptr<QThreadPool> pool_;
};

inline const Provider<BaseApiServices> networkApiServiceProvider{
    "networkApiService", [](ProviderRef& ref) {
      return std::make_unique<NetworkApiServices>(
          ref.container(), ref.read(clockProvider),
          NetworkApiServices::maxReplyBytesFromEnvironment());
    }};

}  // namespace tamvi
