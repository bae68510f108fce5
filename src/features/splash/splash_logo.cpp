#include "features/splash/splash_logo.h"

#include "core/assets/assets_init.h"
#include "core/assets/fonts.h"
#include "core/storage/regular_file.h"
#include "features/splash/splash_screen.h"
#include "generated/assets.gen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPainter>
#include <QResource>
#include <QSaveFile>
#include <QScopeGuard>

#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tamvi {
namespace {

Q_LOGGING_CATEGORY(lcSplash, "tamvi.splash")

// The longest the end of a worker is waited for: its copy's write and sync take some 15 ms.
constexpr std::chrono::milliseconds kWorkerEndWait{1000};

// What the logo's thread shares with the main one, owned by both: a thread held by the file
// system (a mount that hangs) cannot be joined, so it is let go, and it must then touch nothing
// that may be gone.
struct Worker {
  std::mutex mutex;
  std::condition_variable endedNow;
  bool ended = false;
  std::atomic<bool> abandoned{false};

  void end() {
    {
      const std::lock_guard lock(mutex);
      ended = true;
    }
    endedNow.notify_all();
  }
  bool waitEnd(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex);
    return endedNow.wait_for(lock, bound, [this] { return ended; });
  }
};

// The logo being made, and the thread that makes it and then keeps a copy on disk: the first frame
// waits for the logo only, and the copy's write and its sync to disk (as long again as the
// decoding on a first start) wait for the first frame, so as not to take its processor time.
struct Pending {
  std::future<PreparedSplashLogo> logo;
  std::shared_ptr<std::promise<void>> keepNow;
  std::shared_ptr<Worker> worker;
  std::thread maker;

  void letKeep() {
    if (keepNow) keepNow->set_value();
    keepNow.reset();
  }
  void finish(bool log = true) {
    letKeep();
    if (!maker.joinable()) return;
    if (worker->waitEnd(kWorkerEndWait)) return maker.join();
    worker->abandoned = true;
    maker.detach();
    if (log) qCWarning(lcSplash) << "the splash's logo is still held by the file system: let go";
  }
  // At the process's exit, where the logging may be gone already.
  ~Pending() { finish(false); }
};

Pending& pending() {
  static Pending logo;
  return logo;
}

// Where a kept image is drawn in the window, and its pixels' shape in the file.
struct KeptImage {
  qint32 x = 0, y = 0, width = 0, height = 0;
  qint32 pixelWidth = 0, pixelHeight = 0, bytesPerLine = 0;

  void set(const QRect& at, const QImage& image) {
    x = at.x(), y = at.y(), width = at.width(), height = at.height();
    pixelWidth = image.width(), pixelHeight = image.height();
    bytesPerLine = int(image.bytesPerLine());
  }
  QRect at() const { return {x, y, width, height}; }
  bool sound() const {
    return pixelWidth > 0 && pixelHeight > 0 && qint64(bytesPerLine) >= qint64(pixelWidth) * 4;
  }
  qint64 bytes() const { return qint64(bytesPerLine) * pixelHeight; }
};

// What the cached pixels were made from and for; they are used only when all of it matches, where
// they go is where the window puts them, and the checksum holds. The line's pixels follow the
// header, the logo's end the file.
struct CacheHeader {
  // 4: the line in Poppins (3 drew it in the system's default face).
  char magic[8] = {'T', 'Q', 'L', 'O', 'G', 'O', '4', '\0'};
  quint64 art = 0;   // a hash of the art's PNG bytes
  quint64 line = 0;  // a hash of what the line under the bar is drawn with
  qint32 windowWidth = 0, windowHeight = 0;
  double devicePixelRatio = 0;
  KeptImage logo, lineImage;
  quint64 checksum = 0;  // of the header (with this as 0) and the pixels; no padding before it

  bool operator==(const CacheHeader& other) const {
    return std::memcmp(magic, other.magic, sizeof magic) == 0 && art == other.art &&
           line == other.line && windowWidth == other.windowWidth &&
           windowHeight == other.windowHeight && devicePixelRatio == other.devicePixelRatio;
  }
};

static_assert(sizeof(CacheHeader) == 104, "a header with padding would write unset bytes");

// FNV-1a: the same on every processor (Qt's qHash takes another path where the processor has
// AES instructions).
quint64 fnv(const char* bytes, qsizetype size) {
  quint64 hash = 0xcbf29ce484222325ull;
  for (qsizetype i = 0; i < size; ++i) hash = (hash ^ quint8(bytes[i])) * 0x100000001b3ull;
  return hash;
}

// A check of the kept bytes against damage (a bad sector, a torn copy, a hand), not against a
// forger: xxHash64's round over 8-byte words in four lanes, 0.3 to 0.5 ms over the 1.2 MB of a
// 1920x1080 copy, its mapped pages faulted in with it (FNV-1a a byte at a time, 2.1 ms and more).
// Each step maps its lane one to one, so a change within one word always shows.
struct Checksum {
  static constexpr quint64 kP1 = 0x9e3779b185ebca87ull, kP2 = 0xc2b2ae3d27d4eb4full;
  static quint64 round(quint64 lane, quint64 word) {
    return std::rotl(lane + word * kP2, 31) * kP1;
  }

  quint64 value = 0x27d4eb2f165667c5ull;

  void add(const void* data, qint64 size) {
    const auto* bytes = static_cast<const uchar*>(data);
    quint64 lanes[4] = {value + kP1 + kP2, value + kP2, value, value - kP1};
    qint64 i = 0;
    for (; i + 32 <= size; i += 32) {
      for (int l = 0; l < 4; ++l) {
        quint64 word;
        std::memcpy(&word, bytes + i + 8 * l, 8);
        lanes[l] = round(lanes[l], word);
      }
    }
    for (const quint64 lane : lanes) value = round(value, lane);
    for (; i < size; ++i) value = round(value, bytes[i]);
    value = round(value, quint64(size));
  }
};

// The art as the kept copy knows it: a hash of its PNG bytes, and its size from the PNG's header
// (the signature, then the IHDR chunk: its length, its type, the width and the height), where
// the logo goes following from it.
struct Art {
  quint64 key = 0;
  QSize size;
};

Art storedArt() {
  const QResource resource(assets::logo::tqLogo.resourcePath());
  if (!resource.isValid()) return {};
  const QByteArray bytes = resource.uncompressedData();
  Art art{fnv(bytes.constData(), bytes.size()), {}};
  if (bytes.size() >= 24 && std::memcmp(bytes.constData() + 12, "IHDR", 4) == 0) {
    art.size = QSize(qFromBigEndian<qint32>(bytes.constData() + 16),
                     qFromBigEndian<qint32>(bytes.constData() + 20));
  }
  // A start that reads the kept logo decodes nothing: the bytes need not stay resident.
  releaseStoredBytes(resource);
  return art;
}

// Where the logo goes in the window: the art contained and centred in its box, as the splash
// would draw the art itself.
QRect logoAt(QSize window, QSize art) {
  const QRectF box = splashLogoBox(QSizeF(window));
  const QSizeF drawn = QSizeF(art).scaled(box.size(), Qt::KeepAspectRatio);
  return QRectF(box.center() - QPointF(drawn.width(), drawn.height()) / 2, drawn).toRect();
}

// Where the line's pixels go in the window: `size` centred across it, from two pixels above the
// words' top (a glyph's antialiased edge may reach a pixel past its box). Only the size is the
// font's.
QRect lineAt(QSize window, const SplashLine& line, QSize size) {
  return {QPoint((window.width() - size.width()) / 2, int(std::floor(line.rect.top())) - 2), size};
}

// The words, the font as asked for (not as the system matches it: that is the work kept) and the
// colours.
quint64 lineKey(const SplashLine& line) {
  const QString key = line.words + QLatin1Char('|') + line.font.toString() + QLatin1Char('|') +
                      kSplashStyle.fill.name(QColor::HexArgb) +
                      kSplashStyle.background.name(QColor::HexArgb);
  return fnv(reinterpret_cast<const char*>(key.utf16()), key.size() * 2);
}

CacheHeader headerFor(QSize window, qreal devicePixelRatio, const SplashLine& line, quint64 art) {
  CacheHeader header;
  header.art = art;
  header.line = lineKey(line);
  header.windowWidth = window.width();
  header.windowHeight = window.height();
  header.devicePixelRatio = devicePixelRatio;
  return header;
}

// The line under the bar over the splash's ground, trimmed to what it draws on.
void drawLine(const SplashLine& line, QSize window, qreal devicePixelRatio,
              PreparedSplashLogo& prepared) {
  // Top-aligned: the words' box starts at the line's top.
  const QRectF drawn = QFontMetricsF(line.font).boundingRect(line.rect, line.flags, line.words);
  const double centre = window.width() / 2.0;
  const int half = int(std::ceil(std::max(centre - drawn.left(), drawn.right() - centre))) + 2;
  const QSize size(2 * half + window.width() % 2,
                   int(std::ceil(drawn.bottom())) + 2 - int(std::floor(line.rect.top())) + 2);
  prepared.lineAt = lineAt(window, line, size);
  if (prepared.lineAt.isEmpty() || !QRect(QPoint(), window).contains(prepared.lineAt)) return;
  QImage image(prepared.lineAt.size() * devicePixelRatio, QImage::Format_RGB32);
  if (image.isNull()) return;
  image.setDevicePixelRatio(devicePixelRatio);
  image.fill(kSplashStyle.background);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(-prepared.lineAt.topLeft());
  p.setFont(line.font);
  p.setPen(kSplashStyle.fill);
  p.drawText(line.rect, line.flags, line.words);
  p.end();
  prepared.line = std::move(image);
}

// Whether a kept image of `kept`'s shape goes at `at` in a window at `devicePixelRatio`.
bool keptFor(const KeptImage& kept, const QRect& at, qreal devicePixelRatio) {
  return kept.sound() && kept.at() == at &&
         QSize(kept.pixelWidth, kept.pixelHeight) == at.size() * devicePixelRatio;
}

// The logo's pixels are used where they lie in the file, mapped: read into a new image, each of
// its pages faulted in on its own, which cost more than the read itself. The line's few are read.
// Where they go is computed from the window, the art's size and the line's; a copy that places
// them elsewhere, or whose bytes fail the checksum, is passed over (and made again).
bool readCached(const QString& path, const CacheHeader& wanted, QSize art, const SplashLine& words,
                PreparedSplashLogo& logo) {
  if (path.isEmpty() || art.isEmpty()) return false;
  auto file = std::make_unique<QFile>();
  if (!openRegularFile(*file, path)) return false;
  CacheHeader header;
  if (file->read(reinterpret_cast<char*>(&header), sizeof header) != qint64(sizeof header) ||
      !(header == wanted)) {
    return false;
  }
  const QSize window(header.windowWidth, header.windowHeight);
  const QRect logoRect = logoAt(window, art);
  const QRect lineRect =
      lineAt(window, words, QSize(header.lineImage.width, header.lineImage.height));
  if (!keptFor(header.logo, logoRect, header.devicePixelRatio) ||
      !keptFor(header.lineImage, lineRect, header.devicePixelRatio) ||
      !QRect(QPoint(), window).contains(lineRect)) {
    return false;
  }
  const qint64 lineBytes = header.lineImage.bytes(), bytes = header.logo.bytes();
  if (file->size() != qint64(sizeof header) + lineBytes + bytes) return false;
  QImage line(header.lineImage.pixelWidth, header.lineImage.pixelHeight, QImage::Format_RGB32);
  if (line.isNull() || line.bytesPerLine() != header.lineImage.bytesPerLine ||
      file->read(reinterpret_cast<char*>(line.bits()), lineBytes) != lineBytes) {
    return false;
  }
  const uchar* pixels = file->map(qint64(sizeof header) + lineBytes, bytes);
  if (pixels == nullptr) return false;
  // Here, on the logo's thread: the check faults the mapped pages in, which the first frame's
  // copy would have done on the main one.
  Checksum sum;
  CacheHeader unsummed = header;
  unsummed.checksum = 0;
  sum.add(&unsummed, sizeof unsummed);
  sum.add(line.constBits(), lineBytes);
  sum.add(pixels, bytes);
  if (sum.value != header.checksum) return false;
  // The image owns the mapping: it closes the file when the last copy of the image goes.
  QFile* mapped = file.release();
  QImage image(
      pixels, header.logo.pixelWidth, header.logo.pixelHeight, header.logo.bytesPerLine,
      QImage::Format_ARGB32_Premultiplied, [](void* owner) { delete static_cast<QFile*>(owner); },
      mapped);
  if (image.isNull()) {
    delete mapped;
    return false;
  }
  image.setDevicePixelRatio(header.devicePixelRatio);
  line.setDevicePixelRatio(header.devicePixelRatio);
  logo.at = logoRect;
  logo.image = std::move(image);
  logo.lineAt = lineRect;
  logo.line = std::move(line);
  return true;
}

void writeCached(const QString& path, CacheHeader header, const PreparedSplashLogo& logo) {
  if (path.isEmpty() || logo.image.isNull() || logo.line.isNull()) return;
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  header.logo.set(logo.at, logo.image);
  header.lineImage.set(logo.lineAt, logo.line);
  Checksum sum;
  sum.add(&header, sizeof header);
  sum.add(logo.line.constBits(), logo.line.sizeInBytes());
  sum.add(logo.image.constBits(), logo.image.sizeInBytes());
  header.checksum = sum.value;
  file.write(reinterpret_cast<const char*>(&header), sizeof header);
  file.write(reinterpret_cast<const char*>(logo.line.constBits()), logo.line.sizeInBytes());
  file.write(reinterpret_cast<const char*>(logo.image.constBits()), logo.image.sizeInBytes());
  file.commit();  // a failed write leaves no file, and the next start decodes the art again
}

// For each pixel of a row `to` long, the pixels of a row `from` long it averages and their shares
// (each the part of the pixel its span covers), `from` >= `to`.
struct Taps {
  std::vector<int> first;  // per output pixel, where its taps start in `index` and `weight`
  std::vector<int> index;  // the source pixels
  std::vector<float> weight;

  Taps(int from, int to) {
    const double step = double(from) / to;
    for (int o = 0; o < to; ++o) {
      first.push_back(int(index.size()));
      const double begin = o * step, end = (o + 1) * step;
      for (int i = int(begin); i < from && i < end; ++i) {
        const double covered = std::min<double>(i + 1, end) - std::max<double>(i, begin);
        if (covered <= 0) continue;
        index.push_back(i);
        weight.push_back(float(covered / step));
      }
    }
    first.push_back(int(index.size()));
  }
};

// The art averaged over the area each pixel of `size` covers, premultiplied, on this thread: Qt's
// smooth scaling and the conversion after it hand their rows to the global thread pool, whose
// threads a first start would then start (and pay for) before its first frame. Only for art at
// least as large as `size` both ways; null otherwise.
QImage averagedDown(const QImage& art, QSize size) {
  const QImage source =
      art.format() == QImage::Format_ARGB32 || art.format() == QImage::Format_RGB32
          ? art
          : art.convertToFormat(QImage::Format_ARGB32);
  const int w = size.width(), h = size.height();
  if (w <= 0 || h <= 0 || w > source.width() || h > source.height()) return {};
  const bool opaque = source.format() == QImage::Format_RGB32;
  const Taps across(source.width(), w), down(source.height(), h);
  // A source row premultiplied, four floats a pixel, and the few rows averaged across that the
  // current output row draws on, each made once.
  std::vector<float> premultiplied(size_t(source.width()) * 4);
  const int kept = 4;
  std::vector<float> rows(size_t(kept) * w * 4);
  std::vector<int> rowOf(kept, -1);
  const auto acrossRow = [&](int y) -> const float* {
    float* out = rows.data() + size_t(y % kept) * w * 4;
    if (rowOf[y % kept] == y) return out;
    rowOf[y % kept] = y;
    const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    float* pm = premultiplied.data();
    for (int x = 0; x < source.width(); ++x, pm += 4) {
      const QRgb p = line[x];
      const float a = opaque ? 255.f : float(qAlpha(p)), k = a * (1.f / 255.f);
      pm[0] = a, pm[1] = k * float(qRed(p)), pm[2] = k * float(qGreen(p)),
      pm[3] = k * float(qBlue(p));
    }
    for (int o = 0; o < w; ++o) {
      float px[4] = {0, 0, 0, 0};
      for (int t = across.first[o]; t < across.first[o + 1]; ++t) {
        const float* from = premultiplied.data() + size_t(across.index[t]) * 4;
        const float share = across.weight[t];
        for (int c = 0; c < 4; ++c) px[c] += share * from[c];
      }
      std::copy(px, px + 4, out + size_t(o) * 4);
    }
    return out;
  };
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return {};
  std::vector<float> sum(size_t(w) * 4);
  for (int y = 0; y < h; ++y) {
    std::fill(sum.begin(), sum.end(), 0.f);
    for (int t = down.first[y]; t < down.first[y + 1]; ++t) {
      const float* row = acrossRow(down.index[t]);
      const float share = down.weight[t];
      for (size_t i = 0; i < sum.size(); ++i) sum[i] += share * row[i];
    }
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const float* px = sum.data() + size_t(x) * 4;
      const int a = std::clamp(int(std::lround(px[0])), 0, 255);
      const auto channel = [a](float v) { return std::clamp(int(std::lround(v)), 0, a); };
      line[x] = qRgba(channel(px[1]), channel(px[2]), channel(px[3]), a);
    }
  }
  return image;
}

// What the logo's thread makes, and all it uses.
struct Job {
  QSize window;
  qreal devicePixelRatio = 1;
  QString cacheFile;
  SplashLine line;
  std::shared_ptr<std::promise<PreparedSplashLogo>> made;
  std::shared_ptr<Worker> worker;
  std::function<void()> stall;
  std::future<void> keepNow;

  void run() {
    const auto ended = qScopeGuard([this] { worker->end(); });
    if (stall) stall();
    if (worker->abandoned) return;
    PreparedSplashLogo prepared{window, {}, {}, {}, {}};
    const Art stored = cacheFile.isEmpty() ? Art{} : storedArt();
    const CacheHeader header =
        cacheFile.isEmpty() ? CacheHeader{} : headerFor(window, devicePixelRatio, line, stored.key);
    const bool read = readCached(cacheFile, header, stored.size, line, prepared);
    if (worker->abandoned) return;
    if (read) return made->set_value(prepared);
    const QImage art = assets::logo::tqLogo.toImage();
    if (art.isNull() || window.isEmpty()) return made->set_value(prepared);
    prepared.at = logoAt(window, art.size());
    const QSize pixels = prepared.at.size() * devicePixelRatio;
    prepared.image = averagedDown(art, pixels);
    if (prepared.image.isNull()) {
      prepared.image = art.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    prepared.image.setDevicePixelRatio(devicePixelRatio);
    // The splash only reads the image it shares with the copy written here. Its first line it
    // draws itself: drawn here, beside the rest of start-up, it cost twice as much.
    made->set_value(prepared);
    if (cacheFile.isEmpty()) return;
    keepNow.wait();
    if (worker->abandoned) return;
    drawLine(line, window, devicePixelRatio, prepared);
    writeCached(cacheFile, header, prepared);
  }
};

}  // namespace

QRectF splashLogoBox(QSizeF window) {
  const SplashStyle& s = kSplashStyle;
  const double W = window.width(), H = window.height();
  return QRectF((W - s.logoW * W) / 2, H * 0.16, s.logoW * W, s.logoH * H);
}

QRectF splashTrack(QSizeF window) {
  const SplashStyle& s = kSplashStyle;
  const double W = window.width(), H = window.height();
  return QRectF((W - s.barW * W) / 2, splashLogoBox(window).bottom() + H * 0.05, s.barW * W,
                s.barH * H);
}

SplashLine splashLine(QSizeF window) {
  const double W = window.width(), H = window.height();
  const QRectF rect(0, splashTrack(window).bottom() + H * 0.02, W, H * 0.06);
  return {QStringLiteral("LOADING.."), Fonts::poppinsFont(qMax(10, int(H * 0.03)), 700), rect,
          Qt::AlignHCenter | Qt::AlignTop};
}

void prepareSplashLogo(QSize window, qreal devicePixelRatio, const QString& cacheFile,
                       std::function<void()> stall) {
  pending().finish();
  // The kept line is drawn with the application's fonts: the thread ends while they are there,
  // not at the process's exit.
  static const bool finishedOnQuit = [] {
    if (qApp) QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { pending().finish(); });
    return true;
  }();
  Q_UNUSED(finishedOnQuit);
  auto made = std::make_shared<std::promise<PreparedSplashLogo>>();
  pending().logo = made->get_future();
  pending().keepNow = std::make_shared<std::promise<void>>();
  auto worker = std::make_shared<Worker>();
  pending().worker = worker;
  // Everything the thread uses it holds itself: it may outlive the splash and the application.
  // The line's font is made here and looked for only when the line is drawn, once the
  // application's fonts are loaded.
  Job job{.window = window,
          .devicePixelRatio = devicePixelRatio,
          .cacheFile = cacheFile,
          .line = splashLine(QSizeF(window)),
          .made = made,
          .worker = worker,
          .stall = std::move(stall),
          .keepNow = pending().keepNow->get_future()};
  pending().maker = std::thread([job = std::move(job)]() mutable { job.run(); });
}

void keepSplashLogo() { pending().letKeep(); }

void finishKeepingSplashLogo() { pending().finish(); }

PreparedSplashLogo takePreparedSplashLogo(std::chrono::milliseconds wait) {
  std::future<PreparedSplashLogo>& logo = pending().logo;
  if (!logo.valid()) return {};
  if (logo.wait_for(wait) != std::future_status::ready) {
    qCWarning(lcSplash) << "the splash's logo was not made within" << wait.count()
                        << "ms: the splash draws the art";
    logo = {};  // what the worker makes later goes nowhere
    return {};
  }
  return logo.get();
}

bool preparedSplashLogoReady() {
  const std::future<PreparedSplashLogo>& logo = pending().logo;
  return !logo.valid() || logo.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace tamvi
