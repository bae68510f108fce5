/*
 * Draws an image that grows and fades as a single hover value runs between 0 and 1. Entering and
 * leaving only start a tween through animateTo; the ticker repaints until the tween is finished
 * and then stops, so a resting button costs no ticks.
 */
#include "core/widgets/hover_icon_button.h"

#include <QMouseEvent>
#include <QPainter>

namespace tamvi {

HoverIconButton::HoverIconButton(Clock& clock, AssetGenImage image, std::function<void()> onTap,
                                 double size, QWidget* parent)
    : QWidget(parent),
      clock_(clock),
      image_(image),
      onTap_(std::move(onTap)),
      size_(size),
      ticker_(clock, [this] {
        update();
        // The repaint is asked for before the check, so the last tick still draws the end value.
        if (hover_.finished(clock_.elapsedMs())) ticker_.stop();
      }) {
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  // A tween of no length from 0 to 0: at rest until the pointer first enters.
  hover_ = Tween{0, 0, clock_.elapsedMs(), 0};
}

void HoverIconButton::setImageHeight(double size) {
  size_ = size;
  updateGeometry();
  update();
}

QSize HoverIconButton::sizeHint() const {
  const QSizeF own = image_.size();
  const double aspect = own.height() > 0 ? own.width() / own.height() : 1.0;
  // Room for the hover growth.
  const double h = size_ * kHoverIconStyle.hoverScale;
  // An image height of 40 with an aspect of 1.5 asks for 69 x 46, so the grown image is not
  // clipped.
  return QSize(qCeil(h * aspect), qCeil(h));
}

void HoverIconButton::animateTo(double target) {
  const qint64 now = clock_.elapsedMs();
  // Starts from the value reached so far, so a pointer that leaves at 0.4 shrinks the image from
  // there without a jump, again over the full 150 ms.
  hover_ = Tween{hover_.value(now), target, now, kHoverIconStyle.animationMs};
  ticker_.start();
}

void HoverIconButton::enterEvent(QEnterEvent*) {
  hovered_ = true;
  animateTo(1);
}

void HoverIconButton::leaveEvent(QEvent*) {
  hovered_ = false;
  animateTo(0);
}

void HoverIconButton::mouseReleaseEvent(QMouseEvent* event) {
  // A press dragged off the button and released outside does nothing, and an empty action is
  // skipped.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
    onTap_();
  }
}

void HoverIconButton::paintEvent(QPaintEvent*) {
  const double t = hoverValue();
  // Halfway, at t = 0.5, the scale is 1.075 and the opacity 0.875.
  const double scale = 1 + (kHoverIconStyle.hoverScale - 1) * t;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setOpacity(1 - (1 - kHoverIconStyle.hoverOpacity) * t);
  const QSizeF own = image_.size();
  const double aspect = own.height() > 0 ? own.width() / own.height() : 1.0;
  const double h = size_ * scale;
  const double w = h * aspect;
  // Centred, so the image grows evenly into the room sizeHint() leaves around it.
  image_.paint(p, QRectF((width() - w) / 2, (height() - h) / 2, w, h));
}

}  // namespace tamvi
