// What an open dialog hides wholly is not painted while it is open, so its layers go before the
// dialog draws its own, and are drawn anew once it closes; what shows round the dialog keeps its.

#include "core/widgets/layer_cache.h"
#include "core/widgets/modal_overlay.h"

#include <QPainter>
#include <QPointer>
#include <QtTest>

using namespace tamvi;

namespace {

// Paints itself from a layer and counts the layer's drawings.
class LayeredPart final : public QWidget {
 public:
  LayeredPart(QWidget* parent, const QRect& geometry) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(geometry);
  }
  LayerCache layer;
  int drawings = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    layer.paint(p, *this, [this](QPainter& into, const QRect& r) {
      ++drawings;
      into.fillRect(r, QColor(20, 120, 140));
    });
  }
};

// A dialog whose card paints every pixel of itself, as an image panel does.
ModalOverlay* dialogOf(const QSize& size) {
  auto* overlay = new ModalOverlay;
  auto* card = new QWidget;
  card->setAttribute(Qt::WA_OpaquePaintEvent);
  card->setFixedSize(size);
  overlay->setCard(card);
  return overlay;
}

}  // namespace

class CoveredLayersTest : public QObject {
  Q_OBJECT

 private slots:
  void aDialogLetsGoOfTheLayersItHidesWhollyUntilItCloses() {
    QWidget screen;
    screen.resize(400, 300);
    // The dialog's card, 300 x 200 in the middle, spans (50, 50) to (350, 250).
    auto* hidden = new LayeredPart(&screen, QRect(60, 60, 120, 100));
    auto* round = new LayeredPart(&screen, QRect(0, 0, 400, 40));    // above the card
    auto* edge = new LayeredPart(&screen, QRect(300, 200, 80, 80));  // half under its corner
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    for (LayeredPart* part : {hidden, round, edge}) QTRY_VERIFY(part->layer.isCached());
    const qint64 before = LayerCache::heldBytes();
    const qint64 hiddenBytes = hidden->layer.bytes();
    QVERIFY(hiddenBytes > 0);

    QPointer<ModalOverlay> dialog = dialogOf(QSize(300, 200));
    QVERIFY(dialog->open(&screen));
    QVERIFY(!hidden->layer.isCached());
    QVERIFY(round->layer.isCached());
    QVERIFY(edge->layer.isCached());
    QCOMPARE(LayerCache::heldBytes(), before - hiddenBytes);
    QTest::qWait(50);
    QVERIFY(!hidden->layer.isCached());  // nothing paints it while it is hidden
    QCOMPARE(hidden->drawings, 1);

    dialog->dismiss();
    QTRY_VERIFY(hidden->layer.isCached());
    QCOMPARE(hidden->drawings, 2);
    QCOMPARE(round->drawings, 1);
    QCOMPARE(edge->drawings, 1);
    QCOMPARE(LayerCache::heldBytes(), before);
    QTRY_VERIFY(dialog.isNull());
  }
};

QTEST_MAIN(CoveredLayersTest)
#include "tst_covered_layers.moc"
