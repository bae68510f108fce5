// The horizontal blur: a Gaussian along x only, on premultiplied pixels.

#include "core/widgets/horizontal_blur.h"

#include <QtTest>

#include <cmath>

using namespace tamvi;

namespace {

// A clear image with an opaque orange block in its middle, its edges on whole pixels.
constexpr int kW = 60, kH = 30;
const QRect kBlock(20, 10, 20, 10);
QImage block() {
  QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  for (int y = kBlock.top(); y <= kBlock.bottom(); ++y) {
    for (int x = kBlock.left(); x <= kBlock.right(); ++x) image.setPixel(x, y, qRgb(255, 128, 0));
  }
  return image;
}

}  // namespace

class HorizontalBlurTest : public QObject {
  Q_OBJECT

 private slots:
  void aColumnEdgeSpreadsAndARowEdgeStays_data() {
    QTest::addColumn<double>("sigma");
    QTest::newRow("1 px") << 1.0;
    QTest::newRow("1.5 px") << 1.5;
    QTest::newRow("1.8 px (1.5 at 1920 wide)") << 1.8;
  }
  void aColumnEdgeSpreadsAndARowEdgeStays() {
    QFETCH(double, sigma);
    QImage image = block();
    blurHorizontally(image, sigma);
    const int reach = blurReach(sigma);
    QCOMPARE(reach, int(std::ceil(3 * sigma)));
    for (int y = 0; y < kH; ++y) {
      const bool inside = y >= kBlock.top() && y <= kBlock.bottom();
      int sum = 0;
      for (int x = 0; x < kW; ++x) {
        const QRgb c = image.pixel(x, y);
        sum += qAlpha(c);
        // Nothing reaches another row: the rows above and below stay clear.
        if (!inside) QCOMPARE(qAlpha(c), 0);
        // Premultiplied: no channel above its alpha.
        QVERIFY(qRed(c) <= qAlpha(c) && qGreen(c) <= qAlpha(c) && qBlue(c) <= qAlpha(c));
      }
      // A row keeps what it holds.
      if (inside)
        QVERIFY2(std::abs(sum - 255 * kBlock.width()) <= 2, qPrintable(QString::number(sum)));
    }
    const int y = kBlock.center().y();
    auto alpha = [&](int x) { return qAlpha(image.pixel(x, y)); };
    // The side edges spread over the reach and no further; each is half way at the edge itself.
    QCOMPARE(alpha(kBlock.left() - reach - 1), 0);
    QVERIFY(alpha(kBlock.left() - reach + 1) > 0);
    QCOMPARE(alpha(kBlock.right() + reach + 1), 0);
    QVERIFY(alpha(kBlock.right() + reach - 1) > 0);
    QVERIFY(std::abs(alpha(kBlock.left()) + alpha(kBlock.left() - 1) - 255) <= 2);
    for (int x = kBlock.left() - reach; x < kBlock.left() + reach; ++x) {
      QVERIFY(alpha(x) <= alpha(x + 1));
    }
    QVERIFY(alpha(kBlock.left()) < 255 && alpha(kBlock.left() - 1) > 0);
    // The middle, farther than the reach from either side, keeps its colour.
    QCOMPARE(image.pixel(kBlock.center().x(), y), qRgb(255, 128, 0));
    // The top and bottom edges stay one pixel sharp all along.
    for (int x = 0; x < kW; ++x) {
      QCOMPARE(image.pixel(x, kBlock.top()), image.pixel(x, kBlock.bottom()));
      QCOMPARE(qAlpha(image.pixel(x, kBlock.top() - 1)), 0);
    }
  }

  void noSpreadLeavesTheImageAsItWas() {
    QImage image = block();
    blurHorizontally(image, 0);
    QCOMPARE(image, block());
  }
};

QTEST_MAIN(HorizontalBlurTest)
#include "tst_horizontal_blur.moc"
