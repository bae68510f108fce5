/*
 * Checks how single symbols are cut out of the two wheel sprites and freed from their background.
 * Most tests draw their own sprite with one known shape at a known place, pass it through
 * `extractSymbol`, and check the size and transparency of the result. Letters and suits follow
 * different rules: a letter keeps a fixed frame, while a suit is trimmed to its largest shape plus
 * a margin. The last two tests cover the whole set, which is cut once and shared, or not produced
 * at all if a sprite is missing.
 */
#include "features/zodir_idiz_12/presentation/widgets/ruror12_wheel_symbols.h"

#include <QPainter>
#include <QTest>

using namespace tamvi::ruror12;
using namespace tamvi::ruror12::wheel_symbols;

namespace {

// A sprite whose symbol `index` sits at `radius` from the centre, drawn by `paint` about the
// symbol's own centre, upright towards the outside as on the wheel.
template <typename Paint>
QImage sprite(int side, int radius, int index, QColor fill, Paint paint) {
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(fill);
  QPainter p(&image);
  // Without smoothing, no blended edge colours appear, so a pixel is either the fill or the colour
  // the test chose.
  p.setRenderHint(QPainter::Antialiasing, false);
  // The transforms apply to the drawing in reverse order: moved outwards first, then turned, then
  // centred. With side 260, index 2 and a radius of 100, the symbol's centre lands at about
  // (216.6, 80).
  p.translate(side / 2.0, side / 2.0);
  p.rotate(index * 30.0);
  p.translate(0, -radius);
  paint(p);
  return image;
}

int opaqueShapes(const QImage& image) {
  // 8-connected shapes of non-transparent pixels.
  const int w = image.width(), h = image.height();
  // Pixels are marked when they are pushed, not when they are popped, so none enters the stack
  // twice. The explicit stack also keeps a large shape from causing deep recursion.
  std::vector<char> seen(size_t(w) * h, 0);
  int shapes = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (seen[y * w + x] || qAlpha(image.pixel(x, y)) == 0) continue;
      ++shapes;
      std::vector<QPoint> stack{{x, y}};
      seen[y * w + x] = 1;
      while (!stack.empty()) {
        const QPoint q = stack.back();
        stack.pop_back();
        // Diagonal neighbours count as connected, so a thin slanted stroke is one shape and not a
        // row of separate dots.
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = q.x() + dx, ny = q.y() + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[ny * w + nx]) continue;
            if (qAlpha(image.pixel(nx, ny)) == 0) continue;
            seen[ny * w + nx] = 1;
            stack.push_back({nx, ny});
          }
      }
    }
  }
  return shapes;
}

}  // namespace

class WheelSymbolsTest final : public QObject {
  Q_OBJECT

 private slots:
  void backgroundColourTest_data();
  void backgroundColourTest();
  void aLetterComesOutWithoutItsBackgroundInsideOrOut();
  void aSuitKeepsOnlyItsLargestShapeWithAMargin();
  void faintPixelsAreBackgroundWhateverTheirColour();
  void theGeneratedSpritesGiveSevenSymbolsCutOnce();
  void aMissingSpriteCutsNothing();
};

void WheelSymbolsTest::backgroundColourTest_data() {
  QTest::addColumn<bool>("letters");
  QTest::addColumn<QColor>("colour");
  QTest::addColumn<bool>("background");
  QTest::newRow("letters: ring red") << true << QColor(200, 20, 30) << true;
  QTest::newRow("letters: cream letter") << true << QColor(255, 245, 205) << false;
  // Only blue differs much from the ring red above, so this row shows that red and green alone do
  // not make a background.
  QTest::newRow("letters: red with blue 100") << true << QColor(200, 20, 100) << false;
  QTest::newRow("suits: gold") << false << QColor(250, 200, 20) << true;
  QTest::newRow("suits: red suit") << false << QColor(246, 29, 13) << false;
  QTest::newRow("suits: black suit") << false << QColor(36, 38, 32) << false;
  // Gold needs green of at least about half the red: half of 200 is 100, and 99 falls just short.
  QTest::newRow("suits: green just under half red") << false << QColor(200, 99, 20) << false;
}

void WheelSymbolsTest::backgroundColourTest() {
  QFETCH(bool, letters);
  QFETCH(QColor, colour);
  QFETCH(bool, background);
  QCOMPARE(isBackground(letters ? kLetters : kSuits, colour.red(), colour.green(), colour.blue()),
           background);
}

void WheelSymbolsTest::aLetterComesOutWithoutItsBackgroundInsideOrOut() {
  // A cream ring (the loop of a Q) on the ring's red, as symbol 1 of the letters sprite.
  const QImage letters = sprite(300, kLetters.radius, 1, QColor(200, 10, 20), [](QPainter& p) {
    p.setPen(QPen(QColor(255, 245, 205), 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), 8, 8);
  });
  const QImage cut = extractSymbol(letters, 1, kLetters);
  QCOMPARE(cut.size(), QSize(kLetters.width, kLetters.height));
  const QPoint centre(kLetters.width / 2, kLetters.height / 2);
  // A fill starting at the frame's edge cannot pass the closed ring, so the red inside it has to
  // be removed separately.
  QCOMPARE(qAlpha(cut.pixel(centre)), 0);                    // enclosed background
  QCOMPARE(qAlpha(cut.pixel(0, 0)), 0);                      // outer background
  // The stroke covers radii 6 to 10, which become 18 to 30 after enlargement, so 24 is the middle
  // of it. The blue value below shows that the cream was not mixed with the red.
  QVERIFY(qAlpha(cut.pixel(centre + QPoint(24, 0))) > 200);  // the ring, 3x enlarged
  QCOMPARE(QColor(cut.pixel(centre + QPoint(24, 0))).blue(), 205);
}

void WheelSymbolsTest::aSuitKeepsOnlyItsLargestShapeWithAMargin() {
  const QImage suits = sprite(260, kSuits.radius, 2, QColor(250, 200, 20), [](QPainter& p) {
    p.fillRect(QRectF(-5, -5, 10, 10), QColor(20, 20, 20));
    p.fillRect(QRectF(10, -14, 2, 2), QColor(20, 20, 20));  // a stray speck
  });
  const QImage cut = extractSymbol(suits, 2, kSuits);
  QCOMPARE(opaqueShapes(cut), 1);
  // The 10-pixel square enlarged three times, plus 6 pixels on each side (12 wider, 12 taller
  // than the shape's box, itself one more than max - min).
  QVERIFY2(qAbs(cut.width() - (30 + 12)) <= 4, qPrintable(QString::number(cut.width())));
  QVERIFY2(qAbs(cut.height() - (30 + 12)) <= 4, qPrintable(QString::number(cut.height())));
  for (int i = 0; i < 6; ++i) {
    QCOMPARE(qAlpha(cut.pixel(i, cut.height() / 2)), 0);
    QCOMPARE(qAlpha(cut.pixel(cut.width() / 2, cut.height() - 1 - i)), 0);
  }
  QVERIFY(qAlpha(cut.pixel(cut.width() / 2, cut.height() / 2)) == 255);
}

void WheelSymbolsTest::faintPixelsAreBackgroundWhateverTheirColour() {
  // A black mark with alpha below 30 is flooded like background; at 30 it stays.
  for (int alpha : {29, 30}) {
    const QImage suits = sprite(260, kSuits.radius, 0, Qt::transparent, [alpha](QPainter& p) {
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.fillRect(QRectF(-4, -4, 8, 8), QColor(0, 0, 0, alpha));
    });
    const QImage cut = extractSymbol(suits, 0, kSuits);
    // When nothing is left, the result keeps the full frame size; a surviving mark is trimmed to
    // its own box. The size therefore tells whether the mark was kept.
    const bool kept = cut.size() != QSize(kSuits.width, kSuits.height);
    QCOMPARE(kept, alpha >= 30);
  }
}

void WheelSymbolsTest::theGeneratedSpritesGiveSevenSymbolsCutOnce() {
  const WheelSymbolMap first = cached();
  QVERIFY(first);
  QCOMPARE(first->size(), 7);
  for (const char* k : {"Q", "J", "K", "♥", "♠", "♦", "♣"}) {
    const QString key = QString::fromUtf8(k);
    QVERIFY2(first->contains(key) && !first->value(key).isNull(), qPrintable(key));
    QVERIFY2(opaqueShapes(first->value(key)) >= 1, qPrintable(key));
  }
  // Comparing the pointers, not the contents, proves that the second call returns the same map and
  // cuts nothing again.
  QCOMPARE(cached().get(), first.get());
}

void WheelSymbolsTest::aMissingSpriteCutsNothing() {
  QImage letters(40, 40, QImage::Format_ARGB32);
  letters.fill(Qt::red);
  QString error;
  // One usable sprite is not enough: the call gives no map at all instead of one holding only
  // letters, and it reports a reason.
  QVERIFY(!cut(letters, QImage(), &error));
  QVERIFY(!error.isEmpty());
}

QTEST_MAIN(WheelSymbolsTest)
#include "tst_wheel_symbols.moc"
