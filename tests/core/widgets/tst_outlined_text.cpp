/*
 * Checks the outlined text widgets from two sides: the style and wrapped lines they report, and
 * the colours they really paint. For the second, a widget is drawn into a transparent image and
 * the pixels close to an expected colour are counted. Those counts are held against loose bounds,
 * not exact images, so small differences in how glyphs are rasterised do not matter.
 */
#include "core/assets/fonts.h"
#include "core/widgets/stroke_text.h"
#include "core/widgets/text_widget.h"

#include <QPainter>
#include <QtTest>

#include <memory>

using namespace tamvi;

namespace {

// Leaving out DrawWindowBackground keeps the pixels the widget does not paint transparent, so a
// count of white or black does not take in the window's own background.
QImage render(QWidget& widget, QSize size) {
  widget.resize(size);
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

// How many opaque pixels of the image are close to `color`.
int countNear(const QImage& image, QColor color) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // The alpha limit leaves out clear pixels and the faint rims of glyphs. A channel may be off
      // by at most 39, so red and yellow, 255 apart in green, are never counted for each other.
      if (c.alpha() > 200 && qAbs(c.red() - color.red()) < 40 &&
          qAbs(c.green() - color.green()) < 40 && qAbs(c.blue() - color.blue()) < 40) {
        ++n;
      }
    }
  }
  return n;
}

}  // namespace

class OutlinedTextTest final : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this once before the other tests, so the fonts are loaded by the time a style
  // names its family.
  void initTestCase() { loadFonts(); }

  void textWidgetPicksItsFill_data() {
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QColor>("fillColor");
    QTest::addColumn<QColor>("fill");
    QTest::newRow("colour given wins")
        << QColor(Qt::black) << QColor(Qt::green) << QColor(Qt::black);
    // White doubles as the value for no colour given, so white with a green fill colour comes out
    // green.
    QTest::newRow("white colour takes the fill colour")
        << QColor(Qt::white) << QColor(Qt::green) << QColor(Qt::green);
    QTest::newRow("defaults") << QColor(Qt::white) << QColor(Qt::white) << QColor(Qt::white);
  }
  void textWidgetPicksItsFill() {
    QFETCH(QColor, color);
    QFETCH(QColor, fillColor);
    QFETCH(QColor, fill);
    const OutlinedTextStyle style =
        textWidgetStyle({.color = color, .fillColor = fillColor, .fontSize = 40});
    QCOMPARE(style.fill, fill);
    std::unique_ptr<OutlinedTextWidget> label(
        textWidget("HHH", {.color = color, .fillColor = fillColor, .fontSize = 40}));
    QVERIFY(countNear(render(*label, QSize(200, 60)), fill) > 100);
  }

  void textWidgetDefaultsAndItsWhiteBorder() {
    const OutlinedTextStyle plain = textWidgetStyle();
    QCOMPARE(plain.font.pixelSize(), 12);
    QCOMPARE(plain.font.family(), Fonts::roboto());
    QCOMPARE(plain.font.weight(), QFont::Normal);
    QVERIFY(!plain.stroke);
    QCOMPARE(plain.maxLines, 0);

    std::unique_ptr<OutlinedTextWidget> bordered(textWidget(
        "HHH", {.color = Qt::black, .enableBorder = true, .fontSize = 40, .strokeWidth = 4}));
    QCOMPARE(*bordered->style().stroke, QColor(Qt::white));
    const QImage image = render(*bordered, QSize(200, 60));
    QVERIFY(countNear(image, Qt::white) > 50);   // the outline
    QVERIFY(countNear(image, Qt::black) > 100);  // the fill over it
  }

  void maxLinesCutsWithAnEllipsisAndNoneWraps() {
    const QString longText = "The quick brown fox jumps over the lazy dog again and again";
    // At 120 px the sentence does not fit on one line, so the single line kept must end in the
    // ellipsis character, U+2026.
    std::unique_ptr<OutlinedTextWidget> cut(textWidget(longText, {.maxLines = 1}));
    cut->resize(120, 20);
    QCOMPARE(cut->lines().size(), size_t(1));
    QVERIFY(cut->lines()[0].endsWith(QChar(0x2026)));

    std::unique_ptr<OutlinedTextWidget> free(textWidget(longText));
    free->resize(120, 100);
    QVERIFY(free->lines().size() > 1);
    for (const QString& line : free->lines()) QVERIFY(!line.endsWith(QChar(0x2026)));
    QVERIFY(free->heightForWidth(120) > cut->heightForWidth(120));

    // Text that fits its one line keeps its words and gets no ellipsis.
    std::unique_ptr<OutlinedTextWidget> fits(textWidget("Short", {.maxLines = 1}));
    fits->resize(200, 20);
    QCOMPARE(fits->lines(), std::vector<QString>{"Short"});
  }

  void strokeTextOutlinesUnderItsFill() {
    StrokeText text("WIN", {.fontSize = 40,
                            .strokeWidth = 6,
                            .fillColor = Qt::yellow,
                            .strokeColor = Qt::red,
                            .fontWeight = 700});
    QCOMPARE(text.style().font.weight(), QFont::Bold);
    QVERIFY(!text.style().wrap);
    const QImage image = render(text, text.sizeHint());
    QVERIFY(countNear(image, Qt::red) > 50);
    QVERIFY(countNear(image, Qt::yellow) > 100);
    // The outline lies outside the glyphs: a fill-only rendering covers fewer pixels.
    OutlinedTextStyle fillOnly = text.style();
    fillOnly.stroke.reset();
    fillOnly.underColor = Qt::yellow;
    OutlinedTextWidget bare("WIN", fillOnly);
    // Both are drawn at the same size, so the stroke accounts for the extra pixels. An edge pixel
    // mixed from red and yellow, such as (255, 128, 0), counts as neither.
    QVERIFY(countNear(render(bare, text.sizeHint()), Qt::yellow) <
            countNear(image, Qt::yellow) + countNear(image, Qt::red));
  }
};

QTEST_MAIN(OutlinedTextTest)
#include "tst_outlined_text.moc"
