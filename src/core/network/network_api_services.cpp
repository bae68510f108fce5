#include "core/network/network_api_services.h"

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

QJsonValue decodeBody(const QByteArray& raw) {
  if (raw.isEmpty()) return QString();
  // Wrapped in an array so that a scalar body ("true", "5", "\"text\"") decodes too.
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson("[" + raw + "]", &error);
  if (error.error == QJsonParseError::NoError && doc.isArray() && doc.array().size() == 1) {
    return doc.array().first();
  }
  return QString::fromUtf8(raw);
}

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
  QNetworkRequest request{QUrl(url)};
  request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json; charset=UTF-8");
  return send(manager_.get(request), url, context, std::move(done));
}

ApiCall NetworkApiServices::getPostApiResponse(const QString& url, const QJsonObject& body,
                                               QObject* context, Done done) {
  QNetworkRequest request{QUrl(url)};
  request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json; charset=UTF-8");
  const QByteArray data = QJsonDocument(body).toJson(QJsonDocument::Compact);
  request.setHeader(QNetworkRequest::ContentLengthHeader, qint64(data.size()));
  // Unbuffered, so the rewind reaches the body itself instead of Qt's copy of it.
  request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
  auto* device = new OneShotBody(data, nullptr);
  QNetworkReply* reply = manager_.post(request, device);
  device->setParent(reply);
  return send(reply, url, context, std::move(done));
}

ApiCall NetworkApiServices::send(QNetworkReply* reply, const QString& url, QObject* context,
                                 Done done) {
  auto request = std::make_shared<Request>();
  Request* raw = request.get();
  raw->reply = reply;
  raw->url = url;
  raw->startedAt = clock_.elapsedMs();
  raw->context = context;
  raw->hasContext = context != nullptr;
  raw->done = std::move(done);
  raw->connectTimer = clock_.createTimer([raw] { raw->timeOut(Failure::ConnectionTimeout); });
  raw->receiveTimer = clock_.createTimer([raw] { raw->timeOut(Failure::ReceiveTimeout); });
  running_[raw] = request;

  QObject::connect(reply, &QNetworkReply::requestSent, reply, [raw] { raw->activity(); });
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [raw] { raw->activity(); });
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [raw] { raw->activity(); });
  QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [raw](qint64 sent, qint64) {
    if (sent > 0) raw->activity();
  });
  QObject::connect(reply, &QNetworkReply::finished, reply, [this, raw] { finished(raw); });
  raw->connectTimer->start(kConnectTimeoutMs);
  return ApiCall(request);
}

void NetworkApiServices::finished(Request* raw) {
  auto found = running_.find(raw);
  if (found == running_.end() || raw->done_) return;
  std::shared_ptr<Request> request = found->second;
  running_.erase(found);
  raw->done_ = true;
  raw->connectTimer->stop();
  raw->receiveTimer->stop();
  // This may run inside a timer's or the reply's own callback: let both die on the next turn.
  QMetaObject::invokeMethod(
      &manager_, [request] {}, Qt::QueuedConnection);

  QNetworkReply* reply = raw->reply;
  const qint64 elapsed = clock_.elapsedMs() - raw->startedAt;
  const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const int status = statusAttr.isValid() ? statusAttr.toInt() : 0;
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
    result.body = decodeBody(bodyBytes);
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
    showTestingError(raw->url, elapsed, message);
    result.error = mapError(failure, raw->url, message, status, bodyBytes);
  }

  if (raw->hasContext && raw->context.isNull()) return;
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
