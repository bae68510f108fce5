// A screen's backdrop under opaque children: kept whole while they take their part, then only
// where it shows, with the same pixels; what it no longer keeps is drawn straight where asked.

#include "core/widgets/layer_cache.h"

#include <QPainter>
#include <QtTest>

using namespace tamvi;

namespace {

// A child that says it paints every pixel of its rectangle.
QWidget* opaqueChild(QWidget* parent, const QRect& geometry) {
  auto* child = new QWidget(parent);
  child->setAttribute(Qt::WA_OpaquePaintEvent);
  child->setGeometry(geometry);
  return child;
}

// A backdrop whose every pixel tells its place, and how often it was drawn.
struct Backdrop {
  BackdropLayer layer;
  int drawings = 0;
  QImage paint(const QWidget& widget, const QRegion& area) {
    QImage canvas(widget.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setClipRegion(area);
    layer.paint(p, widget, area, [this](QPainter& into, const QRect& r) {
      ++drawings;
      for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
          into.fillRect(QRect(x, y, 1, 1), QColor(x % 256, y % 256, (x + y) % 256));
        }
      }
    });
    return canvas;
  }
};

}  // namespace

class BackdropLayerTest : public QObject {
  Q_OBJECT

 private slots:
  // What Qt leaves a widget to paint: less its opaque children (within their masks) and the
  // opaque children of its transparent ones (within those), not hidden ones.
  void theUncoveredRegionIsWhatNoOpaqueDescendantCovers_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QRegion>("uncovered");
    const QRegion all(0, 0, 200, 100);
    QTest::newRow("an opaque child") << "opaque" << all - QRect(10, 10, 50, 50);
    QTest::newRow("a transparent child") << "transparent" << all;
    QTest::newRow("a hidden opaque child") << "hidden" << all;
    QTest::newRow("an opaque grandchild, cut by its parent")
        << "grandchild" << all - QRect(100, 20, 40, 30);
    QTest::newRow("an opaque child with a mask")
        << "masked" << all - QRegion(QRect(20, 20, 40, 40), QRegion::Ellipse);
  }
  void theUncoveredRegionIsWhatNoOpaqueDescendantCovers() {
    QFETCH(QString, layout);
    QFETCH(QRegion, uncovered);
    QWidget parent;
    parent.resize(200, 100);
    if (layout == "opaque") {
      opaqueChild(&parent, QRect(10, 10, 50, 50));
    } else if (layout == "transparent") {
      (new QWidget(&parent))->setGeometry(10, 10, 50, 50);
    } else if (layout == "hidden") {
      opaqueChild(&parent, QRect(10, 10, 50, 50))->hide();
    } else if (layout == "grandchild") {
      auto* holder = new QWidget(&parent);
      holder->setGeometry(100, 20, 40, 60);
      opaqueChild(holder, QRect(0, 0, 80, 30));  // reaches past its parent
    } else if (layout == "masked") {
      QWidget* child = opaqueChild(&parent, QRect(20, 20, 40, 40));
      child->setMask(QRegion(0, 0, 40, 40, QRegion::Ellipse));
    }
    QCOMPARE(uncoveredRegion(parent), uncovered);
  }

  void onceCutItKeepsOnlyWhatShowsWithTheSamePixels() {
    QWidget screen;
    screen.resize(300, 200);
    opaqueChild(&screen, QRect(0, 20, 300, 160));
    Backdrop backdrop;
    const QImage whole = backdrop.paint(screen, QRegion(screen.rect()));
    QCOMPARE(backdrop.drawings, 1);
    QCOMPARE(backdrop.layer.drawings(), 1);
    QVERIFY(backdrop.layer.holdsWhole());
    QCOMPARE(backdrop.layer.bytes(), qint64(300 * 200 * 4));

    const QRegion shows = uncoveredRegion(screen);
    backdrop.layer.keepOnly(shows);
    QVERIFY(!backdrop.layer.holdsWhole());
    QCOMPARE(backdrop.layer.bytes(), qint64(300 * 40 * 4));
    // What shows is painted from the kept parts, as the whole backdrop painted it.
    const QImage kept = backdrop.paint(screen, shows);
    QCOMPARE(backdrop.drawings, 1);
    QImage expected(screen.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    {
      QPainter p(&expected);
      p.setClipRegion(shows);
      p.drawImage(0, 0, whole);
    }
    QCOMPARE(kept, expected);

    // Beneath a child (the child's layer is drawn again), reaching into a kept part: drawn
    // straight where nothing is kept, the same pixels, and the whole is not held again beside
    // the kept parts.
    const QRect beneath(40, 0, 50, 110);
    const QImage again = backdrop.paint(screen, beneath);
    QCOMPARE(backdrop.drawings, 2);
    QCOMPARE(again.copy(beneath), whole.copy(beneath));
    QVERIFY(!backdrop.layer.holdsWhole());
    QCOMPARE(backdrop.layer.drawings(), 1);
    QCOMPARE(backdrop.layer.bytes(), qint64(300 * 40 * 4));
    // A new size draws it whole again.
    screen.resize(320, 200);
    backdrop.paint(screen, uncoveredRegion(screen));
    QCOMPARE(backdrop.drawings, 3);
    QVERIFY(backdrop.layer.holdsWhole());
  }

  // Art already the whole backdrop at the device size is taken as the layer, not drawn beside
  // its decoded pixels; an image of another size is not used.
  void anImageOfTheDeviceSizeIsTakenAsTheWholeBackdrop_data() {
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<bool>("taken");
    QTest::newRow("the device size") << QSize(300, 200) << true;
    QTest::newRow("another size") << QSize(150, 100) << false;
  }
  void anImageOfTheDeviceSizeIsTakenAsTheWholeBackdrop() {
    QFETCH(QSize, imageSize);
    QFETCH(bool, taken);
    QWidget screen;
    screen.resize(300, 200);
    QImage art(imageSize, QImage::Format_RGB32);
    for (int y = 0; y < art.height(); ++y) {
      for (int x = 0; x < art.width(); ++x) art.setPixel(x, y, qRgb(x % 256, y, (x + y) % 256));
    }
    int drawings = 0;
    QSize asked;
    BackdropLayer layer;
    QImage canvas(screen.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
      QPainter p(&canvas);
      layer.paint(
          p, screen, QRegion(screen.rect()),
          [&](QPainter& into, const QRect& r) {
            ++drawings;
            into.drawImage(r, art);
          },
          [&](const QSize& pixels) {
            asked = pixels;
            return art;
          });
    }
    QCOMPARE(asked, screen.size());
    QCOMPARE(drawings, taken ? 0 : 1);
    QVERIFY(layer.holdsWhole());
    QCOMPARE(layer.drawings(), 1);
    if (taken) QCOMPARE(canvas.convertToFormat(QImage::Format_RGB32), art);
  }
};

QTEST_MAIN(BackdropLayerTest)
#include "tst_backdrop_layer.moc"
