#pragma once

#include "core/app_config.h"
#include "core/state/provider.h"
#include "core/utils/clock_provider.h"

#include <QHash>
#include <QImage>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tamvi {

// The address of an image the server names: "http..." as is, "/..." after the REST base
// address, anything else after the base address and a "/". An absent path gives an address
// that loads nothing.
QString resolveImageUrl(const QString& apiBase, const std::optional<QString>& path);

// Images from the network, decoded once per run and kept on disk between runs (under the data
// folder), so the lobby shows its tiles at once after the splash has loaded them.
class NetworkImageCache final : public QObject {
  Q_OBJECT

 public:
  // `done` gets the image, or a null image when it could not be loaded; it runs once, unless
  // `context` is destroyed first (possibly before load() returns, when the image is at hand).
  using Done = std::function<void(const QImage&)>;

  // A transfer that has not ended by then fails, so a hung image server cannot keep a view
  // waiting (and its spinner turning) for ever.
  static constexpr int kTransferTimeoutMs = 20000;
  // The most an image may take, on disk (its cache entry, headers and all) and as it downloads:
  // larger is dropped unread. A lobby image is about 15 KB; a full-screen 1920x1080 picture of
  // 24-bit pixels takes 6.2 MB before any compression. An entry that large was read whole on the
  // screen's thread: 800 MB took the terminal to 1.66 GB and froze the lobby for 3.4 s.
  static constexpr qint64 kMaxImageBytes = 8 * 1024 * 1024;

  NetworkImageCache(const QString& cacheDir, Clock& clock);

  void load(const QString& url, QObject* context, Done done);
  // The decoded image when it has been loaded in this run and not forgotten since.
  std::optional<QImage> cached(const QString& url) const;
  // Lets go of the decoded images (while no view shows them); a later load reads an image kept
  // on disk again at once, before it returns.
  void forgetDecoded() { images_.clear(); }

 private:
  struct Waiter {
    QPointer<QObject> context;
    bool hasContext = false;
    Done done;
  };
  void finished(const QString& url, const QImage& image);

  Clock& clock_;
  QNetworkAccessManager manager_;
  QHash<QString, QImage> images_;
  QHash<QString, std::vector<Waiter>> waiting_;
};

inline const Provider<NetworkImageCache> networkImageCacheProvider{
    "networkImageCache", [](ProviderRef& ref) {
      return std::make_unique<NetworkImageCache>(
          ref.read(appConfigProvider).dataDir + QStringLiteral("/image_cache"),
          ref.read(clockProvider));
    }};

}  // namespace tamvi
