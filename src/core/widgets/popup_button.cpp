/*
 * Paints a rounded button in layers: fill or gradient with its border, a dark veil while held
 * down, then the text unless a busy child stands in for it. The child and the busy state can be
 * set in either order, since both setters bring the child's visibility in line with busy_.
 */
#include "core/widgets/popup_button.h"

#include "core/assets/fonts.h"

#include <QLinearGradient>
#include <QPainter>

namespace tamvi {

PopupButton::PopupButton(const QString& text, PopupButtonStyle style, QWidget* parent)
    : QAbstractButton(parent), style_(std::move(style)) {
  setText(text);
  setCursor(Qt::PointingHandCursor);
  setMinimumHeight(style_.height);
  setFont(Fonts::poppinsFont(style_.fontPx, 700));
}

void PopupButton::setBusyChild(QWidget* child) {
  busyChild_ = child;
  // setParent() hides the child and makes the button its owner, so visibility is set after it.
  busyChild_->setParent(this);
  // Clicks on the child pass through to the button under it.
  busyChild_->setAttribute(Qt::WA_TransparentForMouseEvents);
  busyChild_->setVisible(busy_);
  busyChild_->move((width() - busyChild_->width()) / 2, (height() - busyChild_->height()) / 2);
}

void PopupButton::setBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  if (busyChild_ != nullptr) busyChild_->setVisible(busy_);
  update();
}

void PopupButton::setButtonStyle(const PopupButtonStyle& style) {
  style_ = style;
  update();
}

QSize PopupButton::sizeHint() const {
  return QSize(fontMetrics().horizontalAdvance(text()) + 48, style_.height);
}

void PopupButton::resizeEvent(QResizeEvent*) {
  if (busyChild_ != nullptr) {
    busyChild_->move((width() - busyChild_->width()) / 2, (height() - busyChild_->height()) / 2);
  }
}

void PopupButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The inset leaves room for the 1.5 pixel pen, which reaches 0.75 outside the rectangle.
  const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
  QBrush brush(style_.fill);
  if (style_.fillEnd.isValid()) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, style_.fill);
    g.setColorAt(1, style_.fillEnd);
    brush = QBrush(g);
  }
  p.setBrush(brush);
  p.setPen(style_.border.isValid() ? QPen(style_.border, 1.5) : QPen(Qt::NoPen));
  p.drawRoundedRect(r, style_.radius, style_.radius);
  if (isDown()) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRoundedRect(r, style_.radius, style_.radius);
  }
  // Without a child the text stays, even while busy.
  if (busy_ && busyChild_ != nullptr) return;
  p.setPen(style_.text);
  p.setFont(font());
  p.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace tamvi
