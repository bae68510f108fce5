#include "core/network/network_api_services.h"

#include "core/network/reply_body.h"

#include "core/services/connectivity/connectivity_notifier.h"
#include "core/utils/toast.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkCookieJar>
#include <QNetworkRequest>
#include <QPointer>

#include <algorithm>
#include <cstring>

namespace tamvi {
namespace {

// The client sends no credentials of its own, so it keeps no cookies either.
class NoCookieJar final : public QNetworkCookieJar {
 public:
  using QNetworkCookieJar::QNetworkCookieJar;
  bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

// A request body that can be read once. Qt sends a request again by itself when the server
// closes the connection before answering, and it does so by rewinding the body; a POST that the
// server did take (a bet) would then be taken twice. Without a rewind Qt ends the request with
// ContentReSendError, and the caller decides.
class OneShotBody final : public QIODevice {
 public:
  OneShotBody(QByteArray data, QObject* parent) : QIODevice(parent), data_(std::move(data)) {
    open(QIODevice::ReadOnly);
  }
  bool isSequential() const override { return true; }
  bool reset() override { return false; }
  qint64 bytesAvailable() const override {
    return qint64(data_.size()) - read_ + QIODevice::bytesAvailable();
  }
  bool atEnd() const override { return read_ >= data_.size() && QIODevice::atEnd(); }

 protected:
  qint64 readData(char* out, qint64 max) override {
    const qint64 n = std::min<qint64>(max, qint64(data_.size()) - read_);
    if (n <= 0) return -1;
    std::memcpy(out, data_.constData() + read_, size_t(n));
    read_ += n;
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray data_;
  qint64 read_ = 0;
};

bool isConnectionError(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
      return true;
    default:
      return false;
  }
}

}  // namespace

// One request in flight: its reply, its own time-out timers (Qt's transfer time-out reports a
// cancel, which must stay distinguishable from a real one) and where the result goes.
class NetworkApiServices::Request final : public ApiCall::Control {
 public:
  void cancel() override {
    if (!reply || done_) return;
    cancelled = true;
    reply->abort();
  }
  bool isRunning() const override { return reply && !done_; }

  // The connection is up once anything moved; from then on the receive time-out measures the
  // longest silence.
  void activity() {
    if (done_) return;
    connectTimer->stop();
    receiveTimer->start(kReceiveTimeoutMs);
  }
  void timeOut(Failure kind) {
    if (done_ || !reply) return;
    timedOut = kind;
    reply->abort();
  }

  QPointer<QNetworkReply> reply;
  QString url;
  std::optional<QByteArray> postBody;  // none for a GET
  // A 408 is sent once more on a connection of its own: the manager made for it goes with it.
  bool resent = false;
  std::unique_ptr<QNetworkAccessManager> freshManager;
  qint64 startedAt = 0;
  QPointer<QObject> context;
  bool hasContext = false;
  Done done;
  std::unique_ptr<Timer> connectTimer;
  std::unique_ptr<Timer> receiveTimer;
  std::optional<Failure> timedOut;
  bool cancelled = false;
  bool done_ = false;
};

NetworkApiServices::NetworkApiServices(ProviderContainer& container, Clock& clock)
    : container_(container), clock_(clock) {
  manager_.setCookieJar(new NoCookieJar(&manager_));
}

NetworkApiServices::~NetworkApiServices() {
  // Nothing is delivered once the client is gone.
  for (auto& [raw, request] : running_) {
    request->done_ = true;
    if (request->reply) {
      request->reply->disconnect();
      request->reply->abort();
      request->reply->deleteLater();
    }
  }
  running_.clear();
}

ApiCall NetworkApiServices::getGetApiResponse(const QString& url, QObject* context, Done done) {
  return send(url, std::nullopt, context, std::move(done));
}

ApiCall NetworkApiServices::getPostApiResponse(const QString& url, const QJsonObject& body,
                                               QObject* context, Done done) {
  return send(url, QJsonDocument(body).toJson(QJsonDocument::Compact), context, std::move(done));
}

ApiCall NetworkApiServices::send(const QString& url, std::optional<QByteArray> postBody,
                                 QObject* context, Done done) {
  auto request = std::make_shared<Request>();
  Request* raw = request.get();
  raw->url = url;
  raw->postBody = std::move(postBody);
  raw->startedAt = clock_.elapsedMs();
  raw->context = context;
  raw->hasContext = context != nullptr;
  raw->done = std::move(done);
  raw->connectTimer = clock_.createTimer([raw] { raw->timeOut(Failure::ConnectionTimeout); });
  raw->receiveTimer = clock_.createTimer([raw] { raw->timeOut(Failure::ReceiveTimeout); });
  running_[raw] = request;
  start(raw, manager_);
  return ApiCall(request);
}

void NetworkApiServices::start(Request* raw, QNetworkAccessManager& manager) {
  QNetworkRequest request{QUrl(raw->url)};
  request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json; charset=UTF-8");
  QNetworkReply* reply = nullptr;
  if (raw->postBody) {
    request.setHeader(QNetworkRequest::ContentLengthHeader, qint64(raw->postBody->size()));
    // Unbuffered, so the rewind reaches the body itself instead of Qt's copy of it.
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    auto* device = new OneShotBody(*raw->postBody, nullptr);
    reply = manager.post(request, device);
    device->setParent(reply);
  } else {
    reply = manager.get(request);
  }
  raw->reply = reply;
  QObject::connect(reply, &QNetworkReply::requestSent, reply, [raw] { raw->activity(); });
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [raw] { raw->activity(); });
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [raw] { raw->activity(); });
  QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [raw](qint64 sent, qint64) {
    if (sent > 0) raw->activity();
  });
  QObject::connect(reply, &QNetworkReply::finished, reply, [this, raw] { finished(raw); });
  raw->receiveTimer->stop();
  raw->connectTimer->start(kConnectTimeoutMs);
}

void NetworkApiServices::finished(Request* raw) {
  auto found = running_.find(raw);
  if (found == running_.end() || raw->done_) return;
  std::shared_ptr<Request> request = found->second;
  QNetworkReply* reply = raw->reply;
  const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const int status = statusAttr.isValid() ? statusAttr.toInt() : 0;
  // A 408 says the server took nothing: it timed out a connection of ours that had sat idle, and
  // the request read its parting answer. The same request goes once more, on a connection that
  // is surely new (a manager of its own, whose pool holds nothing old); a bet too, as nothing of
  // it was booked.
  if (status == 408 && !raw->resent && !raw->timedOut && !raw->cancelled) {
    raw->resent = true;
    reply->disconnect();
    reply->deleteLater();
    raw->freshManager = std::make_unique<QNetworkAccessManager>();
    raw->freshManager->setCookieJar(new NoCookieJar(raw->freshManager.get()));
    start(raw, *raw->freshManager);
    return;
  }
  running_.erase(found);
  raw->done_ = true;
  raw->connectTimer->stop();
  raw->receiveTimer->stop();
  // This may run inside a timer's or the reply's own callback: let both die on the next turn.
  QMetaObject::invokeMethod(
      &manager_, [request] {}, Qt::QueuedConnection);

  // Nobody waits for a request whose caller has gone (a loading screen that gave up): it ends
  // without a toast and without covering the screen that followed.
  const bool orphaned = raw->hasContext && raw->context.isNull();
  const qint64 elapsed = clock_.elapsedMs() - raw->startedAt;
  const QByteArray bodyBytes = reply->isOpen() ? reply->readAll() : QByteArray();
  const QNetworkReply::NetworkError error = reply->error();
  const QString errorString = reply->errorString();
  reply->disconnect();
  reply->deleteLater();

  ApiResult result;
  result.status = status;
  result.raw = bodyBytes;

  const bool statusOk = status >= 200 && status <= 299;
  if (!raw->timedOut && !raw->cancelled && error == QNetworkReply::NoError && statusOk) {
    result.body = decodeReplyBody(bodyBytes);
  } else {
    Failure failure = Failure::Other;
    QString message = errorString;
    if (raw->timedOut) {
      failure = *raw->timedOut;
      message =
          failure == Failure::ConnectionTimeout
              ? QStringLiteral("The connection was not made within %1 ms").arg(kConnectTimeoutMs)
              : QStringLiteral("No data was received for %1 ms").arg(kReceiveTimeoutMs);
    } else if (raw->cancelled || error == QNetworkReply::OperationCanceledError) {
      failure = Failure::Cancelled;
      message = QStringLiteral("The request was cancelled");
    } else if (status != 0 && !statusOk) {
      failure = Failure::Status;
      message = QStringLiteral("The reply has the status code %1").arg(status);
    } else if (error == QNetworkReply::SslHandshakeFailedError) {
      failure = Failure::BadCertificate;
    } else if (isConnectionError(error)) {
      failure = Failure::ConnectionError;
    }
    if (orphaned) return;
    showTestingError(raw->url, elapsed, message);
    result.error = mapError(failure, raw->url, message, status, bodyBytes);
  }

  if (orphaned) return;
  Done done = std::move(raw->done);
  if (done) done(result);
}

void NetworkApiServices::showTestingError(const QString& url, qint64 elapsedMs,
                                          const QString& failureMessage) {
  const QString tail = url.mid(url.lastIndexOf('/') + 1);
  const QString err = failureMessage.isEmpty() ? QStringLiteral("null") : failureMessage;
  container_.read(toasterProvider)
      .showColoured(QStringLiteral("API Error\nURL: %1\nMSG: Time: %2ms | Err: %3")
                        .arg(tail)
                        .arg(elapsedMs)
                        .arg(err),
                    kErrorToastColor);
}

AppException NetworkApiServices::mapError(Failure failure, const QString& url,
                                          const QString& failureMessage, int status,
                                          const QByteArray& body) {
  bool flag = false;
  std::optional<AppException> thrown;
  switch (failure) {
    case Failure::ConnectionTimeout:
    case Failure::ReceiveTimeout: {
      flag = true;
      const QString kind = failure == Failure::ConnectionTimeout
                               ? QStringLiteral("connectionTimeout")
                               : QStringLiteral("receiveTimeout");
      const QString response = status != 0 ? QString::fromUtf8(body) : QStringLiteral("null");
      thrown = FetchDataException(
          QStringLiteral("TIMEOUT [%1]: %2 | Response: %3").arg(kind, failureMessage, response));
      break;
    }
    case Failure::BadCertificate:
      flag = true;
      thrown = FetchDataException(QStringLiteral("Unexpected Error occurred: ") + failureMessage);
      break;
    case Failure::Status:
      if (status == 400) {
        thrown = BadRequestException(QString::fromUtf8(body));
      } else if (status == 404) {
        thrown = UnauthorisedException(QString::fromUtf8(body));
      } else {
        flag = status == 500;
        thrown =
            FetchDataException(QStringLiteral("Error occurred with status code %1").arg(status));
      }
      break;
    case Failure::Cancelled:
      thrown = FetchDataException(QStringLiteral("Request Cancelled"));
      break;
    case Failure::ConnectionError:
      flag = true;
      thrown = FetchDataException(QStringLiteral("No Internet Connection"));
      break;
    case Failure::Other:
      flag = true;
      thrown = FetchDataException(QStringLiteral("Unexpected Error occurred: ") + failureMessage);
      break;
  }
  // The profile check has its own session rules; its failures never cover the screen.
  if (flag && !url.contains(QLatin1String("/api/profile/"))) {
    container_.read(connectivityProvider).setServerError();
  }
  return *thrown;
}

}  // namespace tamvi
