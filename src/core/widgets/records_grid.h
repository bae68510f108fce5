#pragma once

#include "generated/asset_gen_image.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QWidget>

class QScrollArea;

namespace tamvi {

class Clock;
class DottedCircularProgressIndicator;

// The image of an asset path the records list ("assets/..."); a null image for "".
AssetGenImage assetAt(const QString& path);

// A column of a records table: its title and its width, a fraction of the canvas width W. Columns
// of width 0 share what the others leave of the table's width equally (all 0: equal columns).
struct GridColumn {
  QString title;
  double width = 0;
};

// A table cell: a text, or pictures side by side, `pictureHeight` (of H) tall.
struct GridCell {
  GridCell() = default;
  GridCell(QString text) : text(std::move(text)) {}  // NOLINT: a text cell reads as its text
  QString text;
  QStringList pictures;
  double pictureHeight = 0;  // of H
  bool operator==(const GridCell&) const = default;
};
using GridRow = QList<GridCell>;

// A mark drawn in place of a cell's text: heavy, stretched upright, outlined and shadowed.
struct GridMark {
  QColor fill{220, 20, 20};
  QColor outline = Qt::white;
  double outlineWidth = 1.2;
  QColor shadow{0, 0, 0, 160};
  QPointF shadowOffset{1.5, 1.5};
  double font = 0.012;  // of W
  int weight = 900;
  double stretch = 1.5;  // height over width
};

struct RecordsGridStyle {
  QList<GridColumn> columns;
  bool spread = true;  // the free width shared evenly around the columns; else centred

  // The header: a band, or a rounded bar with a border half a pixel in when it has a radius.
  double headerHeight = 0.05;  // of H
  QColor headerFill = Qt::transparent;
  QColor headerBorder = Qt::transparent;
  double headerRadius = 0;
  int headerGap = 0;  // pixels between the header and the rows
  QColor titleColor = Qt::black;
  double titleFont = 0.012;  // of W
  int titleWeight = 700;

  double rowHeight = 0.045;  // of H
  QColor rowColor = Qt::black;
  double rowFont = 0.011;  // of W
  int rowWeight = 700;
  // Row grounds, the even (first, third, ...) and odd rows, `rowGroundInset` pixels in at the
  // top and bottom.
  QColor evenRow = Qt::transparent;
  QColor oddRow = Qt::transparent;
  int rowGroundInset = 0;
  int pictureGap = 4;   // pixels
  int markColumn = -1;  // a column whose texts are drawn as the mark
  GridMark mark;

  QString emptyText;
  QColor emptyColor = Qt::black;
  int emptyWeight = 700;
  QColor emptyPlate = Qt::transparent;  // a pill under the empty text
  double emptyFont = 0.012;             // of W
  bool emptyInView = false;             // in the middle of the view; else of the first two rows

  QColor spinner = Qt::black;
  int spinnerDrop = -1;  // pixels below the header; below zero, in the middle of the rows' room
};

// Where the columns lie in a row `width` pixels wide on a canvas `canvasWidth` wide. A zero
// width (before the first layout) gives empty boxes, never a division by it.
QList<QRectF> columnBoxes(const RecordsGridStyle& style, double width, double canvasWidth);

// The header and the rows beneath it, which scroll on their own. Only the rows in view are
// painted; while loading, a spinner takes the rows' place.
class RecordsGrid : public QWidget {
  Q_OBJECT

 public:
  RecordsGrid(RecordsGridStyle style, Clock& clock, QWidget* parent = nullptr);
  void setCanvas(QSizeF canvas);
  void setCells(const QList<GridRow>& rows);
  // Rows of text cells.
  void setRows(const QList<QStringList>& rows);
  void setLoading(bool loading);

  const QList<GridRow>& cells() const { return rows_; }
  // The texts of every row; a picture cell gives its picture paths joined by "+".
  QList<QStringList> rows() const;
  QStringList rowTexts(int row) const;
  bool isLoading() const { return loading_; }
  // What is shown under the header: the rows, the empty text or the spinner.
  bool showsEmptyText() const { return !loading_ && rows_.isEmpty(); }
  const RecordsGridStyle& look() const { return style_; }
  QWidget* body() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Rows;
  void place();

  RecordsGridStyle style_;
  Clock& clock_;
  QSizeF canvas_{1600, 900};
  QList<GridRow> rows_;
  bool loading_ = false;
  QScrollArea* scroll_;
  Rows* body_;
  DottedCircularProgressIndicator* spinner_ = nullptr;
};

}  // namespace tamvi
