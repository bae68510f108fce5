#include <QFile>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QtTest>

#include <cmath>
#include <memory>
#include <queue>

#include "core/assets/assets_init.h"
#include "core/assets/paint_once.h"
#include "core/assets/png_decode.h"
#include "core/widgets/clocked_animation.h"
#include "core/widgets/layer_cache.h"
#include "generated/assets.gen.h"

using namespace tamvi;

namespace {

// Collects the warnings of the assets category, so that a test can count them.
class LogCapture final {
 public:
  LogCapture() {
    active_ = this;
    previous_ = qInstallMessageHandler(&LogCapture::handle);
  }
  ~LogCapture() {
    qInstallMessageHandler(previous_);
    active_ = nullptr;
  }
  int count(const QString& needle) const {
    QMutexLocker lock(&mutex_);
    int n = 0;
    for (const QString& line : lines_) n += line.contains(needle) ? 1 : 0;
    return n;
  }

 private:
  static void handle(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (active_ && QByteArray(context.category) == "tamvi.assets") {
      QMutexLocker lock(&active_->mutex_);
      active_->lines_ << message;
    }
  }
  static inline LogCapture* active_ = nullptr;
  QtMessageHandler previous_ = nullptr;
  mutable QMutex mutex_;
  QStringList lines_;
};

QImage blank(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

ImageOptions tinted(const QColor& colour) {
  ImageOptions options = fitted(ImageFit::fill);
  options.color = colour;
  return options;
}

ImageOptions scaled(qreal scale) {
  ImageOptions options;
  options.scale = scale;
  return options;
}

int opaquePixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
  }
  return n;
}

QString path(std::string_view p) {
  return QString::fromLatin1(p.data(), static_cast<qsizetype>(p.size()));
}

}  // namespace

class AssetCatalogueTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { initAssets(); }

  void everyImageIsInTheResourcesAndDecodes_data() {
    QTest::addColumn<QString>("asset");
    for (const AssetGenImage& image : assets::allImages) {
      QTest::newRow(image.path().data()) << path(image.path());
    }
  }
  void everyImageIsInTheResourcesAndDecodes() {
    QFETCH(QString, asset);
    QVERIFY(asset.startsWith("assets/"));
    QImageReader reader(":/" + asset);
    // Decoding by content: the extension must tell the truth about the format.
    const QByteArray ext = QFileInfo(asset).suffix().toLower().toLatin1();
    QCOMPARE(reader.format(), ext == "jpg" ? QByteArray("jpeg") : ext);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QVERIFY(image.width() >= 16 && image.height() >= 16);
    if (ext == "gif") QVERIFY(QImageReader(":/" + asset).imageCount() > 1);
    // Our own PNG path gives what Qt's reader gives: pixels, and opaque art stays opaque.
    const std::string text = asset.toStdString();
    const QImage ours = AssetGenImage{text}.toImage();
    QCOMPARE(ours.hasAlphaChannel(), image.hasAlphaChannel());
    QCOMPARE(ours.size(), image.size());
    QVERIFY(ours.convertToFormat(QImage::Format_ARGB32) ==
            image.convertToFormat(QImage::Format_ARGB32));
  }

  void brokenPngBytesDecodeToNothing_data() {
    QFile png(":/" + path(assets::allImages[0].path()));
    QVERIFY(png.open(QIODevice::ReadOnly));
    const QByteArray bytes = png.readAll();
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("the signature only") << bytes.left(8);
    QTest::newRow("cut in the pixels") << bytes.left(bytes.size() / 2);
    QTest::newRow("not a PNG") << QByteArray(4096, 'x');
  }
  void brokenPngBytesDecodeToNothing() {
    QFETCH(QByteArray, bytes);
    QVERIFY(decodePng(bytes).isNull());
  }

  void everySoundIsInTheResourcesWithItsFormat_data() {
    QTest::addColumn<QString>("asset");
    for (const AssetGenSound& sound : assets::allSounds) {
      QTest::newRow(sound.path().data()) << path(sound.path());
    }
  }
  void everySoundIsInTheResourcesWithItsFormat() {
    QFETCH(QString, asset);
    QFile file(":/" + asset);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    QVERIFY(data.size() > 1000);
    if (asset.endsWith(".wav")) {
      QVERIFY(data.startsWith("RIFF") && data.mid(8, 8) == "WAVEfmt ");
    } else {
      // MP3 data: an ID3 tag or straight away an MPEG audio frame header.
      const auto b0 = static_cast<unsigned char>(data[0]), b1 = static_cast<unsigned char>(data[1]);
      QVERIFY(data.startsWith("ID3") || (b0 == 0xFF && (b1 & 0xE0) == 0xE0));
    }
  }

  void catalogueNamesEachPathOnce() {
    QSet<QString> seen;
    for (const AssetGenImage& image : assets::allImages) {
      QVERIFY2(!seen.contains(path(image.path())), image.path().data());
      seen.insert(path(image.path()));
      QCOMPARE(assets::findImage(image.path()), &image);
    }
    for (const AssetGenSound& sound : assets::allSounds) {
      QVERIFY2(!seen.contains(path(sound.path())), sound.path().data());
      seen.insert(path(sound.path()));
    }
    QVERIFY(assets::findImage("assets/none.png") == nullptr);
    QVERIFY(assets::findImage("assets/rerura_zodaru/chip/COIN-50.png") == nullptr);
    QCOMPARE(assets::rerura_zodaru::win3.resourcePath(),
             QString(":/assets/rerura_zodaru/win_3.png"));
    QCOMPARE(assets::sound::clickSound.url(), QUrl("qrc:/assets/sound/click_sound.wav"));
  }

  // The screens build these names at run time; every one they can build must be there.
  void composedNamesAreInTheCatalogue_data() {
    QTest::addColumn<QStringList>("names");
    QStringList timer, cards12, cardsJoker, chips12, chipsJoker, multipliers;
    for (const char* c : {"red", "orange", "yellow"}) {
      for (int d = 0; d < 10; ++d) {
        timer << QString("assets/rerura_zodaru/timer/%1/%1_%2.png").arg(c).arg(d);
      }
    }
    for (const char* code :
         {"JH", "JS", "JD", "JC", "QH", "QS", "QD", "QC", "KH", "KS", "KD", "KC"}) {
      cards12 << QString("assets/ruror_12/ruror_12_cards/%1.png").arg(code);
      cardsJoker << QString("assets/quorlo_joker/card/%1.png").arg(code);
    }
    for (int v : {1, 2, 5, 10, 50, 100, 500}) {
      chips12 << QString("assets/ruror_12/luck_bet_chips/%1.png").arg(v);
    }
    for (int v : {5, 10, 50, 100, 500}) {
      chipsJoker << QString("assets/quorlo_joker/amount_chip/bet_chip/%1_chip.png").arg(v);
    }
    for (int m = 2; m <= 20; ++m) {
      multipliers << QString("assets/quorlo_joker/text_symbol/%1%2.png")
                         .arg(m)
                         .arg(m <= 10 && m != 3 ? "X" : "x");
    }
    QTest::newRow("timer digits") << timer;
    QTest::newRow("Ruror12 cards") << cards12;
    QTest::newRow("QuorloJoker cards") << cardsJoker;
    QTest::newRow("Ruror12 chips") << chips12;
    QTest::newRow("QuorloJoker chips") << chipsJoker;
    QTest::newRow("QuorloJoker multipliers") << multipliers;
    QTest::newRow("wheel sprites") << QStringList{"assets/ruror_12/lucky_wheel/spinner/letters.png",
                                                  "assets/ruror_12/lucky_wheel/spinner/suits.png"};
  }
  void composedNamesAreInTheCatalogue() {
    QFETCH(QStringList, names);
    for (const QString& name : names) {
      QVERIFY2(assets::findImage(name) != nullptr, qPrintable(name));
    }
  }

  // The card wheel cuts its symbols out of the two sprites: turned so that symbol i stands at the
  // top, enlarged three times, the ring's colour flood-filled away from the border. Our sprites
  // must leave a clean symbol in the middle of every cut.
  void wheelSpritesCutIntoCleanSymbols_data() {
    QTest::addColumn<QString>("sprite");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("letters");
    for (int i = 0; i < 3; ++i) {
      QTest::addRow("letters %d", i)
          << "assets/ruror_12/lucky_wheel/spinner/letters.png" << i << true;
    }
    for (int i = 0; i < 4; ++i) {
      QTest::addRow("suits %d", i) << "assets/ruror_12/lucky_wheel/spinner/suits.png" << i << false;
    }
  }
  void wheelSpritesCutIntoCleanSymbols() {
    QFETCH(QString, sprite);
    QFETCH(int, index);
    QFETCH(bool, letters);
    const QImage source = QImage(":/" + sprite);
    QVERIFY(!source.isNull());
    const int w = letters ? 114 : 120, h = letters ? 132 : 120;
    const qreal r = letters ? 127 : 85;
    QImage cut = blank(w, h);
    {
      QPainter p(&cut);
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.translate(w / 2.0, h / 2.0 + 3 * r);
      p.scale(3, 3);
      p.rotate(-index * 30.0);
      p.drawImage(QPointF(-source.width() / 2.0, -source.height() / 2.0), source);
    }
    cut = cut.convertToFormat(QImage::Format_RGBA8888);
    auto background = [letters](QRgb c) {
      const int red = qRed(c), green = qGreen(c), blue = qBlue(c);
      if (qAlpha(c) < 30) return true;
      return letters ? red > 1.3 * green && blue < 100
                     : red >= 156 && green >= 91 && green > 0.5 * red && blue < 120;
    };
    std::vector<bool> visited(static_cast<size_t>(w * h));
    std::queue<QPoint> queue;
    auto visit = [&](int x, int y) {
      if (x < 0 || y < 0 || x >= w || y >= h) return;
      const size_t at = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
      if (visited[at]) return;
      visited[at] = true;
      if (!background(cut.pixel(x, y))) return;
      cut.setPixel(x, y, 0);
      queue.push({x, y});
    };
    for (int x = 0; x < w; ++x) visit(x, 0), visit(x, h - 1);
    for (int y = 0; y < h; ++y) visit(0, y), visit(w - 1, y);
    while (!queue.empty()) {
      const QPoint q = queue.front();
      queue.pop();
      visit(q.x() + 1, q.y()), visit(q.x() - 1, q.y()), visit(q.x(), q.y() + 1),
          visit(q.x(), q.y() - 1);
    }
    // What is left is the symbol: a good share of the picture, clear of its border.
    QRect left;
    int n = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (qAlpha(cut.pixel(x, y)) >= 30) {
          left |= QRect(x, y, 1, 1);
          ++n;
        }
      }
    }
    QVERIFY2(n > w * h / 12, qPrintable(QString("only %1 symbol pixels").arg(n)));
    QVERIFY2(QRect(2, 2, w - 4, h - 4).contains(left),
             qPrintable(QString("symbol reaches the border")));
  }

  void missingOrUndecodableImagesDrawNothingAndLogOnce_data() {
    QTest::addColumn<QString>("asset");
    QTest::newRow("missing") << "assets/not_there.png";
    QTest::newRow("not an image") << "assets/sound/click_sound.wav";
  }
  void missingOrUndecodableImagesDrawNothingAndLogOnce() {
    QFETCH(QString, asset);
    const std::string text = asset.toStdString();
    const AssetGenImage image{text};
    LogCapture log;
    QImage canvas = blank(64, 64);
    {
      QPainter p(&canvas);
      for (int i = 0; i < 3; ++i) image.paint(p, QRectF(0, 0, 64, 64), fitted(ImageFit::fill));
    }
    QVERIFY(image.provider().isNull());
    QVERIFY(image.toImage().isNull());
    QVERIFY(image.size().isEmpty());
    QCOMPARE(opaquePixels(canvas), 0);
    QCOMPARE(log.count(asset), 1);
  }

  // Large art drawn small holds only its copy at the drawn size, and draws the same from it;
  // art that keeps being decoded again (drawn at sizes that change) keeps its pixels.
  void largeArtDrawnSmallHoldsOnlyItsDrawnCopy() {
    const AssetGenImage& art = assets::rerura_zodaru::circleBg1;  // 560 x 560, 1.25 MB decoded
    const auto draw = [&art](int side) {
      QImage canvas = blank(side, side);
      QPainter p(&canvas);
      art.paint(p, QRectF(0, 0, side, side));
      return canvas;
    };
    const auto held = [&art] { return AssetGenImage::cachedBytes(art.path()); };
    const QImage first = draw(120);
    QCOMPARE(held(), qint64(120 * 120 * 4));
    QCOMPARE(art.size(), QSizeF(560, 560));
    QCOMPARE(draw(120), first);
    QCOMPARE(held(), qint64(120 * 120 * 4));
    draw(121);  // decoded again once: let go again
    QCOMPARE(held(), qint64(120 * 120 * 4 + 121 * 121 * 4));
    draw(122);  // and twice: kept
    QCOMPARE(held(), qint64(560 * 560 * 4 + (120 * 120 + 121 * 121 + 122 * 122) * 4));
    art.evict();
  }

  // Small art drawn from its copies (a digit of the timer) holds the copies only, like large art,
  // and draws the same from them; drawn at sizes that keep changing it keeps its pixels.
  void smallArtDrawnFromACopyHoldsOnlyTheCopy() {
    const AssetGenImage art{"assets/rerura_zodaru/timer/orange/orange_7.png"};
    const QSize pixels = art.toImage().size();
    QVERIFY(qint64(pixels.width()) * pixels.height() * 4 < 256 * 1024);
    const auto draw = [&art](int w) {
      QImage canvas = blank(w, 40);
      QPainter p(&canvas);
      art.paint(p, QRectF(0, 0, w, 40), fitted(ImageFit::fill));
      return canvas;
    };
    const auto held = [&art] { return AssetGenImage::cachedBytes(art.path()); };
    const QImage first = draw(30);
    QCOMPARE(held(), qint64(30 * 40 * 4));
    QCOMPARE(draw(30), first);
    QCOMPARE(art.size(), QSizeF(pixels));
    draw(31);
    draw(32);  // decoded again twice: kept
    QCOMPARE(held(), qint64(pixels.width()) * pixels.height() * 4 + (30 + 31 + 32) * 40 * 4);
    art.evict();
  }

  // An animation's frames are kept indexed, a byte a pixel, and show what the reader read.
  void animationFramesAreKeptIndexedAsRead() {
    const AssetGenImage& gif = assets::rerura_zodaru::diamondWGif;
    const AnimationFrames& frames = AnimationFrames::of(gif);
    QVERIFY(frames.frameCount() > 1);
    QImageReader reader(gif.resourcePath());
    qint64 pixels = 0;
    int shown = 0;
    for (int i = 0; i < frames.frameCount(); ++i) {
      const QImage read = reader.read();
      QVERIFY(!read.isNull());
      const QImage& kept = frames.frameAt(shown);
      shown += std::max(20, reader.nextImageDelay());
      QCOMPARE(kept.format(), QImage::Format_Indexed8);
      QCOMPARE(kept.convertToFormat(read.format()), read);
      pixels += qint64(kept.width()) * kept.height();
    }
    QVERIFY(AnimationFrames::cachedBytes(gif.path()) < 2 * pixels);
    AnimationFrames::evictUnder(gif.path());
  }

  // Art drawn into a cached layer lets go of its decoded pixels once the layer is drawn, large or
  // small, with a drawn-size copy or without: the layer holds what it shows. Its size stays
  // known, a new drawing of the layer looks the same, and art that keeps being decoded again
  // (also drawn without a copy) keeps its pixels.
  void artDrawnIntoALayerLetsGoOfItsPixels_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("side");
    // Art no other test draws: what is known of an image lasts for the process.
    QTest::newRow("large, drawn without a copy") << "assets/rerura_zodaru/rule_wheel_bg.png" << 560;
    QTest::newRow("small, drawn from a copy") << "assets/quorlo_joker/amount_chip/500.png" << 96;
  }
  void artDrawnIntoALayerLetsGoOfItsPixels() {
    QFETCH(QString, path);
    QFETCH(int, side);
    const std::string stored = path.toStdString();
    const AssetGenImage art{stored};
    const QSize pixels = art.toImage().size();
    const qint64 decoded = qint64(pixels.width()) * pixels.height() * 4;
    const auto held = [&art] { return AssetGenImage::cachedBytes(art.path()); };
    const qint64 copy = side <= 512 ? qint64(side) * side * 4 : 0;
    LayerCache layer;
    const auto drawLayer = [&] {
      layer.invalidate();
      return layer.pixmap(QSize(side, side), 1.0,
                          [&art](QPainter& p, const QRect& r) { art.paint(p, r); });
    };
    const QImage first = drawLayer().toImage();
    QCOMPARE(held(), copy);
    QCOMPARE(art.size(), QSizeF(pixels));
    // Drawn without a copy (rotated) between the layer's drawings: decoded again each time, and
    // from the second time on kept.
    const auto drawTurned = [&art] {
      QImage canvas = blank(200, 200);
      QPainter p(&canvas);
      p.rotate(10);
      art.paint(p, QRectF(0, 0, 200, 200));
    };
    drawTurned();
    drawLayer();
    QCOMPARE(held(), copy);
    drawTurned();
    QCOMPARE(drawLayer().toImage(), first);
    QCOMPARE(held(), decoded + copy);
    art.evict();
  }

  // Large art drawn into a layer that is drawn anew again and again at one size (a board cell's
  // face, with each stake) ends holding only its copy at that size, not its decoded pixels, and
  // draws the same from it; decoding it for its size alone holds nothing.
  void largeArtDrawnIntoALayerAgainAndAgainAtOneSizeKeepsOnlyItsCopy() {
    const AssetGenImage art{"assets/quorlo_joker/card/KD.png"};  // 278 x 260, 0.29 MB
    const auto held = [&art] { return AssetGenImage::cachedBytes(art.path()); };
    QCOMPARE(art.size(), QSizeF(278, 260));
    QCOMPARE(held(), qint64(0));
    LayerCache layer;
    const auto drawLayer = [&] {
      layer.invalidate();
      return layer
          .pixmap(QSize(100, 94), 1.0, [&art](QPainter& p, const QRect& r) { art.paint(p, r); })
          .toImage();
    };
    const QImage first = drawLayer();
    for (int i = 0; i < 4; ++i) QCOMPARE(drawLayer(), first);
    QCOMPARE(held(), qint64(100 * 94 * 4));
    art.evict();
  }

  // A copy of large art made only to draw a layer goes with the layer's art (the layer holds
  // what it shows); once the copy is also blitted outside a layer it stays.
  void largeArtCopiedOnlyForALayerGoesWithIt() {
    const AssetGenImage art{"assets/rerura_zodaru/second_wheel.png"};  // 440 x 440, 0.77 MB
    const auto held = [&art] { return AssetGenImage::cachedBytes(art.path()); };
    const qint64 copy = 200 * 200 * 4;
    LayerCache layer;
    const auto drawLayer = [&] {
      layer.invalidate();
      return layer.pixmap(QSize(200, 200), 1.0,
                          [&art](QPainter& p, const QRect& r) { art.paint(p, r); });
    };
    const QImage first = drawLayer().toImage();
    QCOMPARE(held(), qint64(0));
    QCOMPARE(art.size(), QSizeF(440, 440));
    QImage canvas = blank(200, 200);
    {
      QPainter p(&canvas);
      art.paint(p, QRectF(0, 0, 200, 200));
    }
    QCOMPARE(canvas, first);
    QCOMPARE(held(), copy);
    QCOMPARE(drawLayer().toImage(), first);
    QCOMPARE(held(), copy);
    art.evict();
  }

  // Large art drawn once (into a layer) is read a band of rows at a time: it must show the same
  // pixels as the whole decoded image drawn over the same box, with no seam between the bands,
  // at any scale and offset and under a clip, and hold nothing decoded after.
  void artDrawnOnceShowsWhatTheWholeImageShows_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<bool>("rounded");
    QTest::newRow("enlarged, at a fraction of a pixel")
        << "assets/rerura_zodaru/result_board.png" << QRectF(3.5, 7.25, 1501, 861.5) << false;
    QTest::newRow("shrunk, under a rounded clip")
        << "assets/rerura_zodaru/result_inside_board.png" << QRectF(0, 0, 700, 333) << true;
    QTest::newRow("at its own size") << "assets/auth_bg.png" << QRectF(0, 0, 1600, 900) << false;
    QTest::newRow("small: drawn whole")
        << "assets/quorlo_joker/amount_chip/500.png" << QRectF(1, 1, 96, 96) << false;
  }
  void artDrawnOnceShowsWhatTheWholeImageShows() {
    QFETCH(QString, path);
    QFETCH(QRectF, box);
    QFETCH(bool, rounded);
    const std::string stored = path.toStdString();
    const AssetGenImage art{stored};
    const auto draw = [&](bool once) {
      QImage canvas = blank(int(std::ceil(box.right())) + 2, int(std::ceil(box.bottom())) + 2);
      QPainter p(&canvas);
      p.setRenderHint(QPainter::Antialiasing);
      p.translate(1, 2);
      if (rounded) {
        QPainterPath clip;
        clip.addRoundedRect(box, 24, 24);
        p.setClipPath(clip);
      }
      if (once) {
        paintOnce(art, p, box, fitted(ImageFit::fill));
      } else {
        art.paint(p, box, fitted(ImageFit::fill));
      }
      return canvas;
    };
    const QImage banded = draw(true);
    QCOMPARE(AssetGenImage::cachedBytes(art.path()), qint64(0));
    const QImage whole = draw(false);
    art.evict();
    int worst = 0;
    for (int y = 0; y < whole.height(); ++y) {
      const auto* a = reinterpret_cast<const QRgb*>(banded.constScanLine(y));
      const auto* b = reinterpret_cast<const QRgb*>(whole.constScanLine(y));
      for (int x = 0; x < whole.width(); ++x) {
        for (int shift : {0, 8, 16, 24}) {
          worst =
              std::max(worst, std::abs(int((a[x] >> shift) & 0xff) - int((b[x] >> shift) & 0xff)));
        }
      }
    }
    QVERIFY2(worst <= 1, qPrintable(QStringLiteral("a channel differs by %1").arg(worst)));
  }

  // The background picture is opaque and 16:9, so where it lands shows how it was fitted.
  void fitsPlaceTheImageInTheBox_data() {
    QTest::addColumn<int>("fit");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QRect>("covered");
    QTest::newRow("fill") << int(ImageFit::fill) << QSize(100, 100) << QRect(0, 0, 100, 100);
    QTest::newRow("contain") << int(ImageFit::contain) << QSize(160, 160) << QRect(0, 35, 160, 90);
    QTest::newRow("cover") << int(ImageFit::cover) << QSize(90, 160) << QRect(0, 0, 90, 160);
    QTest::newRow("fitWidth") << int(ImageFit::fitWidth) << QSize(160, 160)
                              << QRect(0, 35, 160, 90);
    QTest::newRow("fitHeight") << int(ImageFit::fitHeight) << QSize(320, 90)
                               << QRect(80, 0, 160, 90);
    QTest::newRow("scaleDown") << int(ImageFit::scaleDown) << QSize(160, 160)
                               << QRect(0, 35, 160, 90);
  }
  void fitsPlaceTheImageInTheBox() {
    QFETCH(int, fit);
    QFETCH(QSize, box);
    QFETCH(QRect, covered);
    QImage canvas = blank(box.width(), box.height());
    {
      QPainter p(&canvas);
      assets::rerura_zodaru::reruraZodaruBg.paint(p, QRectF(QPointF(), box),
                                                  fitted(static_cast<ImageFit>(fit)));
    }
    QCOMPARE(opaquePixels(canvas), covered.width() * covered.height());
    QVERIFY(qAlpha(canvas.pixel(covered.center())) == 255);
  }

  void tintBlendsTheColourIntoTheImage() {
    QImage canvas = blank(40, 40);
    {
      QPainter p(&canvas);
      assets::rerura_zodaru::reruraZodaruBg.paint(p, QRectF(0, 0, 40, 40),
                                                  tinted(QColor(Qt::green)));
    }
    QCOMPARE(canvas.pixel(20, 20), QColor(Qt::green).rgba());
  }

  void imageComponentAsksForTheImagesOwnSizeAtItsScale() {
    QWidget* widget = assets::lockIcon.image(nullptr, scaled(2.0));
    QCOMPARE(widget->sizeHint(), QSize(64, 64));
    delete widget;
  }

  void imageComponentTakesTheSizeItIsGiven() {
    ImageOptions options;
    options.width = 100;  // the height follows the proportions
    std::unique_ptr<QWidget> byWidth(assets::logo::tqLogo.image(nullptr, options));
    const QSizeF own = assets::logo::tqLogo.size();
    QCOMPARE(byWidth->size(), QSize(100, int(std::ceil(100 * own.height() / own.width()))));
    options.height = 30;
    std::unique_ptr<QWidget> both(assets::logo::tqLogo.image(nullptr, options));
    QCOMPARE(both->size(), QSize(100, 30));
  }
};

QTEST_MAIN(AssetCatalogueTest)
#include "tst_asset_catalogue.moc"
