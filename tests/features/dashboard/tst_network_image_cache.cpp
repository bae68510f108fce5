#include "support/http_test_server.h"
#include "support/named_pipe.h"

#include "core/utils/manual_clock.h"
#include "features/dashboard/network_image_cache.h"

#include <QBuffer>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using namespace tamvi;
using namespace tamvi::test;

namespace {

QByteArray png(QColor colour) {
  QImage image(8, 6, QImage::Format_ARGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QImage loadOnce(NetworkImageCache& cache, const QString& url) {
  std::optional<QImage> out;
  cache.load(url, nullptr, [&](const QImage& image) { out = image; });
  (void)QTest::qWaitFor([&] { return out.has_value(); }, 5000);
  return out.value_or(QImage());
}

// The file of the one entry the cache in `dir` keeps on disk; empty when it keeps none.
QString entryFile(const QString& dir) {
  QDirIterator it(dir, {QStringLiteral("*.d")}, QDir::Files | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (!path.contains(QStringLiteral("/prepared/"))) return path;
  }
  return {};
}

}  // namespace

class NetworkImageCacheTest : public QObject {
  Q_OBJECT

 private slots:
  void addressRule_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("url");
    QTest::newRow("absolute") << "https://cdn.example/a.png"
                              << "https://cdn.example/a.png";
    QTest::newRow("http anything") << "httpx/a.png"
                                   << "httpx/a.png";
    QTest::newRow("rooted") << "/images/a.png"
                            << "http://h:1/images/a.png";
    QTest::newRow("relative") << "images/a.png"
                              << "http://h:1/images/a.png";
  }
  void addressRule() {
    QFETCH(QString, path);
    QFETCH(QString, url);
    QCOMPARE(resolveImageUrl("http://h:1", path), url);
    QCOMPARE(resolveImageUrl("http://h:1", std::nullopt), QString());
  }

  void imagesAreDecodedOnceAndFailuresTriedAgain() {
    HttpTestServer server;
    QTemporaryDir dir;
    ManualClock clock;
    NetworkImageCache cache(dir.path(), clock);
    server.on("GET", "/a.png").reply(200, png(Qt::red), "image/png");
    const QImage first = loadOnce(cache, server.url("/a.png"));
    QCOMPARE(first.size(), QSize(8, 6));
    QCOMPARE(first.pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(loadOnce(cache, server.url("/a.png")).size(), QSize(8, 6));
    QCOMPARE(server.requests("/a.png").size(), 1);

    server.on("GET", "/b.png").reply(404, "gone", "text/plain");
    QVERIFY(loadOnce(cache, server.url("/b.png")).isNull());
    server.on("GET", "/b.png").reply(200, "not an image", "image/png");
    QVERIFY(loadOnce(cache, server.url("/b.png")).isNull());
    server.on("GET", "/b.png").reply(200, png(Qt::blue), "image/png");
    QCOMPARE(loadOnce(cache, server.url("/b.png")).pixelColor(0, 0), QColor(Qt::blue));
    QVERIFY(loadOnce(cache, QString()).isNull());  // an absent path loads nothing
  }

  // Forgotten while no view shows it, an image kept on disk is read again at once, before the
  // load returns, and the server is not asked again.
  void aForgottenImageIsReadAgainFromDiskAtOnce() {
    HttpTestServer server;
    QTemporaryDir dir;
    ManualClock clock;
    NetworkImageCache cache(dir.path(), clock);
    server.on("GET", "/a.png").reply(200, png(Qt::red), "image/png");
    QCOMPARE(loadOnce(cache, server.url("/a.png")).pixelColor(0, 0), QColor(Qt::red));
    cache.forgetDecoded();
    QVERIFY(!cache.cached(server.url("/a.png")));
    std::optional<QImage> again;
    cache.load(server.url("/a.png"), nullptr, [&](const QImage& image) { again = image; });
    QVERIFY(again.has_value());
    QCOMPARE(again->pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(server.requests("/a.png").size(), 1);
  }

  // An entry is read only when an image can be it: one larger than an image can be (a sparse
  // file: it costs no disk), or that is not a regular file (a named pipe, which would hold the
  // screen's thread in its open), is dropped unread and the image is asked for again.
  void aKeptEntryIsReadOnlyWhenAnImageCanBeIt_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("read");
    const qint64 limit = NetworkImageCache::kMaxImageBytes;
    QTest::newRow("at the limit") << "file" << limit << true;
    QTest::newRow("a byte over the limit") << "file" << limit + 1 << false;
    QTest::newRow("800 MB") << "file" << qint64(800) * 1024 * 1024 << false;
    QTest::newRow("a named pipe") << "pipe" << qint64(0) << false;
    QTest::newRow("a folder") << "folder" << qint64(0) << false;
  }
  void aKeptEntryIsReadOnlyWhenAnImageCanBeIt() {
    QFETCH(QString, entry);
    QFETCH(qint64, size);
    QFETCH(bool, read);
    HttpTestServer server;
    QTemporaryDir dir;
    ManualClock clock;
    const QString url = server.url("/a.png");
    server.on("GET", "/a.png").reply(200, png(Qt::red), "image/png");
    {
      NetworkImageCache before(dir.path(), clock);
      QCOMPARE(loadOnce(before, url).pixelColor(0, 0), QColor(Qt::red));
    }
    const QString file = entryFile(dir.path());
    QVERIFY(!file.isEmpty());
    std::optional<NamedPipe> pipe;
    if (entry == "file") {
      QFile kept(file);
      QVERIFY(kept.resize(size));  // the image, then zeros its decoder passes over
    } else {
      QVERIFY(QFile::remove(file));
      if (entry == "pipe") {
        pipe.emplace(file);
        QVERIFY(pipe->made());
      } else {
        QVERIFY(QDir().mkdir(file));
      }
    }
    server.on("GET", "/a.png").reply(200, png(Qt::blue), "image/png");
    NetworkImageCache cache(dir.path(), clock);
    QElapsedTimer took;
    took.start();
    const QImage image = loadOnce(cache, url);
    QVERIFY2(took.elapsed() < 2000, qPrintable(QString::number(took.elapsed())));
    if (pipe) QCOMPARE(pipe->released(), 0);
    QCOMPARE(image.pixelColor(0, 0), read ? QColor(Qt::red) : QColor(Qt::blue));
    QCOMPARE(server.requests("/a.png").size(), read ? 1 : 2);
    if (read || entry == "folder") return;
    // What came instead is kept in its place.
    const QFileInfo again(entryFile(dir.path()));
    QVERIFY(again.isFile());
    QVERIFY(again.size() < 64 * 1024);
  }

  // An image larger than an image can be is ended as it arrives: no image, and nothing kept.
  void anImageLargerThanAnImageCanBeIsNotTaken() {
    HttpTestServer server;
    QTemporaryDir dir;
    ManualClock clock;
    NetworkImageCache cache(dir.path(), clock);
    QByteArray body = png(Qt::red);
    body.append(QByteArray(NetworkImageCache::kMaxImageBytes + 1 - body.size(), '\0'));
    server.on("GET", "/big.png").reply(200, body, "image/png");
    QVERIFY(loadOnce(cache, server.url("/big.png")).isNull());
    QCOMPARE(entryFile(dir.path()), QString());
  }

  void waitersOfOneAddressShareOneRequest() {
    HttpTestServer server;
    ManualClock clock;
    NetworkImageCache cache{QString(), clock};
    server.on("GET", "/a.png").reply(200, png(Qt::green), "image/png").delay(100);
    int answers = 0;
    QObject gone;
    auto* dropped = new QObject;
    cache.load(server.url("/a.png"), &gone, [&](const QImage&) { ++answers; });
    cache.load(server.url("/a.png"), dropped, [&](const QImage&) { ++answers; });
    delete dropped;  // its view went away: it hears nothing
    QTRY_COMPARE(answers, 1);
    QCOMPARE(server.requests("/a.png").size(), 1);
  }

  // A server that accepts the request and never answers: the load fails after the time-out, and
  // the next view asks again.
  void aHungTransferFailsAfterItsTimeOut() {
    HttpTestServer server;
    ManualClock clock;
    NetworkImageCache cache{QString(), clock};
    server.on("GET", "/a.png").hold();
    std::optional<QImage> out;
    cache.load(server.url("/a.png"), nullptr, [&](const QImage& image) { out = image; });
    QTRY_COMPARE(server.requests("/a.png").size(), 1);
    clock.advance(NetworkImageCache::kTransferTimeoutMs - 1);
    QTest::qWait(50);
    QVERIFY(!out);
    clock.advance(1);
    QTRY_VERIFY(out.has_value());
    QVERIFY(out->isNull());
    server.on("GET", "/a.png").reply(200, png(Qt::red), "image/png");
    QCOMPARE(loadOnce(cache, server.url("/a.png")).pixelColor(0, 0), QColor(Qt::red));
  }
};

QTEST_MAIN(NetworkImageCacheTest)
#include "tst_network_image_cache.moc"
