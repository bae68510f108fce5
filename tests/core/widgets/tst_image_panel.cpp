// The dialogs' image panels: a panel on a panel (a dialog's inner board) is drawn into the outer
// one's layer, so the two hold one layer, and they look as each drawn on its own.

#include "core/widgets/records_controls.h"
#include "generated/assets.gen.h"

#include <QPainter>
#include <QtTest>

using namespace tamvi;

namespace {

QImage rendered(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

// The largest difference of a channel between two images of the same size.
int largestDifference(const QImage& a, const QImage& b) {
  int most = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      most =
          std::max({most, std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                    std::abs(qBlue(p[x]) - qBlue(q[x])), std::abs(qAlpha(p[x]) - qAlpha(q[x]))});
    }
  }
  return most;
}

}  // namespace

class ImagePanelTest final : public QObject {
  Q_OBJECT

 private slots:
  void aPanelOnAPanelSharesItsLayerAndLooksAsEachDrawnAlone_data() {
    QTest::addColumn<QRect>("inner");
    QTest::newRow("as the INFO dialog places it") << QRect(24, 70, 732, 340);
    QTest::newRow("moved after the first paint") << QRect(61, 33, 640, 371);
  }
  void aPanelOnAPanelSharesItsLayerAndLooksAsEachDrawnAlone() {
    QFETCH(QRect, inner);
    namespace art = assets::rerura_zodaru;
    ImagePanel outer(art::resultBoard, 18);
    outer.resize(780, 430);
    auto* body = new ImagePanel(art::resultInsideBoard, 12, &outer);
    body->setGeometry(24, 70, 732, 340);
    rendered(outer);
    body->setGeometry(inner);
    const QImage both = rendered(outer);

    // The same two panels apart, each in its own layer, the inner laid over the outer.
    ImagePanel outerAlone(art::resultBoard, 18);
    outerAlone.resize(outer.size());
    ImagePanel bodyAlone(art::resultInsideBoard, 12);
    bodyAlone.resize(inner.size());
    QImage expected = rendered(outerAlone);
    {
      QPainter p(&expected);
      p.drawImage(inner.topLeft(), rendered(bodyAlone));
    }
    QVERIFY2(largestDifference(both, expected) <= 2,
             qPrintable(QString::number(largestDifference(both, expected))));
    // One layer, the outer panel's, holds both.
    QCOMPARE(outer.layerBytes(), qint64(outer.width()) * outer.height() * 4);
    QCOMPARE(body->layerBytes(), 0);
    // Neither board's art stays decoded beside the layer.
    QCOMPARE(AssetGenImage::cachedBytes(art::resultBoard.path()), 0);
    QCOMPARE(AssetGenImage::cachedBytes(art::resultInsideBoard.path()), 0);
  }
};

QTEST_MAIN(ImagePanelTest)
#include "tst_image_panel.moc"
