/*
 * Shows a table with a fixed header above a scrolling body of text, picture or mark cells. Row
 * heights, column widths and fonts are fractions of the canvas given to setCanvas(), while gaps
 * and insets are plain pixels. Changes of canvas, cells, loading state or size go through place(),
 * which positions the scroll area, refits the body and centres the spinner. Rows keeps no data of
 * its own: it reads the grid's members when it measures and paints, so they must be set before
 * place() runs.
 */
#include "core/widgets/records_grid.h"

#include "core/widgets/dotted_circular_progress_indicator.h"
#include "core/widgets/records_controls.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>

#include <set>
#include <string>

namespace tamvi {

AssetGenImage assetAt(const QString& path) {
  // The handle keeps a view of its path: the texts live here for the process.
  static std::set<std::string, std::less<>> paths;
  // Nodes of a std::set do not move when others are added, so earlier views stay valid, and a
  // repeated path reuses its stored text. There is no lock: calls must come from one thread.
  return AssetGenImage(*paths.insert(path.toStdString()).first);
}

// Returns one box per column even when nothing can be laid out, so callers may index the result by
// column. Take a canvas 1000 wide and a width of 500: columns of 0.1, 0.2 and 0 start at 0, 100
// and 300, the last taking the free 200. Two columns of 0.1 leave 300 free: spread, the gaps are
// 100 and they start at 100 and 300; centred, they start at 150 and 250.
QList<QRectF> columnBoxes(const RecordsGridStyle& style, double width, double canvasWidth) {
  QList<QRectF> boxes;
  const int n = style.columns.size();
  if (n == 0 || width <= 0 || canvasWidth <= 0) {
    for (int i = 0; i < n; ++i) boxes << QRectF();
    return boxes;
  }
  double used = 0;
  int shared = 0;
  for (const GridColumn& c : style.columns) {
    used += c.width * canvasWidth;
    if (c.width <= 0) ++shared;
  }
  const double free = qMax(0.0, width - used);
  // Columns without a width of their own take the free width; the rest is spread or centred.
  const double share = shared > 0 ? free / shared : 0;
  // Once a column shares the free width nothing is left over, so `spread` then has no effect.
  const double left = shared > 0 ? 0 : free;
  const double gap = style.spread ? left / (n + 1) : 0;
  double x = style.spread ? gap : left / 2;
  for (const GridColumn& c : style.columns) {
    const double w = c.width > 0 ? c.width * canvasWidth : share;
    boxes << QRectF(x, 0, w, 1);
    x += w + gap;
  }
  return boxes;
}

namespace {

void drawPictures(QPainter& p, const GridCell& cell, const QRectF& box, double canvasHeight,
                  int gap) {
  const double h = cell.pictureHeight * canvasHeight;
  QList<QSizeF> sizes;
  double total = 0;
  for (const QString& path : cell.pictures) {
    const QSizeF own = assetAt(path).size();
    // Pictures are scaled to one height, keeping their proportions. One without a size becomes a
    // square, which also avoids dividing by a zero height.
    const QSizeF size = own.isEmpty() ? QSizeF(h, h) : QSizeF(own.width() * h / own.height(), h);
    sizes << size;
    total += size.width();
  }
  total += gap * (cell.pictures.size() - 1);
  // The row of pictures is centred as one block: widths of 20 and 10 with a gap of 4 total 34, so
  // around a centre of 100 they start at 83 and 107.
  double x = box.center().x() - total / 2;
  for (int i = 0; i < cell.pictures.size(); ++i) {
    const QRectF target(x, box.center().y() - h / 2, sizes[i].width(), h);
    assetAt(cell.pictures[i]).paint(p, target, fitted(ImageFit::contain));
    x += sizes[i].width() + gap;
  }
}

void drawMark(QPainter& p, const QRectF& box, const QString& text, const GridMark& mark,
              double canvasWidth) {
  if (text.isEmpty()) return;
  QPainterPath path;
  path.addText(0, 0, infoFont(QStringLiteral("roboto"), mark.font * canvasWidth, mark.weight),
               text);
  const QRectF b = path.boundingRect();
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // The last transform acts first: the glyphs' middle moves to zero, is stretched about that line,
  // then goes to the cell's centre. Stretching therefore does not shift the mark up or down.
  p.translate(box.center().x() - b.center().x(), box.center().y());
  p.scale(1.0, mark.stretch);
  p.translate(0, -b.center().y());
  p.fillPath(path.translated(mark.shadowOffset), mark.shadow);
  // The fill comes after the stroke and covers its inner half, so only the half outside the glyphs
  // shows as outline.
  p.strokePath(path, QPen(mark.outline, mark.outlineWidth));
  p.fillPath(path, mark.fill);
  p.restore();
}

}  // namespace

// ---- RecordsGrid

class RecordsGrid::Rows final : public QWidget {
 public:
  explicit Rows(RecordsGrid* grid) : grid_(grid) { setAttribute(Qt::WA_TranslucentBackground); }
  int rowHeight() const {
    // At least 1, because paintEvent() divides by it.
    return qMax(1, qRound(grid_->style_.rowHeight * grid_->canvas_.height()));
  }
  // Rows fill the width shown. Without rows the body is three rows tall, or fills the view when
  // the empty text stands in its middle.
  void refit(QSize view) {
    // Loading counts as having no rows, even if old ones are still held. With rows 40 tall and a
    // view of 300, ten rows make the body 400 tall, two rows 120, and none 120, or 300 with
    // emptyInView.
    const int rows = grid_->loading_ ? 0 : grid_->rows_.size();
    const int least = rows == 0 && grid_->style_.emptyInView ? qMax(view.height(), 2 * rowHeight())
                                                             : 3 * rowHeight();
    setFixedSize(qMax(0, view.width()), qMax(rows * rowHeight(), least));
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (grid_->loading_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const RecordsGridStyle& s = grid_->style_;
    const QSizeF canvas = grid_->canvas_;
    const int rh = rowHeight();
    if (grid_->rows_.isEmpty()) {
      const QFont font = infoFont("roboto", s.emptyFont * canvas.width(), s.emptyWeight);
      // The empty text is centred in the whole body or, without emptyInView, in the space of the
      // first two rows.
      const QRectF line = s.emptyInView ? QRectF(rect()) : QRectF(0, 0, width(), 2 * rh);
      if (s.emptyPlate.alpha() > 0) {
        const double w = QFontMetricsF(font).horizontalAdvance(s.emptyText) + 32;
        const QRectF plate(line.center().x() - w / 2, line.center().y() - rh * 0.4, w, rh * 0.8);
        p.setPen(Qt::NoPen);
        p.setBrush(s.emptyPlate);
        p.drawRoundedRect(plate, plate.height() / 2, plate.height() / 2);
      }
      drawFittedText(p, line, s.emptyText, font, s.emptyColor);
      return;
    }
    const QList<QRectF> columns = columnBoxes(s, width(), canvas.width());
    const QFont font = infoFont("roboto", s.rowFont * canvas.width(), s.rowWeight);
    // Only rows touched by the repaint are drawn: with rows 40 tall, a rectangle from 85 to 210
    // covers rows 2 to 5.
    const int first = qMax(0, event->rect().top() / rh);
    const int last = qMin(int(grid_->rows_.size()) - 1, event->rect().bottom() / rh);
    for (int i = first; i <= last; ++i) {
      const QRectF line(0, i * rh, width(), rh);
      const QColor ground = i % 2 == 1 ? s.oddRow : s.evenRow;
      if (ground.alpha() > 0) {
        p.fillRect(line.adjusted(0, s.rowGroundInset, 0, -s.rowGroundInset), ground);
      }
      const GridRow& row = grid_->rows_[i];
      // A short row leaves its last columns blank, and cells beyond the columns are not drawn.
      // Pictures take precedence over text, even in the mark column.
      for (int c = 0; c < columns.size() && c < row.size(); ++c) {
        const QRectF cell(columns[c].x(), line.y(), columns[c].width(), rh);
        if (!row[c].pictures.isEmpty()) {
          drawPictures(p, row[c], cell, canvas.height(), s.pictureGap);
        } else if (c == s.markColumn) {
          drawMark(p, cell, row[c].text, s.mark, canvas.width());
        } else {
          drawFittedText(p, cell, row[c].text, font, s.rowColor);
        }
      }
    }
  }

 private:
  RecordsGrid* grid_;
};

RecordsGrid::RecordsGrid(RecordsGridStyle style, Clock& clock, QWidget* parent)
    : QWidget(parent), style_(std::move(style)), clock_(clock) {
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setStyleSheet("background: transparent;");
  body_ = new Rows(this);
  // The scroll area becomes the owner of the body; body_ only points to it.
  scroll_->setWidget(body_);
  // refit() sets the body's size, so the scroll area must not resize it.
  scroll_->setWidgetResizable(false);
  // The view learns its size only when the scroll area is laid out, which for a tab built
  // hidden comes after place(): the body follows the view's own resizes.
  scroll_->viewport()->installEventFilter(this);
}

QWidget* RecordsGrid::body() const { return body_; }

bool RecordsGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scroll_->viewport() && event->type() == QEvent::Resize) {
    // A new body height can show or hide the vertical scroll bar, which resizes the viewport and
    // leads here again with the new width.
    body_->refit(scroll_->viewport()->size());
  }
  return QWidget::eventFilter(watched, event);
}

void RecordsGrid::setCanvas(QSizeF canvas) {
  // An empty canvas is ignored and the last usable one stays.
  if (canvas.width() <= 0 || canvas.height() <= 0) return;
  canvas_ = canvas;
  place();
  update();
}

void RecordsGrid::setCells(const QList<GridRow>& rows) {
  if (rows == rows_) return;
  rows_ = rows;
  place();
  // The same number of rows leaves the body's size unchanged, so the new contents need a repaint
  // of their own.
  body_->update();
}

void RecordsGrid::setRows(const QList<QStringList>& rows) {
  QList<GridRow> cells;
  cells.reserve(rows.size());
  for (const QStringList& texts : rows) cells << GridRow(texts.begin(), texts.end());
  setCells(cells);
}

void RecordsGrid::setLoading(bool loading) {
  if (loading == loading_) return;
  loading_ = loading;
  if (loading_) {
    // The spinner exists only while loading; the early return above prevents a second one from
    // being made.
    spinner_ = new DottedCircularProgressIndicator(clock_, 14, style_.spinner, 8, this);
    spinner_->show();
  } else {
    delete spinner_;
    spinner_ = nullptr;
  }
  place();
  body_->update();
}

QStringList RecordsGrid::rowTexts(int row) const {
  QStringList out;
  if (row < 0 || row >= rows_.size()) return out;
  for (const GridCell& cell : rows_[row]) {
    // A picture cell is told by its paths: "a" and "b" give "a+b".
    out << (cell.pictures.isEmpty() ? cell.text : cell.pictures.join(QLatin1Char('+')));
  }
  return out;
}

QList<QStringList> RecordsGrid::rows() const {
  QList<QStringList> out;
  for (int i = 0; i < rows_.size(); ++i) out << rowTexts(i);
  return out;
}

void RecordsGrid::resizeEvent(QResizeEvent*) { place(); }

void RecordsGrid::place() {
  const int header = qRound(style_.headerHeight * canvas_.height());
  const int top = header + style_.headerGap;
  scroll_->setGeometry(0, top, width(), qMax(0, height() - top));
  // A change of rows alone leaves the viewport's size as it was and sends no resize event, so the
  // body is refitted here as well.
  body_->refit(scroll_->viewport()->size());
  if (spinner_) {
    const QSize hint = spinner_->sizeHint();
    const int room = qMax(0, height() - header);
    // A negative spinnerDrop centres the spinner below the header: height 440, header 40 and a
    // hint 40 tall give 40 + (400 - 40) / 2 = 220.
    const int y =
        style_.spinnerDrop >= 0 ? header + style_.spinnerDrop : header + (room - hint.height()) / 2;
    spinner_->setGeometry(QRect(QPoint((width() - hint.width()) / 2, y), hint));
    spinner_->raise();
  }
}

void RecordsGrid::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const double header = style_.headerHeight * canvas_.height();
  QRectF bar(0, 0, width(), header);
  if (style_.headerRadius > 0) {
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards puts the 1 pixel border on whole pixels and keeps it inside the widget.
    bar.adjust(0.5, 0.5, -0.5, -0.5);
    p.setPen(style_.headerBorder.alpha() > 0 ? QPen(style_.headerBorder, 1) : QPen(Qt::NoPen));
    p.setBrush(style_.headerFill);
    p.drawRoundedRect(bar, style_.headerRadius, style_.headerRadius);
  } else if (style_.headerFill.alpha() > 0) {
    p.fillRect(bar, style_.headerFill);
  }
  const QList<QRectF> columns = columnBoxes(style_, bar.width(), canvas_.width());
  const QFont font = infoFont("roboto", style_.titleFont * canvas_.width(), style_.titleWeight);
  for (int c = 0; c < columns.size(); ++c) {
    // Column boxes start from 0, so the bar's own offset is added back.
    drawFittedText(p, QRectF(bar.x() + columns[c].x(), bar.y(), columns[c].width(), bar.height()),
                   style_.columns[c].title, font, style_.titleColor);
  }
}

}  // namespace tamvi
