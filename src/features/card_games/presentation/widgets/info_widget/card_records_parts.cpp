/*
 * Supplies the pieces that control and filter rows are assembled from. A row is a list of slots
 * that placeRow() sets out from left to right, and the strip gives such a row a scrolling home
 * whose height depends on whether it fits. The box and the arrow paint themselves from their
 * current size, so they need a repaint only when their text or state changes.
 */
#include "features/card_games/presentation/widgets/info_widget/card_records_parts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace tamvi::cards {

// Widgets must have their final size before this call. In a row 44 high, a widget 20 high lands at
// y = (44 - 20) / 2 = 12; a slot without a widget just advances x.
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
  // The content keeps the size fit() gives it; if it were resized to the viewport, a wide row
  // would have nothing to scroll.
  scroll_->setWidgetResizable(false);
}

int SidewaysStrip::fit(int width, int height, int room) {
  content_->setFixedSize(qMax(0, width), qMax(0, height));
  // The scroll bar gets height of its own so that it does not cover the row. With a bar 12 high, a
  // row of 900 x 40 in a room of 800 answers 52; in a room of 900 it answers 40.
  const int bar = width > room ? scroll_->horizontalScrollBar()->sizeHint().height() : 0;
  const int total = qMax(0, height) + bar;
  setFixedSize(qMax(0, room), total);
  scroll_->setGeometry(0, 0, qMax(0, room), total);
  return total;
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
  // A canvas without width leaves the last size and font scale in force.
  if (canvas.width() <= 0) return;
  canvasWidth_ = canvas.width();
  setFixedSize(qMax(1, qRound(width * canvas.width())), qMax(1, qRound(height * canvas.height())));
}

void CardFilterBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Half a pixel in on each side keeps the 1 pixel border inside the widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(look_.border, 1));
  p.setBrush(look_.fill);
  p.drawRoundedRect(box, look_.radius, look_.radius);
  const QFont font = infoFont("roboto", look_.font * canvasWidth_, 400);
  const double icon = calendar_ ? look_.icon * canvasWidth_ : 0;
  // Text and icon are centred as one group. In a box 119 wide with a 16 pixel icon, the text may
  // take 119 - 16 - 8 = 95; an advance of 60 takes 62, and the group is 62 + 4 + 16 = 82.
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
  // While inactive, the release stops here and TapTarget does not see it.
  if (active_) TapTarget::mouseReleaseEvent(event);
}

void CardArrowButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = qMin(width(), height());
  const QPointF c = QRectF(rect()).center();
  // The sign mirrors the chevron. At s = 50 a forward one has its tip 8 right of the centre and
  // its ends 9 left, 16 above and below.
  const double d = forward_ ? 1 : -1;
  QPen pen(active_ ? color_ : disabled_, s * 0.14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.drawPolyline(QPolygonF{c + QPointF(-d * s * 0.18, -s * 0.32), c + QPointF(d * s * 0.16, 0),
                           c + QPointF(-d * s * 0.18, s * 0.32)});
}

}  // namespace tamvi::cards
