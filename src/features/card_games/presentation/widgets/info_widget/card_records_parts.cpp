#include "features/card_games/presentation/widgets/info_widget/card_records_parts.h"

#include "core/widgets/dotted_circular_progress_indicator.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>

#include <set>
#include <string>

namespace tamvi::cards {

AssetGenImage assetAt(const QString& path) {
  // The handle keeps a view of its path: the texts live here for the process.
  static std::set<std::string, std::less<>> paths;
  return AssetGenImage(*paths.insert(path.toStdString()).first);
}

int placeRow(const QList<RowSlot>& items, int height, int x) {
  for (const RowSlot& item : items) {
    if (item.widget == nullptr) {
      x += item.width;
      continue;
    }
    const QSize size = item.widget->size();
    item.widget->move(x, (height - size.height()) / 2);
    x += size.width();
  }
  return x;
}

SidewaysStrip::SidewaysStrip(QWidget* parent) : QWidget(parent) {
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll_->setStyleSheet("background: transparent;");
  content_ = new QWidget;
  content_->setAttribute(Qt::WA_TranslucentBackground);
  scroll_->setWidget(content_);
  scroll_->setWidgetResizable(false);
}

int SidewaysStrip::fit(int width, int height, int room) {
  content_->setFixedSize(qMax(0, width), qMax(0, height));
  const int bar = width > room ? scroll_->horizontalScrollBar()->sizeHint().height() : 0;
  const int total = qMax(0, height) + bar;
  setFixedSize(qMax(0, room), total);
  scroll_->setGeometry(0, 0, qMax(0, room), total);
  return total;
}

QList<QRectF> columnBoxes(const CardTableLook& look, double width, double canvasWidth) {
  QList<QRectF> boxes;
  const int n = look.columns.size();
  if (n == 0 || width <= 0 || canvasWidth <= 0) {
    for (int i = 0; i < n; ++i) boxes << QRectF();
    return boxes;
  }
  double used = 0;
  for (const CardColumn& c : look.columns) used += c.width * canvasWidth;
  const double free = qMax(0.0, width - used);
  const double gap = look.spread ? free / (n + 1) : 0;
  double x = look.spread ? gap : free / 2;
  for (const CardColumn& c : look.columns) {
    boxes << QRectF(x, 0, c.width * canvasWidth, 1);
    x += c.width * canvasWidth + gap;
  }
  return boxes;
}

namespace {

void drawCell(QPainter& p, const CardCell& cell, const QRectF& box, const QFont& font,
              const QColor& color, double canvasHeight, int gap) {
  if (cell.pictures.isEmpty()) {
    drawFittedText(p, box, cell.text, font, color);
    return;
  }
  const double h = cell.pictureHeight * canvasHeight;
  QList<QSizeF> sizes;
  double total = 0;
  for (const QString& path : cell.pictures) {
    const QSizeF own = assetAt(path).size();
    const QSizeF size = own.isEmpty() ? QSizeF(h, h) : QSizeF(own.width() * h / own.height(), h);
    sizes << size;
    total += size.width();
  }
  total += gap * (cell.pictures.size() - 1);
  double x = box.center().x() - total / 2;
  for (int i = 0; i < cell.pictures.size(); ++i) {
    const QRectF target(x, box.center().y() - h / 2, sizes[i].width(), h);
    assetAt(cell.pictures[i]).paint(p, target, fitted(ImageFit::contain));
    x += sizes[i].width() + gap;
  }
}

}  // namespace

// ---- CardRecordsTable

class CardRecordsTable::Rows final : public QWidget {
 public:
  explicit Rows(CardRecordsTable* table) : table_(table) {
    setAttribute(Qt::WA_TranslucentBackground);
  }
  int rowHeight() const {
    return qMax(1, qRound(table_->look_.rowHeight * table_->canvas_.height()));
  }
  void refit(int width) {
    const int rows = table_->loading_ ? 0 : table_->rows_.size();
    setFixedSize(qMax(0, width), qMax(rows * rowHeight(), 3 * rowHeight()));
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const CardTableLook& look = table_->look_;
    const QSizeF canvas = table_->canvas_;
    if (table_->loading_) return;
    if (table_->rows_.isEmpty()) {
      const QFont font = infoFont("roboto", look.emptyFont * canvas.width(), look.emptyWeight);
      const QRectF line(0, 0, width(), 2 * rowHeight());
      if (look.emptyPlate.alpha() > 0) {
        const double w = QFontMetricsF(font).horizontalAdvance(look.emptyText) + 32;
        const QRectF plate(line.center().x() - w / 2, line.center().y() - rowHeight() * 0.4, w,
                           rowHeight() * 0.8);
        p.setPen(Qt::NoPen);
        p.setBrush(look.emptyPlate);
        p.drawRoundedRect(plate, plate.height() / 2, plate.height() / 2);
      }
      drawFittedText(p, line, look.emptyText, font, look.emptyColor);
      return;
    }
    const QList<QRectF> columns = columnBoxes(look, width(), canvas.width());
    const QFont font = infoFont("roboto", look.rowFont * canvas.width(), look.rowWeight);
    const int rh = rowHeight();
    const int first = qMax(0, event->rect().top() / rh);
    const int last = qMin(int(table_->rows_.size()) - 1, event->rect().bottom() / rh);
    for (int i = first; i <= last; ++i) {
      const QRectF line(0, i * rh, width(), rh);
      if (i % 2 == 1 && look.oddRow.alpha() > 0) p.fillRect(line, look.oddRow);
      const CardRow& row = table_->rows_[i];
      for (int c = 0; c < columns.size() && c < row.size(); ++c) {
        const QRectF cell(columns[c].x(), line.y(), columns[c].width(), rh);
        drawCell(p, row[c], cell, font, look.rowColor, canvas.height(), look.pictureGap);
      }
    }
  }

 private:
  CardRecordsTable* table_;
};

CardRecordsTable::CardRecordsTable(CardTableLook look, Clock& clock, QWidget* parent)
    : QWidget(parent), look_(std::move(look)), clock_(clock) {
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setStyleSheet("background: transparent;");
  rowsView_ = new Rows(this);
  scroll_->setWidget(rowsView_);
  scroll_->setWidgetResizable(false);
}

QWidget* CardRecordsTable::body() const { return rowsView_; }

void CardRecordsTable::setCanvas(QSizeF canvas) {
  if (canvas.width() <= 0 || canvas.height() <= 0) return;
  canvas_ = canvas;
  place();
  update();
}

void CardRecordsTable::setRows(const QList<CardRow>& rows) {
  if (rows == rows_) return;
  rows_ = rows;
  place();
  rowsView_->update();
}

void CardRecordsTable::setLoading(bool loading) {
  if (loading == loading_) return;
  loading_ = loading;
  if (loading_) {
    spinner_ = new DottedCircularProgressIndicator(clock_, 14, look_.spinner, 8, this);
    spinner_->show();
  } else {
    delete spinner_;
    spinner_ = nullptr;
  }
  place();
  rowsView_->update();
}

QStringList CardRecordsTable::rowTexts(int row) const {
  QStringList out;
  if (row < 0 || row >= rows_.size()) return out;
  for (const CardCell& cell : rows_[row]) {
    out << (cell.pictures.isEmpty() ? cell.text : cell.pictures.join(QLatin1Char('+')));
  }
  return out;
}

void CardRecordsTable::resizeEvent(QResizeEvent*) { place(); }

void CardRecordsTable::place() {
  const int header = qRound(look_.headerHeight * canvas_.height());
  scroll_->setGeometry(0, header, width(), qMax(0, height() - header));
  rowsView_->refit(scroll_->viewport()->width());
  if (spinner_) {
    const QSize hint = spinner_->sizeHint();
    const int room = qMax(0, height() - header);
    spinner_->setGeometry(
        QRect(QPoint((width() - hint.width()) / 2, header + (room - hint.height()) / 2), hint));
    spinner_->raise();
  }
}

void CardRecordsTable::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const double header = look_.headerHeight * canvas_.height();
  const QRectF band(0, 0, width(), header);
  if (look_.headerFill.alpha() > 0) p.fillRect(band, look_.headerFill);
  const QList<QRectF> columns = columnBoxes(look_, width(), canvas_.width());
  const QFont font = infoFont("roboto", look_.titleFont * canvas_.width(), look_.titleWeight);
  for (int c = 0; c < columns.size(); ++c) {
    drawFittedText(p, QRectF(columns[c].x(), 0, columns[c].width(), header), look_.columns[c].title,
                   font, look_.titleColor);
  }
}

// ---- CardFilterBox

CardFilterBox::CardFilterBox(const QString& text, bool calendar, CardFilterBoxLook look,
                             QWidget* parent)
    : TapTarget(parent), text_(text), calendar_(calendar), look_(look) {
  if (!calendar_) setCursor(Qt::ArrowCursor);
}

void CardFilterBox::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  update();
}

void CardFilterBox::setCanvas(QSizeF canvas, double width, double height) {
  if (canvas.width() <= 0) return;
  canvasWidth_ = canvas.width();
  setFixedSize(qMax(1, qRound(width * canvas.width())), qMax(1, qRound(height * canvas.height())));
}

void CardFilterBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(look_.border, 1));
  p.setBrush(look_.fill);
  p.drawRoundedRect(box, look_.radius, look_.radius);
  const QFont font = infoFont("roboto", look_.font * canvasWidth_, 400);
  const double icon = calendar_ ? look_.icon * canvasWidth_ : 0;
  const double textWidth =
      qMin(box.width() - icon - 8, QFontMetricsF(font).horizontalAdvance(text_) + 2);
  const double total = textWidth + (calendar_ ? 4 + icon : 0);
  const double x = box.center().x() - total / 2;
  drawFittedText(p, QRectF(x, 0, textWidth, height()), text_, font, look_.text);
  if (!calendar_) return;
  paintCalendarIcon(p, QRectF(x + textWidth + 4, (height() - icon) / 2, icon, icon), look_.text);
}

// ---- CardArrowButton

CardArrowButton::CardArrowButton(bool forward, QColor color, QColor disabled, QWidget* parent)
    : TapTarget(parent), forward_(forward), color_(color), disabled_(disabled) {}

void CardArrowButton::setActive(bool active) {
  if (active == active_) return;
  active_ = active;
  setCursor(active_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
}

void CardArrowButton::mouseReleaseEvent(QMouseEvent* event) {
  if (active_) TapTarget::mouseReleaseEvent(event);
}

void CardArrowButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = qMin(width(), height());
  const QPointF c = QRectF(rect()).center();
  const double d = forward_ ? 1 : -1;
  QPen pen(active_ ? color_ : disabled_, s * 0.14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.drawPolyline(QPolygonF{c + QPointF(-d * s * 0.18, -s * 0.32), c + QPointF(d * s * 0.16, 0),
                           c + QPointF(-d * s * 0.18, s * 0.32)});
}

}  // namespace tamvi::cards
