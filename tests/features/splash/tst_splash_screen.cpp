#include "support/account_fixture.h"
#include "support/named_pipe.h"

#include "core/assets/fonts.h"
#include "core/services/update/app_update_service.h"
#include "features/profile/profile_notifier.h"
#include "features/splash/splash_logo.h"
#include "features/splash/splash_screen.h"
#include "generated/assets.gen.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <future>
#include <limits>

using namespace tamvi;
using namespace tamvi::test;

namespace {

const char* kVersion = "/api/app/version";

struct Fixture : AccountFixture {
  Fixture() {
    navigator = std::make_unique<Navigator>(
        [this](const std::optional<QString>& name) -> std::optional<RouteBuilder> {
          if (!name) return std::nullopt;
          if (*name == "/splash") {
            return [this](QWidget* parent) { return new SplashScreen(container, parent); };
          }
          return [n = *name](QWidget* parent) { return new QLabel(n, parent); };
        });
    navigator->resize(1600, 900);
  }
  void start() { navigator->pushNamed("/splash"); }
  QString top() { return navigator->topRouteName(); }
  // Lets replies and queued steps run without moving the manual clock.
  void settle(int ms = 60) { QTest::qWait(ms); }
  void answerVersion(const QByteArray& body = R"({"success":true,"version":"1.2.0"})") {
    server.on("GET", kVersion).reply(200, body);
  }
  void advance(qint64 ms) {
    clock.advance(ms);
    settle();
  }
  // The splash stays up to a millisecond before `ms` from now and gives way to `route` at `ms`.
  void leavesAt(qint64 ms, const QString& route) {
    advance(ms - 1);
    QCOMPARE(top(), QString("/splash"));
    advance(1);
    QTRY_COMPARE(top(), route);
  }
  void games(const QByteArray& list) {
    server.on("GET", "/api/main-games-list").reply(200, "{\"success\":true,\"data\":" + list + "}");
  }
  // A splash of `window` size drawn once, once the logo it takes is made (unless `whenMade` is
  // false: its first frame then waits for it only as long as a splash does).
  QImage frame(QSize window, bool whenMade = true) {
    if (whenMade) (void)QTest::qWaitFor([] { return preparedSplashLogoReady(); }, 20'000);
    SplashScreen splash(container);
    splash.resize(window);
    QImage image(window, QImage::Format_RGB32);
    splash.render(&image);
    return image;
  }
  void boundProfile() {
    server.on("GET", "/api/profile/7")
        .reply(200, QStringLiteral(R"({"success":true,"data":{"status":1,"device_id":"%1"}})")
                        .arg(container.read(localStorageProvider).getDeviceId())
                        .toUtf8());
  }
};

// The largest difference of one channel between two pixels.
int channelGap(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                   std::abs(qBlue(a) - qBlue(b))});
}

// How many pixels of two frames differ by more than the two ways of scaling the logo do.
int differing(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return std::numeric_limits<int>::max();
  int count = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) count += channelGap(a.pixel(x, y), b.pixel(x, y)) > 48;
  }
  return count;
}

// The logo as the worker made it, however slow this build is.
PreparedSplashLogo made() { return takePreparedSplashLogo(std::chrono::seconds(20)); }

// The line under the bar as `font` draws it over the splash's ground, in a window of `size`.
QImage lineIn(QSize size, const QFont& font) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(kSplashStyle.background);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const SplashLine line = splashLine(QSizeF(size));
  p.setFont(font);
  p.setPen(kSplashStyle.fill);
  p.drawText(line.rect, line.flags, line.words);
  return image;
}

// How many pixels of `area` differ between two frames.
int differingIn(const QImage& a, const QImage& b, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
  }
  return count;
}

QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void overwrite(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

class SplashScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(loadFonts()); }

  void withoutASessionTheLoginFollowsAfterTwoSeconds() {
    Fixture f;
    f.answerVersion();
    f.start();
    QTRY_COMPARE(f.server.requests(kVersion).size(), 1);
    f.settle(150);
    f.leavesAt(2'000, "/login");
    QCOMPARE(f.navigator->routeNames(), QStringList{"/login"});  // replaced, not pushed
    QCOMPARE(f.server.requests("/api/profile/7").size(), 0);
  }

  // On screen, the sequence's network work follows the splash's first frame, so as not to come
  // before it; a window that never paints waits half a second at most.
  void aSplashOnScreenChecksAfterItsFirstFrame() {
    {
      Fixture f;
      f.answerVersion();
      f.navigator->show();
      f.start();
      // Whether the sequence had begun (it makes the update service) when the first frame came.
      struct FirstPaint : QObject {
        ProviderContainer& container;
        std::optional<bool> checking;
        explicit FirstPaint(ProviderContainer& c) : container(c) {}
        bool eventFilter(QObject*, QEvent* event) override {
          if (event->type() == QEvent::Paint && !checking) {
            checking = container.exists(appUpdateServiceProvider);
          }
          return false;
        }
      } firstPaint(f.container);
      f.navigator->topPage()->installEventFilter(&firstPaint);
      QTRY_COMPARE(f.server.requests(kVersion).size(), 1);
      QCOMPARE(firstPaint.checking, std::optional<bool>(false));
    }
    // A window whose frames never come: its paints are swallowed.
    Fixture f;
    f.answerVersion();
    struct NoPaint : QObject {
      bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Paint; }
    } noPaint;
    f.navigator->show();
    f.start();
    f.navigator->topPage()->installEventFilter(&noPaint);
    f.settle(150);
    QCOMPARE(f.server.requests(kVersion).size(), 0);
    f.advance(499);
    QCOMPARE(f.server.requests(kVersion).size(), 0);
    f.advance(1);
    QTRY_COMPARE(f.server.requests(kVersion).size(), 1);
  }

  void theBarMeasuresThreeSeconds() {
    Fixture f;
    f.server.on("GET", kVersion).hold();
    f.start();
    auto* splash = qobject_cast<SplashScreen*>(f.navigator->topPage());
    QVERIFY(splash);
    QCOMPARE(splash->progress(), 0.0);
    f.advance(1'500);
    QCOMPARE(splash->progress(), 0.5);
    f.advance(1'500);
    QCOMPARE(splash->progress(), 1.0);
  }

  void aHangingVersionCheckHoldsTheSplashFiveSeconds() {
    Fixture f;
    f.server.on("GET", kVersion).hold();
    f.start();
    QTRY_COMPARE(f.server.requests(kVersion).size(), 1);
    f.leavesAt(5'000, "/login");
  }

  void aNewerVersionKeepsItsDialogOnTheSplash() {
    Fixture f;
    f.answerVersion(R"({"success":true,"version":"1.3.0","downloadUrl":""})");
    f.start();
    QWidget* splash = f.navigator->topPage();
    QTRY_VERIFY(splash->findChild<AppUpdateDialog*>() != nullptr);
    f.advance(11'000);
    QCOMPARE(f.top(), QString("/splash"));
    QVERIFY(splash->findChild<AppUpdateDialog*>() != nullptr);
  }

  void aFailedUpdateGoesOnToTheLogin() {
    Fixture f;  // no trusted signer is set: the update cannot be made
    f.answerVersion(QJsonDocument(QJsonObject{{"success", true},
                                              {"version", "1.3.0"},
                                              {"downloadUrl", f.server.url("/x.exe")}})
                        .toJson());
    f.start();
    QWidget* splash = f.navigator->topPage();
    QTRY_VERIFY(splash->findChild<AppUpdateDialog*>() != nullptr);
    auto* dialog = splash->findChild<AppUpdateDialog*>();
    dialog->updateNow();
    QTRY_VERIFY(!dialog->failure().isEmpty());
    QTest::mouseClick(dialog->findChild<QPushButton*>("updateButton"), Qt::LeftButton);
    QTRY_COMPARE(f.top(), QString("/login"));
  }

  void withASessionItPreloadsAndOpensTheLobby() {
    Fixture f;
    f.answerVersion();
    f.container.read(userSessionProvider).saveToken("7");
    f.boundProfile();
    // A game without its own image still has its sub-games' images loaded.
    const QString absolute = f.server.url("/img/c.png");  // used as it is
    f.games(QStringLiteral(R"([{"id":1,"sub_games":[{"id":11,"sub_game_image":"/img/a.png"}]},)"
                           R"({"id":2,"game_image":"img/tab.png","sub_games":[)"
                           R"({"id":7,"sub_game_image":"%1"},{"id":13}]}])")
                .arg(absolute)
                .toUtf8());
    f.server.on("GET", "/img/a.png").reply(200, "x", "image/png");
    f.server.on("GET", "/img/tab.png").reply(200, "x", "image/png");
    f.server.on("GET", "/img/c.png").reply(200, "x", "image/png");
    f.start();
    QTRY_COMPARE(f.server.requests("/img/c.png").size(), 1);
    QCOMPARE(f.server.requests("/img/a.png").size(), 1);
    QCOMPARE(f.server.requests("/img/tab.png").size(), 1);
    QCOMPARE(f.container.read(profileProvider).state().gameListData.size(), 2);
    f.settle(100);
    f.leavesAt(2'500, "/dashboard");
  }

  void aSlowTileImageIsSkippedAfterItsLimit() {
    Fixture f;
    f.answerVersion();
    f.container.read(userSessionProvider).saveToken("7");
    f.boundProfile();
    f.games(
        R"([{"id":1,"game_image":"/img/tab.png","sub_games":[)"
        R"({"id":11,"sub_game_image":"/img/slow.png"},{"id":7,"sub_game_image":"/img/next.png"}]}])");
    f.server.on("GET", "/img/tab.png").hold();
    f.server.on("GET", "/img/slow.png").hold();
    f.server.on("GET", "/img/next.png").reply(200, "x", "image/png");
    f.start();
    QTRY_COMPARE(f.server.requests("/img/tab.png").size(), 1);
    f.advance(499);
    QCOMPARE(f.server.requests("/img/slow.png").size(), 0);
    f.advance(1);  // the tab image's 500 ms
    QTRY_COMPARE(f.server.requests("/img/slow.png").size(), 1);
    f.advance(299);
    QCOMPARE(f.server.requests("/img/next.png").size(), 0);
    f.advance(1);  // the tile's 300 ms
    QTRY_COMPARE(f.server.requests("/img/next.png").size(), 1);
  }

  // The logo made beside start-up looks as the art the splash draws itself, and the frame
  // decodes nothing for it.
  void aPreparedLogoLooksAsTheLogoDrawnInPlace() {
    Fixture f;
    const QSize size(1600, 900);
    const AssetGenImage& logo = assets::logo::tqLogo;
    logo.evict();
    const QImage inPlace = f.frame(size);
    logo.evict();
    prepareSplashLogo(size, 1.0);
    const QImage prepared = f.frame(size);
    QCOMPARE(AssetGenImage::cachedBytes(logo.path()), 0);
    qint64 total = 0;
    for (int y = 0; y < size.height(); ++y) {
      for (int x = 0; x < size.width(); ++x) {
        const QRgb a = inPlace.pixel(x, y), b = prepared.pixel(x, y);
        total += channelGap(a, b);
      }
    }
    const QRect box = splashLogoBox(QSizeF(size)).toRect();
    const double perLogoPixel = double(total) / (box.width() * box.height());
    QVERIFY2(perLogoPixel < 2.0, qPrintable(QString::number(perLogoPixel)));
  }

  // The line under the bar is kept with the logo, as the splash draws it itself, and a later
  // start's splash draws it from there (theLogoMadeIsKeptForTheNextStart).
  void theLineUnderTheBarIsKeptAsTheSplashDrawsIt() {
    Fixture f;
    const QSize size(1600, 900);
    QTemporaryDir dir;
    const QString cache = dir.filePath("splash_logo.cache");
    // The last copy made is written before the folder goes (it waits for the first frame).
    const auto written = qScopeGuard([] { finishKeepingSplashLogo(); });
    prepareSplashLogo(size, 1.0, cache);
    // The first start's splash draws its line itself.
    QVERIFY(made().line.isNull());
    const QImage inPlace = f.frame(size);
    finishKeepingSplashLogo();
    prepareSplashLogo(size, 1.0, cache);
    const PreparedSplashLogo prepared = made();
    QVERIFY(!prepared.line.isNull());
    const QRect at = prepared.lineAt;
    QVERIFY(QRect(QPoint(), size).contains(at));
    const QRectF words = splashLine(QSizeF(size)).rect;
    QVERIFY(words.intersects(QRectF(at)));
    int inked = 0;
    for (int y = 0; y < at.height(); ++y) {
      for (int x = 0; x < at.width(); ++x) {
        const QRgb a = inPlace.pixel(at.x() + x, at.y() + y), b = prepared.line.pixel(x, y);
        QVERIFY(channelGap(a, b) <= 1);
        inked += QColor(b) != kSplashStyle.background;
      }
    }
    QVERIFY(inked > 50);
    // Nothing of the line lies outside what was prepared.
    const QRect around = words.toAlignedRect().adjusted(0, 0, 0, 20) & QRect(QPoint(), size);
    for (int y = around.top(); y <= around.bottom(); ++y) {
      for (int x = around.left(); x <= around.right(); ++x) {
        if (!at.contains(x, y)) QCOMPARE(inPlace.pixelColor(x, y), kSplashStyle.background);
      }
    }
  }

  // A start keeps the logo it made, and the next start with the same art, window and ratio draws
  // from it, decoding nothing; a copy kept for another window, cut short, written by something
  // else or by the format before, or damaged in its pixels or in where they go, is passed over:
  // the frame shows the true logo and line in their places, and the copy is made again.
  void theLogoMadeIsKeptForTheNextStart_data() {
    QTest::addColumn<QSize>("keptFor");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("used");
    const QSize size(1600, 900);
    QTest::newRow("the same start") << size << "" << true;
    QTest::newRow("another window size") << QSize(1280, 720) << "" << false;
    QTest::newRow("cut short") << size << "cut" << false;
    QTest::newRow("another file") << size << "first byte" << false;
    // What the build before kept: its line in the system's default face.
    QTest::newRow("the format before") << size << "older format" << false;
    QTest::newRow("its logo's pixels changed") << size << "logo pixels" << false;
    QTest::newRow("one byte of its logo") << size << "logo byte" << false;
    QTest::newRow("one byte of its line") << size << "line byte" << false;
    QTest::newRow("its logo moved over the bar") << size << "logo moved" << false;
    QTest::newRow("its line moved") << size << "line moved" << false;
  }
  void theLogoMadeIsKeptForTheNextStart() {
    QFETCH(QSize, keptFor);
    QFETCH(QString, damage);
    QFETCH(bool, used);
    Fixture f;
    const QSize size(1600, 900);
    QTemporaryDir dir;
    const QString cache = dir.filePath("data/splash_logo.cache");
    // The last copy made is written before the folder goes (it waits for the first frame).
    const auto written = qScopeGuard([] { finishKeepingSplashLogo(); });
    const AssetGenImage& logo = assets::logo::tqLogo;
    logo.evict();
    prepareSplashLogo(keptFor, 1.0, cache);
    f.frame(keptFor);
    // The copy is written once the first frame is up, not beside it.
    QTest::qWait(50);
    QVERIFY(!QFile::exists(cache));
    keepSplashLogo();
    QTRY_VERIFY(QFile::exists(cache));
    finishKeepingSplashLogo();
    const QByteArray sound = contents(cache);
    // The kept pixels: the logo's end the file, the line's lie before them.
    prepareSplashLogo(keptFor, 1.0, cache);
    PreparedSplashLogo madeFor = made();
    QVERIFY(!madeFor.line.isNull());
    const qsizetype logoAt = sound.size() - madeFor.image.sizeInBytes();
    const qsizetype lineAt = logoAt - madeFor.line.sizeInBytes();
    QVERIFY(lineAt > 0);
    madeFor = {};  // lets go of the mapped file
    QByteArray bytes = sound;
    // The header's fields that say where the logo and the line go: the logo's top, the line's
    // left.
    const auto moved = [&bytes](qsizetype at, qint32 by) {
      qint32 value;
      std::memcpy(&value, bytes.constData() + at, 4);
      value += by;
      std::memcpy(bytes.data() + at, &value, 4);
    };
    if (damage == "cut") bytes.chop(4);
    if (damage == "first byte") bytes[0] = char(bytes[0] ^ 0x20);
    if (damage == "older format") bytes[6] = '3';
    if (damage == "logo pixels") {
      for (qsizetype i = logoAt; i < bytes.size(); i += 4) {
        const quint32 green = 0xff00ff00;
        std::memcpy(bytes.data() + i, &green, 4);
      }
    }
    if (damage == "logo byte") bytes[(logoAt + bytes.size()) / 2] ^= 0x10;
    if (damage == "line byte") bytes[(lineAt + logoAt) / 2] ^= 0x10;
    if (damage == "logo moved") moved(44, size.height() * 3 / 10);
    if (damage == "line moved") moved(68, -size.width() / 5);
    overwrite(cache, bytes);
    logo.evict();
    prepareSplashLogo(size, 1.0, cache);
    const QImage next = f.frame(size);
    QCOMPARE(AssetGenImage::cachedBytes(logo.path()), 0);
    // The true logo and line, where the splash draws them itself.
    logo.evict();
    const QImage inPlace = f.frame(size);
    const int gaps = differing(next, inPlace);
    QVERIFY2(gaps < 20, qPrintable(QString::number(gaps)));
    finishKeepingSplashLogo();
    if (used) {
      QCOMPARE(contents(cache), bytes);  // read as it is
      return;
    }
    // Made again, as a first start makes it, and the next start draws from it.
    const QByteArray again = contents(cache);
    QVERIFY(again != bytes);
    if (keptFor == size) QCOMPARE(again, sound);
    prepareSplashLogo(size, 1.0, cache);
    QVERIFY(!made().line.isNull());
  }

  // "LOADING.." is in Poppins bold, as every text of the terminal: the same words in the
  // system's default face look otherwise.
  void theLineUnderTheBarIsInPoppinsBold() {
    Fixture f;
    const QSize size(1600, 900);
    const SplashLine line = splashLine(QSizeF(size));
    const QFontInfo face(line.font);
    QCOMPARE(face.family(), QString("Poppins"));
    QCOMPARE(face.weight(), int(QFont::Bold));
    (void)made();  // nothing kept: the splash draws its line itself
    const QImage frame = f.frame(size);
    const QRect area = line.rect.toAlignedRect() & QRect(QPoint(), size);
    QFont poppins(QStringLiteral("Poppins"));
    poppins.setPixelSize(line.font.pixelSize());
    poppins.setWeight(QFont::Bold);
    QCOMPARE(differingIn(frame, lineIn(size, poppins), area), 0);
    QFont system = QGuiApplication::font();
    system.setPixelSize(line.font.pixelSize());
    system.setBold(true);
    QVERIFY(QFontInfo(system).family() != QString("Poppins"));
    QVERIFY(differingIn(frame, lineIn(size, system), area) > 50);
  }

  // A named pipe where the logo is kept (a file that never answers a read) holds neither the
  // first frame nor the start: it is not opened, the splash shows the art, and the copy made
  // then takes the pipe's place.
  void aNamedPipeAtTheKeptLogoHoldsNoFrame() {
    Fixture f;
    const QSize size(1600, 900);
    (void)made();
    const QImage inPlace = f.frame(size);
    const QString cache = f.dataDir.filePath("splash_logo.cache");
    const auto written = qScopeGuard([] { finishKeepingSplashLogo(); });
    NamedPipe pipe(cache);
    QVERIFY(pipe.made());
    prepareSplashLogo(size, 1.0, cache);
    QElapsedTimer took;
    took.start();
    const QImage first = f.frame(size, false);
    QVERIFY2(took.elapsed() < 2000, qPrintable(QString::number(took.elapsed())));
    QCOMPARE(pipe.released(), 0);
    const int gaps = differing(first, inPlace);
    QVERIFY2(gaps < 20, qPrintable(QString::number(gaps)));
    keepSplashLogo();
    finishKeepingSplashLogo();
    QVERIFY(QFileInfo(cache).isFile());
    prepareSplashLogo(size, 1.0, cache);
    QVERIFY(!made().line.isNull());
  }

  // A kept copy on a file system that does not answer (a mount that hangs): the first frame waits
  // for the logo a bounded time and then draws the art itself; the logo made after that goes
  // nowhere, and a worker still held when the program ends does not hold its end.
  void aLogoHeldByTheFileSystemHoldsNeitherTheFrameNorTheEnd() {
    Fixture f;
    const QSize size(1600, 900);
    (void)made();
    const QImage inPlace = f.frame(size);
    const QString cache = f.dataDir.filePath("splash_logo.cache");
    const auto held = [](const std::shared_ptr<std::promise<void>>& release) {
      return [until = release->get_future().share()] { until.wait(); };
    };
    auto release = std::make_shared<std::promise<void>>();
    prepareSplashLogo(size, 1.0, cache, held(release));
    QElapsedTimer took;
    took.start();
    const QImage first = f.frame(size, false);
    const qint64 ms = took.elapsed();
    QVERIFY2(ms >= kSplashLogoWait.count() - 10 && ms < kSplashLogoWait.count() + 1000,
             qPrintable(QString::number(ms)));
    const int gaps = differing(first, inPlace);
    QVERIFY2(gaps < 20, qPrintable(QString::number(gaps)));
    // Let go late, it makes its logo for no one and still keeps its copy.
    release->set_value();
    QVERIFY(made().image.isNull());
    keepSplashLogo();
    QTRY_VERIFY(QFileInfo(cache).isFile());
    finishKeepingSplashLogo();
    // Held past the end: the end waits for it a bounded time.
    auto never = std::make_shared<std::promise<void>>();
    prepareSplashLogo(size, 1.0, cache, held(never));
    f.frame(size, false);
    took.restart();
    finishKeepingSplashLogo();
    QVERIFY2(took.elapsed() < 3000, qPrintable(QString::number(took.elapsed())));
    never->set_value();  // it ends on its own, touching only what it holds
  }

  void theSafetyTimerWinsOverALatePreload() {
    Fixture f;
    f.server.on("GET", kVersion).hold();  // 5 s
    f.container.read(userSessionProvider).saveToken("7");
    f.server.on("GET", "/api/profile/7").hold();  // cut at 4 s
    // Images that never come: 500 ms and 5 x 300 ms, past the preload's 5 s.
    f.games(
        R"([{"id":1,"game_image":"/img/t.png","sub_games":[{"id":1,"sub_game_image":"/img/1.png"},)"
        R"({"id":2,"sub_game_image":"/img/2.png"},{"id":3,"sub_game_image":"/img/3.png"},)"
        R"({"id":4,"sub_game_image":"/img/4.png"},{"id":5,"sub_game_image":"/img/5.png"}]}])");
    for (const char* path :
         {"/img/t.png", "/img/1.png", "/img/2.png", "/img/3.png", "/img/4.png", "/img/5.png"}) {
      f.server.on("GET", path).hold();
    }
    f.start();
    QTRY_COMPARE(f.server.requests(kVersion).size(), 1);
    f.advance(5'000);
    QTRY_COMPARE(f.server.requests("/api/profile/7").size(), 1);
    f.advance(4'000);
    QTRY_COMPARE(f.server.requests("/img/t.png").size(), 1);
    for (int i = 0; i < 6; ++i) f.advance(166);  // the images' limits, one after the other
    QCOMPARE(f.top(), QString("/splash"));
    f.advance(4);  // 10 s: the safety timer, before the preload's own limit
    QTRY_COMPARE(f.top(), QString("/login"));
    f.advance(5'000);
    QCOMPARE(f.navigator->routeNames(), QStringList{"/login"});
  }
};

QTEST_MAIN(SplashScreenTest)
#include "tst_splash_screen.moc"
