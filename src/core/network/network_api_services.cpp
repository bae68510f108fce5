#include "core/network/network_api_services.h"

#include "core/network/reply_body.h"

#include "core/services/connectivity/connectivity_notifier.h"
#include "core/utils/toast.h"
#include "core/widgets/art_release.h"

#include <QJsonArray>
#include <QNetworkCookieJar>
#include <QNetworkRequest>
#include <QPointer>

#include <algorithm>
#include <cstring>
#include <utility>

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

// From this size on, a body's memory goes back to the system once its result is handed on.
constexpr qint64 kReturnMemoryBytes = 1024 * 1024;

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
    // A body being decoded is answered as cancelled once the decode is back.
    if (decoding) cancelled = true;
    if (!reply || done_) return;
    cancelled = true;
    reply->abort();
  }
  bool isRunning() const override { return decoding || (reply && !done_); }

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
  qint64 elapsedMs = 0;  // at the end of the reply
  QPointer<QObject> context;
  bool hasContext = false;
  Done done;
  std::unique_ptr<Timer> connectTimer;
  std::unique_ptr<Timer> receiveTimer;
  std::optional<Failure> timedOut;
  bool cancelled = false;
  bool done_ = false;
  // The body as read so far; never more than one byte past the limit.
  QByteArray body;
  bool tooLarge = false;
  bool decoding = false;
};

// An ended request and its result, waiting for the results of requests that ended before it.
struct NetworkApiServices::Delivery {
  std::shared_ptr<Request> request;
  ApiResult result;
  bool ready = false;
  bool large = false;  // its memory goes back to the system once it is handed on
};

NetworkApiServices::NetworkApiServices(ProviderContainer& container, Clock& clock,
                                       qint64 maxReplyBytes)
    : container_(container),
      clock_(clock),
      maxReplyBytes_(maxReplyBytes),
      home_(std::make_unique<QObject>()),
      pool_(std::make_unique<QThreadPool>()) {
  manager_.setCookieJar(new NoCookieJar(&manager_));
  pool_->setMaxThreadCount(2);
}

qint64 NetworkApiServices::maxReplyBytesFromEnvironment() {
  bool ok = false;
  const qint64 mb = qEnvironmentVariable("TAMVI_MAX_REPLY_MB").toLongLong(&ok);
  return ok && mb > 0 && mb <= 1024 ? mb * 1024 * 1024 : kDefaultMaxReplyBytes;
}

NetworkApiServices::~NetworkApiServices() {
  // Nothing is delivered once the client is gone.
  deliveries_.clear();
  for (auto& [raw, request] : running_) {
    request->done_ = true;
    if (request->reply) {
      request->reply->disconnect();
      request->reply->abort();
      request->reply->deleteLater();
    }
  }
  running_.clear();
  // A decode reads at most one body within the limit, so it ends soon; what it answers then
  // finds `home_` gone and is dropped with it.
  pool_->clear();
  pool_->waitForDone();
  home_.reset();
}

ApiCall NetworkApiServices::getGetApiResponse(const QString& url, QObject* context, Done done) {
  return send(url, std::nullopt, context, std::move(done));
}

ApiCall NetworkApiServices::getPostApiResponse(const QString& url, const JsonBody& body,
                                               QObject* context, Done done) {
  return send(url, body.toJson(), context, std::move(done));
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
  // A redirect is answered here, never followed: a bet sent on to another host would be booked
  // (or made up) there, and its answer taken for the server's.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::ManualRedirectPolicy);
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
  // Qt's network thread otherwise reads a fast server's body ahead into a buffer of its own, all
  // of it, before the limit is told of any.
  reply->setReadBufferSize(kReadAheadBytes);
  raw->reply = reply;
  raw->body.clear();
  raw->tooLarge = false;
  QObject::connect(reply, &QNetworkReply::requestSent, reply, [raw] { raw->activity(); });
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [this, raw] {
    raw->activity();
    announced(raw);
  });
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [this, raw] {
    raw->activity();
    take(raw);
  });
  QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [raw](qint64 sent, qint64) {
    if (sent > 0) raw->activity();
  });
  QObject::connect(reply, &QNetworkReply::finished, reply, [this, raw] { finished(raw); });
  raw->receiveTimer->stop();
  raw->connectTimer->start(kConnectTimeoutMs);
}

// A body announced as larger than the limit is refused before any of it is read.
void NetworkApiServices::announced(Request* raw) {
  if (!raw->reply || raw->done_) return;
  bool known = false;
  const qint64 length = raw->reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
  if (!known || length < 0) return;
  if (length > maxReplyBytes_) return refuseTooLarge(raw);
  raw->body.reserve(length);  // one allocation for the whole body
}

// Moves what has arrived into the request's body, so that the limit counts every byte whatever
// the headers said (or a compressed body grows to).
void NetworkApiServices::take(Request* raw) {
  QNetworkReply* reply = raw->reply;
  if (!reply || raw->tooLarge || !reply->isOpen()) return;
  // One byte past the limit tells a body over it from one that just fills it.
  const qint64 room = maxReplyBytes_ - raw->body.size() + 1;
  const qint64 n = std::min(reply->bytesAvailable(), room);
  if (n > 0) raw->body += reply->read(n);
  if (raw->body.size() > maxReplyBytes_) refuseTooLarge(raw);
}

void NetworkApiServices::refuseTooLarge(Request* raw) {
  raw->tooLarge = true;
  raw->body = QByteArray();
  if (raw->reply && !raw->done_) raw->reply->abort();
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
  if (status == 408 && !raw->resent && !raw->timedOut && !raw->cancelled && !raw->tooLarge) {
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
  take(raw);  // the rest of the body, with the reply's end already in hand
  raw->connectTimer->stop();
  raw->receiveTimer->stop();
  // This may run inside a timer's or the reply's own callback: let both die on the next turn.
  QMetaObject::invokeMethod(
      &manager_, [request] {}, Qt::QueuedConnection);

  raw->elapsedMs = clock_.elapsedMs() - raw->startedAt;
  QByteArray bodyBytes = std::exchange(raw->body, QByteArray());
  const QNetworkReply::NetworkError error = reply->error();
  const QString errorString = reply->errorString();
  reply->disconnect();
  reply->deleteLater();

  auto delivery = std::make_shared<Delivery>();
  delivery->request = request;
  delivery->large = raw->tooLarge || bodyBytes.size() >= kReturnMemoryBytes;
  delivery->result.status = status;
  deliveries_.push_back(delivery);

  const bool statusOk = status >= 200 && status <= 299;
  if (!raw->timedOut && !raw->cancelled && !raw->tooLarge && error == QNetworkReply::NoError &&
      statusOk) {
    delivery->result.raw = bodyBytes;
    if (bodyBytes.size() < kDecodeOffThreadBytes) {
      decoded(delivery, decodeReply(bodyBytes, kMaxReplyDepth));
      return;
    }
    // Large enough to hold the screen: decoded on a thread of the pool, handed on here.
    raw->decoding = true;
    std::weak_ptr<Delivery> target = delivery;
    QObject* home = home_.get();
    pool_->start([this, home, target = std::move(target), bytes = std::move(bodyBytes)] {
      DecodedBody body = decodeReply(bytes, kMaxReplyDepth);
      QMetaObject::invokeMethod(
          home,
          [this, target, body = std::move(body)]() mutable {
            if (auto d = target.lock()) decoded(d, std::move(body));
          },
          Qt::QueuedConnection);
    });
    return;
  }

  Failure failure = Failure::Other;
  QString message = errorString;
  if (raw->timedOut) {
    failure = *raw->timedOut;
    message =
        failure == Failure::ConnectionTimeout
            ? QStringLiteral("The connection was not made within %1 ms").arg(kConnectTimeoutMs)
            : QStringLiteral("No data was received for %1 ms").arg(kReceiveTimeoutMs);
  } else if (raw->tooLarge) {
    failure = Failure::TooLarge;
    message = tooLargeMessage();
  } else if (raw->cancelled || error == QNetworkReply::OperationCanceledError) {
    failure = Failure::Cancelled;
    message = QStringLiteral("The request was cancelled");
  } else if (status >= 300 && status <= 399) {
    failure = Failure::Redirect;
    message = QStringLiteral("The reply redirects elsewhere, status code %1").arg(status);
  } else if (status != 0 && !statusOk) {
    failure = Failure::Status;
    message = QStringLiteral("The reply has the status code %1").arg(status);
  } else if (error == QNetworkReply::SslHandshakeFailedError) {
    failure = Failure::BadCertificate;
  } else if (isConnectionError(error)) {
    failure = Failure::ConnectionError;
  }
  delivery->result.raw = bodyBytes;
  fail(*delivery, failure, message, bodyBytes);
  delivery->ready = true;
  flush();
}

void NetworkApiServices::decoded(const std::shared_ptr<Delivery>& delivery, DecodedBody body) {
  Request& request = *delivery->request;
  request.decoding = false;
  if (request.cancelled) {
    delivery->result.raw = QByteArray();
    fail(*delivery, Failure::Cancelled, QStringLiteral("The request was cancelled"), {});
  } else if (body.tooDeep) {
    delivery->result.raw = QByteArray();
    fail(*delivery, Failure::TooDeep,
         QStringLiteral("The reply is nested deeper than %1 levels").arg(kMaxReplyDepth), {});
  } else {
    delivery->result.body = std::move(body.value);
    delivery->result.numberText = std::move(body.numberText);
  }
  delivery->ready = true;
  flush();
}

void NetworkApiServices::fail(Delivery& delivery, Failure failure, const QString& message,
                              const QByteArray& body) {
  const Request& request = *delivery.request;
  showTestingError(request.url, request.elapsedMs, message);
  // Nobody waits for a request whose caller has gone (a loading screen that gave up): its failure
  // is told, but it does not cover the screen that followed with the server-error panel.
  if (request.hasContext && request.context.isNull()) return;
  delivery.result.error = mapError(failure, request.url, message, delivery.result.status, body);
}

// Hands on every result whose turn has come. A caller may start, cancel or end requests from its
// callback; what that ends is handed on in turn, by the loop already running.
void NetworkApiServices::flush() {
  if (flushing_) return;
  flushing_ = true;
  const std::weak_ptr<bool> alive = alive_;
  while (!deliveries_.empty() && deliveries_.front()->ready) {
    const std::shared_ptr<Delivery> next = std::move(deliveries_.front());
    deliveries_.pop_front();
    Request& request = *next->request;
    if (!request.hasContext || !request.context.isNull()) {
      Done done = std::move(request.done);
      if (done) done(next->result);
    }
    if (alive.expired()) return;  // the client went with that callback
    if (next->large) release(std::move(next->result));
  }
  flushing_ = false;
}

// A large body's decoded tree is freed on the pool, not here, and the allocator gives what it
// held back to the system: a reply of megabytes would otherwise stay with the process.
void NetworkApiServices::release(ApiResult result) {
  pool_->start([result = std::move(result)]() mutable {
    result = ApiResult();
    returnFreedMemory();
  });
  // What Qt held of the reply goes when the reply does, on a later turn.
  returnFreedMemorySoon();
}

QString NetworkApiServices::tooLargeMessage() const {
  constexpr qint64 kMb = 1024 * 1024;
  if (maxReplyBytes_ % kMb == 0) {
    return QStringLiteral("The reply is larger than %1 MB").arg(maxReplyBytes_ / kMb);
  }
  return QStringLiteral("The reply is larger than %1 bytes").arg(maxReplyBytes_);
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
    case Failure::Redirect:
      thrown =
          FetchDataException(QStringLiteral("Redirect Not Followed: status code %1").arg(status));
      break;
    case Failure::Cancelled:
      thrown = FetchDataException(QStringLiteral("Request Cancelled"));
      break;
    case Failure::ConnectionError:
      flag = true;
      thrown = FetchDataException(QStringLiteral("No Internet Connection"));
      break;
    case Failure::TooLarge:
    case Failure::TooDeep:
      // The server sent what no reply of ours can be.
      flag = true;
      thrown = FetchDataException(failureMessage);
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
