#include "core/utils/manual_clock.h"
#include "core/widgets/records_grid.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QtTest>

using namespace tamvi;

namespace {

RecordsGridStyle withColumns(QList<GridColumn> columns, bool spread) {
  RecordsGridStyle s;
  s.columns = std::move(columns);
  s.spread = spread;
  return s;
}

// The rows of `image` between `top` and `bottom` that hold a dark pixel.
QList<int> darkRows(const QImage& image, int top, int bottom) {
  QList<int> rows;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < 100 && qAlpha(image.pixel(x, y)) > 200) {
        rows << y;
        break;
      }
    }
  }
  return rows;
}

}  // namespace

class RecordsGridTest : public QObject {
  Q_OBJECT

 private slots:
  // Every records table lays its columns out by this one rule: widths of W, the free width
  // spread around them or left to both sides, and columns without a width sharing it.
  void columnBoxes_data() {
    QTest::addColumn<QList<double>>("columns");  // their widths, of W
    QTest::addColumn<bool>("spread");
    QTest::addColumn<double>("width");
    QTest::addColumn<QList<double>>("lefts");
    QTest::addColumn<QList<double>>("widths");
    using L = QList<double>;
    QTest::newRow("equal shares") << L{0, 0, 0} << true << 300.0 << L{0, 100, 200}
                                  << L{100, 100, 100};
    QTest::newRow("sized, spread") << L{0.05, 0.05} << true << 400.0 << L{80, 240} << L{80, 80};
    QTest::newRow("sized, centred") << L{0.05, 0.05} << false << 400.0 << L{120, 200} << L{80, 80};
    QTest::newRow("sized and shared") << L{0.05, 0} << true << 400.0 << L{0, 80} << L{80, 320};
    QTest::newRow("wider than the row") << L{0.2, 0.2} << true << 400.0 << L{0, 320} << L{320, 320};
  }
  void columnBoxes() {
    QFETCH(QList<double>, columns);
    QFETCH(bool, spread);
    QFETCH(double, width);
    QFETCH(QList<double>, lefts);
    QFETCH(QList<double>, widths);
    QList<GridColumn> named;
    for (double w : columns) named << GridColumn{QStringLiteral("X"), w};
    const QList<QRectF> boxes = tamvi::columnBoxes(withColumns(named, spread), width, 1600);
    QCOMPARE(boxes.size(), lefts.size());
    for (int i = 0; i < boxes.size(); ++i) {
      QCOMPARE(boxes[i].left(), lefts[i]);
      QCOMPARE(boxes[i].width(), widths[i]);
    }
  }

  void beforeTheFirstLayoutTheBoxesAreEmpty() {
    const RecordsGridStyle style = withColumns({{"A", 0}, {"B", 0.1}}, true);
    for (const QRectF& box : tamvi::columnBoxes(style, 0, 1600)) QVERIFY(box.isEmpty());
    for (const QRectF& box : tamvi::columnBoxes(style, 300, 0)) QVERIFY(box.isEmpty());
  }

  // A picture cell reads as its pictures' paths; text rows read as they were given.
  void rowsReadAsTheirTexts() {
    ManualClock clock;
    RecordsGrid grid(withColumns({{"A", 0}, {"B", 0}}, true), clock);
    GridCell pictures;
    pictures.pictures = {"assets/a.png", "assets/b.png"};
    grid.setCells({{GridCell("7"), pictures}});
    QCOMPARE(grid.rows(), (QList<QStringList>{{"7", "assets/a.png+assets/b.png"}}));
    grid.setRows({{"1", "2"}, {"3", "4"}});
    QCOMPARE(grid.rowTexts(1), (QStringList{"3", "4"}));
    QCOMPARE(grid.cells().size(), 2);
    QVERIFY(grid.rowTexts(2).isEmpty());
  }

  // Without rows the text stands in the middle of the view, or of the first two rows.
  void theEmptyTextStandsWhereItsStyleSays_data() {
    QTest::addColumn<bool>("inView");
    QTest::newRow("in the view") << true;
    QTest::newRow("in the first two rows") << false;
  }
  void theEmptyTextStandsWhereItsStyleSays() {
    QFETCH(bool, inView);
    ManualClock clock;
    RecordsGridStyle style = withColumns({{"A", 0}}, true);
    style.emptyText = QStringLiteral("Nothing here");
    style.emptyInView = inView;
    style.emptyFont = 0.02;
    RecordsGrid grid(style, clock);
    grid.resize(400, 600);
    grid.setCanvas(QSizeF(1600, 900));
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QWidget* view = grid.findChild<QAbstractScrollArea*>()->viewport();
    const QImage image = view->grab().toImage();
    const QList<int> ink = darkRows(image, 0, image.height());
    QVERIFY(!ink.isEmpty());
    const double middle = (ink.first() + ink.last()) / 2.0;
    const double expected = inView ? view->height() / 2.0 : qRound(0.045 * 900);
    QVERIFY2(qAbs(middle - expected) < 6, qPrintable(QString::number(middle)));
  }
};

QTEST_MAIN(RecordsGridTest)
#include "tst_records_grid.moc"
