#pragma once

#include "core/widgets/records_controls.h"

#include <QColor>
#include <QJsonValue>
#include <QList>
#include <QSizeF>
#include <QStringList>
#include <QWidget>

class QScrollArea;

namespace tamvi {
class Clock;
class DottedCircularProgressIndicator;
}  // namespace tamvi

namespace tamvi::cards {

// The image of an asset path the engines list ("assets/..."); a null image for "".
AssetGenImage assetAt(const QString& path);

// One place of a control row: a widget at its fixed size, or a gap of `width` pixels.
struct RowSlot {
  QWidget* widget = nullptr;
  int width = 0;
};
inline RowSlot rowGap(double pixels) { return RowSlot{nullptr, qMax(0, qRound(pixels))}; }
inline RowSlot rowWidget(QWidget* widget) { return RowSlot{widget, 0}; }
// Places the items left to right from `x`, each widget centred in `height`; answers the x after
// the last one.
int placeRow(const QList<RowSlot>& items, int height, int x = 0);

// A control row that scrolls sideways when it is wider than its place.
class SidewaysStrip final : public QWidget {
  Q_OBJECT

 public:
  explicit SidewaysStrip(QWidget* parent = nullptr);
  // The row's own widgets are children of content().
  QWidget* content() const { return content_; }
  // Sizes the content to `width` x `height` and answers the strip's height for it in `room`.
  int fit(int width, int height, int room);

 private:
  QScrollArea* scroll_;
  QWidget* content_;
};

// A column of a records table: its title and width (of the canvas width W).
struct CardColumn {
  QString title;
  double width = 0.1;
};

// A table cell: a text, or pictures side by side `pictureGap` pixels apart.
struct CardCell {
  CardCell() = default;
  CardCell(QString text) : text(std::move(text)) {}  // NOLINT: a text cell reads as its text
  QString text;
  QStringList pictures;
  double pictureHeight = 0;  // of H
  bool operator==(const CardCell&) const = default;
};
using CardRow = QList<CardCell>;

struct CardTableLook {
  QList<CardColumn> columns;
  bool spread = true;          // the free width shared evenly around the columns; else centred
  double headerHeight = 0.05;  // of H
  QColor headerFill = Qt::transparent;
  QColor titleColor = Qt::black;
  double titleFont = 0.012;  // of W
  int titleWeight = 700;
  double rowHeight = 0.045;  // of H
  QColor rowColor = Qt::black;
  double rowFont = 0.011;  // of W
  int rowWeight = 700;
  QColor oddRow = Qt::transparent;
  int pictureGap = 4;
  QString emptyText;
  QColor emptyColor = Qt::black;
  int emptyWeight = 700;
  QColor emptyPlate = Qt::transparent;
  double emptyFont = 0.012;
  QColor spinner = Qt::black;
};

// Where the columns lie in a row `width` pixels wide on a canvas `canvasWidth` wide. A zero
// width (before the first layout) gives empty boxes, never a division by it.
QList<QRectF> columnBoxes(const CardTableLook& look, double width, double canvasWidth);

// The header band and the rows beneath it. Only the rows in view are painted; while loading, a
// spinner takes the rows' place.
class CardRecordsTable final : public QWidget {
  Q_OBJECT

 public:
  CardRecordsTable(CardTableLook look, Clock& clock, QWidget* parent = nullptr);
  void setCanvas(QSizeF canvas);
  void setRows(const QList<CardRow>& rows);
  void setLoading(bool loading);

  const QList<CardRow>& rows() const { return rows_; }
  bool isLoading() const { return loading_; }
  bool showsEmptyText() const { return !loading_ && rows_.isEmpty(); }
  const CardTableLook& look() const { return look_; }
  // The texts of row `row` (a picture cell gives its picture paths joined by "+").
  QStringList rowTexts(int row) const;
  QWidget* body() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Rows;
  void place();

  CardTableLook look_;
  Clock& clock_;
  QSizeF canvas_{1600, 900};
  QList<CardRow> rows_;
  bool loading_ = false;
  QScrollArea* scroll_;
  Rows* rowsView_;
  DottedCircularProgressIndicator* spinner_ = nullptr;
};

struct CardFilterBoxLook {
  QColor fill;
  QColor border;
  QColor text;
  double font = 0.009;  // of W
  double icon = 0.01;   // of W
  int radius = 4;
};

// A labelled box of the RESULT and UNCLAIMED filter rows, with a calendar icon after the text
// when it opens a date picker.
class CardFilterBox final : public TapTarget {
  Q_OBJECT

 public:
  CardFilterBox(const QString& text, bool calendar, CardFilterBoxLook look,
                QWidget* parent = nullptr);
  QString text() const { return text_; }
  void setText(const QString& text);
  void setCanvas(QSizeF canvas, double width, double height);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  bool calendar_;
  CardFilterBoxLook look_;
  double canvasWidth_ = 1600;
};

// A chevron arrow of the UNCLAIMED pager; a disabled one is greyed and does nothing.
class CardArrowButton final : public TapTarget {
  Q_OBJECT

 public:
  CardArrowButton(bool forward, QColor color, QColor disabled, QWidget* parent = nullptr);
  void setActive(bool active);
  bool isActive() const { return active_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool forward_;
  QColor color_;
  QColor disabled_;
  bool active_ = true;
};

}  // namespace tamvi::cards
