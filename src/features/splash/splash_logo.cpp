#include "features/splash/splash_logo.h"

#include "core/assets/assets_init.h"
#include "features/splash/splash_screen.h"
#include "generated/assets.gen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <QSaveFile>

#include <cstring>
#include <future>
#include <memory>
#include <thread>

namespace tamvi {
namespace {

// The logo being made, and the thread that makes it and then keeps a copy on disk: the first frame
// waits for the logo only, and the copy's write and its sync to disk (as long again as the
// decoding on a first start) wait for the first frame, so as not to take its processor time.
struct Pending {
  std::future<PreparedSplashLogo> logo;
  std::shared_ptr<std::promise<void>> keepNow;
  std::thread maker;

  void letKeep() {
    if (keepNow) keepNow->set_value();
    keepNow.reset();
  }
  void finish() {
    letKeep();
    if (maker.joinable()) maker.join();
  }
  ~Pending() { finish(); }
};

Pending& pending() {
  static Pending logo;
  return logo;
}

// What the cached pixels were made from and for; they are used only when all of it matches.
struct CacheHeader {
  char magic[8] = {'T', 'Q', 'L', 'O', 'G', 'O', '1', '\0'};
  quint64 art = 0;  // a hash of the art's PNG bytes
  qint32 windowWidth = 0, windowHeight = 0;
  double devicePixelRatio = 0;
  qint32 atX = 0, atY = 0, atWidth = 0, atHeight = 0;
  qint32 width = 0, height = 0, bytesPerLine = 0;
  qint32 reserved = 0;  // no padding: every byte written is set

  bool operator==(const CacheHeader& other) const {
    return std::memcmp(magic, other.magic, sizeof magic) == 0 && art == other.art &&
           windowWidth == other.windowWidth && windowHeight == other.windowHeight &&
           devicePixelRatio == other.devicePixelRatio;
  }
};

// FNV-1a: the same on every processor (Qt's qHash takes another path where the processor has
// AES instructions).
quint64 artKey() {
  const QResource resource(assets::logo::tqLogo.resourcePath());
  if (!resource.isValid()) return 0;
  const QByteArray bytes = resource.uncompressedData();
  quint64 hash = 0xcbf29ce484222325ull;
  for (const char c : bytes) hash = (hash ^ quint8(c)) * 0x100000001b3ull;
  // A start that reads the kept logo decodes nothing: the bytes need not stay resident.
  releaseStoredBytes(resource);
  return hash;
}

CacheHeader headerFor(QSize window, qreal devicePixelRatio) {
  CacheHeader header;
  header.art = artKey();
  header.windowWidth = window.width();
  header.windowHeight = window.height();
  header.devicePixelRatio = devicePixelRatio;
  return header;
}

// The pixels are used where they lie in the file, mapped: read into a new image, each of its
// pages faulted in on its own, which cost more than the read itself.
bool readCached(const QString& path, const CacheHeader& wanted, PreparedSplashLogo& logo) {
  if (path.isEmpty()) return false;
  auto file = std::make_unique<QFile>(path);
  if (!file->open(QIODevice::ReadOnly)) return false;
  CacheHeader header;
  if (file->read(reinterpret_cast<char*>(&header), sizeof header) != qint64(sizeof header) ||
      !(header == wanted) || header.width <= 0 || header.height <= 0 ||
      qint64(header.bytesPerLine) < qint64(header.width) * 4) {
    return false;
  }
  const qint64 bytes = qint64(header.bytesPerLine) * header.height;
  if (file->size() != qint64(sizeof header) + bytes) return false;
  const uchar* pixels = file->map(sizeof header, bytes);
  if (pixels == nullptr) return false;
  // The image owns the mapping: it closes the file when the last copy of the image goes.
  QFile* mapped = file.release();
  QImage image(
      pixels, header.width, header.height, header.bytesPerLine, QImage::Format_ARGB32_Premultiplied,
      [](void* owner) { delete static_cast<QFile*>(owner); }, mapped);
  if (image.isNull()) {
    delete mapped;
    return false;
  }
  image.setDevicePixelRatio(header.devicePixelRatio);
  logo.at = QRect(header.atX, header.atY, header.atWidth, header.atHeight);
  logo.image = std::move(image);
  return true;
}

void writeCached(const QString& path, CacheHeader header, const PreparedSplashLogo& logo) {
  if (path.isEmpty() || logo.image.isNull()) return;
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  header.atX = logo.at.x();
  header.atY = logo.at.y();
  header.atWidth = logo.at.width();
  header.atHeight = logo.at.height();
  header.width = logo.image.width();
  header.height = logo.image.height();
  header.bytesPerLine = int(logo.image.bytesPerLine());
  file.write(reinterpret_cast<const char*>(&header), sizeof header);
  file.write(reinterpret_cast<const char*>(logo.image.constBits()), logo.image.sizeInBytes());
  file.commit();  // a failed write leaves no file, and the next start decodes the art again
}

}  // namespace

QRectF splashLogoBox(QSizeF window) {
  const SplashStyle& s = kSplashStyle;
  const double W = window.width(), H = window.height();
  return QRectF((W - s.logoW * W) / 2, H * 0.16, s.logoW * W, s.logoH * H);
}

void prepareSplashLogo(QSize window, qreal devicePixelRatio, const QString& cacheFile) {
  pending().finish();
  auto made = std::make_shared<std::promise<PreparedSplashLogo>>();
  pending().logo = made->get_future();
  pending().keepNow = std::make_shared<std::promise<void>>();
  pending().maker = std::thread([window, devicePixelRatio, cacheFile, made,
                                 keepNow = pending().keepNow->get_future()] {
    PreparedSplashLogo prepared{window, {}, {}};
    const CacheHeader header =
        cacheFile.isEmpty() ? CacheHeader{} : headerFor(window, devicePixelRatio);
    if (readCached(cacheFile, header, prepared)) return made->set_value(prepared);
    const QImage art = assets::logo::tqLogo.toImage();
    if (art.isNull() || window.isEmpty()) return made->set_value(prepared);
    // Contained and centred in its box, as the splash would draw the art itself.
    const QRectF box = splashLogoBox(QSizeF(window));
    const QSizeF drawn = QSizeF(art.size()).scaled(box.size(), Qt::KeepAspectRatio);
    prepared.at = QRectF(box.center() - QPointF(drawn.width(), drawn.height()) / 2, drawn).toRect();
    prepared.image = art.scaled(prepared.at.size() * devicePixelRatio, Qt::IgnoreAspectRatio,
                                Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    prepared.image.setDevicePixelRatio(devicePixelRatio);
    // The splash only reads the image it shares with the copy written here.
    made->set_value(prepared);
    if (cacheFile.isEmpty()) return;
    keepNow.wait();
    writeCached(cacheFile, header, prepared);
  });
}

void keepSplashLogo() { pending().letKeep(); }

void finishKeepingSplashLogo() { pending().finish(); }

PreparedSplashLogo takePreparedSplashLogo() {
  if (!pending().logo.valid()) return {};
  return pending().logo.get();
}

}  // namespace tamvi
