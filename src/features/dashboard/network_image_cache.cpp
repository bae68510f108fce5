#include "features/dashboard/network_image_cache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QUrl>

#include <cstring>
#include <memory>

namespace tamvi {
namespace {

Q_LOGGING_CATEGORY(lcImages, "tamvi.lobby.images")

// Qt's disk cache opens an entry's file on the screen's thread whatever lies there (a named pipe
// holds it for ever) and reads it whole: each entry is looked at first, without opening it, and
// one that is not a regular file, or larger than an image can be, is dropped unread.
class BoundedDiskCache final : public QNetworkDiskCache {
 public:
  using QNetworkDiskCache::QNetworkDiskCache;

  QNetworkCacheMetaData metaData(const QUrl& url) override {
    return readable(url) ? QNetworkDiskCache::metaData(url) : QNetworkCacheMetaData();
  }
  QIODevice* data(const QUrl& url) override {
    return readable(url) ? QNetworkDiskCache::data(url) : nullptr;
  }

 private:
  // Where Qt 6 keeps the entry of `url`: "data8/", then the first eight base-36 digits of the
  // SHA-1 of the address (without password and fragment) and a folder named after the last one.
  QString entryFile(const QUrl& url) const {
    QUrl clean = url;
    clean.setPassword(QString());
    clean.setFragment(QString());
    const QByteArray sha = QCryptographicHash::hash(clean.toEncoded(), QCryptographicHash::Sha1);
    qlonglong first = 0;
    std::memcpy(&first, sha.constData(), sizeof first);
    const QByteArray id = QByteArray::number(first, 36).left(8);
    const uint folder = uint(id.at(id.size() - 1)) % 16;
    return QDir(cacheDirectory())
        .filePath(QStringLiteral("data8/%1/%2.d").arg(folder, 0, 16).arg(QLatin1String(id)));
  }

  bool readable(const QUrl& url) {
    const QFileInfo entry(entryFile(url));
    if (!entry.exists()) return true;  // nothing to read: Qt finds nothing either
    if (entry.isFile() && entry.size() <= NetworkImageCache::kMaxImageBytes) {
      return true;
    }
    qCWarning(lcImages).noquote() << "dropped the cached image of" << url.toString() << "unread:"
                                  << (entry.isFile() ? QStringLiteral("%1 bytes").arg(entry.size())
                                                     : QStringLiteral("not a regular file"));
    remove(url);  // unlinks it, unopened
    return false;
  }
};

}  // namespace

QString resolveImageUrl(const QString& apiBase, const std::optional<QString>& path) {
  if (!path) return QString();
  if (path->startsWith(QLatin1String("http"))) return *path;
  if (path->startsWith(QLatin1Char('/'))) return apiBase + *path;
  return apiBase + QLatin1Char('/') + *path;
}

NetworkImageCache::NetworkImageCache(const QString& cacheDir, Clock& clock) : clock_(clock) {
  if (!cacheDir.isEmpty()) {
    auto* disk = new BoundedDiskCache(&manager_);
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
  // Larger than an image can be: ended there, unread, and not kept.
  connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
    if (received > kMaxImageBytes || total > kMaxImageBytes) reply->abort();
  });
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
