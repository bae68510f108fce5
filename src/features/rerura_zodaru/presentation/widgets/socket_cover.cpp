/*
 * Covers its parent with a dark sheet, a centred panel, a spinner and a painted OK button that
 * runs the callback given at construction. The panel and button rectangles are computed afresh
 * from the widget's size, and painting and hit testing share them, so the button drawn is the one
 * that reacts.
 */
#include "features/rerura_zodaru/presentation/widgets/socket_cover.h"

#include "core/assets/fonts.h"
#include "core/widgets/dotted_circular_progress_indicator.h"
#include "generated/assets.gen.h"

#include <QMouseEvent>
#include <QPainter>

namespace tamvi::rerura {

SocketCover::SocketCover(Clock& clock, std::function<void()> onOk, QWidget* parent)
    : QWidget(parent), onOk_(std::move(onOk)) {
  setObjectName("socketCover");
  spinner_ = new DottedCircularProgressIndicator(clock, 20, Qt::red, 8, this);
}

QRectF SocketCover::okRect() const {
  const double W = width();
  const QRectF panel = panelRect();
  return QRectF(panel.center().x() - 0.06 * W, panel.bottom() - 0.055 * W, 0.12 * W, 0.032 * W);
}

// Both sides scale with the width alone: at 1000 by 600 the panel is 350 by 220 at (325, 190), and
// OK is 120 by 32 at (440, 355).
QRectF SocketCover::panelRect() const {
  const double W = width();
  return QRectF(QPointF((width() - 0.35 * W) / 2, (height() - 0.22 * W) / 2),
                QSizeF(0.35 * W, 0.22 * W));
}

void SocketCover::resizeEvent(QResizeEvent*) {
  const QRectF panel = panelRect();
  spinner_->adjustSize();
  spinner_->move(QPointF(panel.center().x() - spinner_->width() / 2.0, panel.top() + 0.03 * width())
                     .toPoint());
}

// Accepting the press keeps it from the parent and makes the matching release arrive here.
void SocketCover::mousePressEvent(QMouseEvent* e) { e->accept(); }

void SocketCover::mouseReleaseEvent(QMouseEvent* e) {
  e->accept();
  if (okRect().contains(e->position()) && onOk_) onOk_();
}

void SocketCover::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), QColor(0, 0, 0, 230));
  const double W = width();
  const QRectF panel = panelRect();
  assets::memberLoginBg.paint(p, panel, fitted(ImageFit::fill));
  // The text clears the spinner, which starts at the same 0.03 W; the 48 is in pixels and does not
  // scale.
  double y = panel.top() + 0.03 * W + 48;
  p.setPen(Qt::white);
  p.setFont(Fonts::poppinsFont(0.013 * W, 700));
  p.drawText(QRectF(panel.left(), y, panel.width(), 0.02 * W), Qt::AlignCenter,
             QStringLiteral("Server reconnection issue..."));
  y += 0.025 * W;
  p.setPen(QColor(255, 255, 255, 153));
  p.setFont(Fonts::poppinsFont(0.009 * W, 400));
  p.drawText(QRectF(panel.left(), y, panel.width(), 0.016 * W), Qt::AlignCenter,
             QStringLiteral("Please tap OK to sync your balance"));
  const QRectF ok = okRect();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 30, 40));
  p.drawRoundedRect(ok, 8, 8);
  p.setPen(Qt::white);
  p.setFont(Fonts::poppinsFont(0.012 * W, 700));
  p.drawText(ok, Qt::AlignCenter, QStringLiteral("OK"));
}

}  // namespace tamvi::rerura
