#include "support/http_test_server.h"

#include "core/utils/manual_clock.h"
#include "features/dashboard/network_image_cache.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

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
