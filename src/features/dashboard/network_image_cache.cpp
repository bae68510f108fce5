#include "features/dashboard/network_image_cache.h"

#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QUrl>

#include <memory>

namespace tamvi {

QString resolveImageUrl(const QString& apiBase, const std::optional<QString>& path) {
  if (!path) return QString();
  if (path->startsWith(QLatin1String("http"))) return *path;
  if (path->startsWith(QLatin1Char('/'))) return apiBase + *path;
  return apiBase + QLatin1Char('/') + *path;
}

NetworkImageCache::NetworkImageCache(const QString& cacheDir, Clock& clock) : clock_(clock) {
  if (!cacheDir.isEmpty()) {
    auto* disk = new QNetworkDiskCache(&manager_);
    disk->setCacheDirectory(cacheDir);
    disk->setMaximumCacheSize(64 * 1024 * 1024);
    manager_.setCache(disk);
  }
}

std::optional<QImage> NetworkImageCache::cached(const QString& url) const {
  const auto it = images_.constFind(url);
  if (it == images_.constEnd()) return std::nullopt;
  return *it;
}

void NetworkImageCache::load(const QString& url, QObject* context, Done done) {
  if (const auto image = cached(url)) {
    if (done) done(*image);
    return;
  }
  const QUrl address(url);
  if (url.isEmpty() || !address.isValid() || address.isRelative()) {
    if (done) done(QImage());
    return;
  }
  if (QAbstractNetworkCache* disk = manager_.cache(); disk && !waiting_.contains(url)) {
    const std::unique_ptr<QIODevice> kept(disk->data(address));
    QImage image;
    if (kept && image.loadFromData(kept->readAll())) {
      images_.insert(url, image);
      if (done) done(image);
      return;
    }
  }
  auto& waiters = waiting_[url];
  waiters.push_back(Waiter{context, context != nullptr, std::move(done)});
  if (waiters.size() > 1) return;  // already on its way
  QNetworkRequest request(address);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
  QNetworkReply* reply = manager_.get(request);
  // Our own timer (on the injected clock): the abort ends the reply as a failure.
  clock_.singleShot(kTransferTimeoutMs, reply, [reply] { reply->abort(); });
  connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
    reply->deleteLater();
    QImage image;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && (status == 0 || status == 200)) {
      image.loadFromData(reply->readAll());
    }
    // A failure is not kept: the next view tries again.
    if (!image.isNull()) images_.insert(url, image);
    finished(url, image);
  });
}

void NetworkImageCache::finished(const QString& url, const QImage& image) {
  const std::vector<Waiter> waiters = waiting_.take(url);
  for (const Waiter& w : waiters) {
    if (w.hasContext && w.context.isNull()) continue;
    if (w.done) w.done(image);
  }
}

}  // namespace tamvi
