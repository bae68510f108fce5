#include "core/services/connectivity/socket_prober.h"

#include "core/app_config.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QPointer>
#include <QTcpSocket>
#include <QUrl>

namespace tamvi {
namespace {

class PendingConnect final : public PendingProbe {
 public:
  PendingConnect(const ProbeSettings& settings, ConnectivityProber::Done done)
      : socket_(new QTcpSocket), done_(std::move(done)) {
    QObject::connect(socket_, &QTcpSocket::connected, socket_, [this] { finish(true); });
    QObject::connect(socket_, &QTcpSocket::errorOccurred, socket_, [this] { finish(false); });
    socket_->connectToHost(settings.host, settings.port);
  }
  ~PendingConnect() override {
    // The socket may be inside one of its own signals: let the loop delete it.
    socket_->disconnect();
    socket_->abort();
    socket_->deleteLater();
  }

 private:
  void finish(bool ok) {
    socket_->disconnect();
    socket_->abort();
    auto done = std::move(done_);  // `this` may be destroyed by the callback
    if (done) done(ok);
  }
  QTcpSocket* socket_;
  ConnectivityProber::Done done_;
};

class PendingLookup final : public PendingProbe {
 public:
  PendingLookup(const QString& name, ConnectivityProber::Done done)
      : context_(new QObject), done_(std::move(done)) {
    // An answer for an address literal is already queued when lookupHost returns, and an abort
    // does not recall it: the token drops answers that come after this step is gone.
    std::weak_ptr<bool> alive = alive_;
    id_ = QHostInfo::lookupHost(name, context_, [this, alive](const QHostInfo& info) {
      if (alive.expired()) return;
      id_ = -1;
      auto done = std::move(done_);
      if (done) done(info.error() == QHostInfo::NoError && !info.addresses().isEmpty());
    });
  }
  ~PendingLookup() override {
    alive_.reset();
    if (id_ >= 0) QHostInfo::abortHostLookup(id_);
    context_->deleteLater();
  }

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  QObject* context_;
  ConnectivityProber::Done done_;
  int id_ = -1;
};

// An answer that is known at once, given from the event loop like a real one.
class PendingAnswer final : public PendingProbe {
 public:
  PendingAnswer(bool ok, ConnectivityProber::Done done) : context_(new QObject) {
    std::weak_ptr<bool> alive = alive_;
    QMetaObject::invokeMethod(
        context_,
        [alive, ok, done = std::move(done)] {
          if (!alive.expired()) done(ok);
        },
        Qt::QueuedConnection);
  }
  ~PendingAnswer() override {
    alive_.reset();  // the queued answer is dropped
    context_->deleteLater();
  }

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  QObject* context_;
};

// "127.0.0.1", "::1" or "[::1]": looking one up always succeeds and tells nothing.
bool isAddressLiteral(const QString& name) {
  QString bare = name.trimmed();
  if (bare.startsWith(QLatin1Char('[')) && bare.endsWith(QLatin1Char(']'))) {
    bare = bare.mid(1, bare.size() - 2);
  }
  return !QHostAddress(bare).isNull();
}

quint16 defaultPort(const QUrl& url) {
  return static_cast<quint16>(url.port(url.scheme() == QLatin1String("https") ? 443 : 80));
}

}  // namespace

ProbeSettings ProbeSettings::fromEnvironment(const AppConfig& config) {
  const QUrl api(config.apiBase);
  ProbeSettings settings;
  settings.host = qEnvironmentVariable("TAMVI_PROBE_HOST", api.host());
  bool ok = false;
  const int port = qEnvironmentVariable("TAMVI_PROBE_PORT").toInt(&ok);
  settings.port = ok && port > 0 && port <= 65535 ? static_cast<quint16>(port) : defaultPort(api);
  settings.lookupName = qEnvironmentVariable("TAMVI_PROBE_LOOKUP", api.host());
  if (settings.host.isEmpty()) settings.host = api.host();
  if (settings.lookupName.isEmpty()) settings.lookupName = api.host();
  return settings;
}

std::unique_ptr<PendingProbe> SocketProber::connect(Done done) {
  return std::make_unique<PendingConnect>(settings_, std::move(done));
}

std::unique_ptr<PendingProbe> SocketProber::lookup(Done done) {
  // The fallback tells "no connection" from "server down" only through a name; with an address
  // (the default REST server is one), a failed connect stays a failed probe.
  if (isAddressLiteral(settings_.lookupName)) {
    return std::make_unique<PendingAnswer>(false, std::move(done));
  }
  return std::make_unique<PendingLookup>(settings_.lookupName, std::move(done));
}

}  // namespace tamvi
