/*
 * Stacks one scaled canvas and any number of full-window overlays on a black ground, and lays them
 * all out again on each resize and whenever one is added.
 */
#include "core/widgets/design_canvas.h"

#include "core/widgets/design_metrics.h"

#include <QPainter>

namespace tamvi {

DesignCanvas::DesignCanvas(QWidget* parent) : QWidget(parent) {
  // Promises Qt that paintEvent covers every pixel; it must keep filling the whole rectangle, or
  // stale content shows in the bands.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void DesignCanvas::setCanvas(QWidget* canvas) {
  canvas_ = canvas;
  canvas_->setParent(this);
  layoutChildren();
  // Giving a widget a new parent hides it, so it is shown again here. addWindowOverlay does not do
  // this: an overlay's visibility is left to its owner.
  canvas_->show();
}

void DesignCanvas::addWindowOverlay(QWidget* overlay) {
  overlay->setParent(this);
  // Guarded pointers: our children die in ~QWidget, after this list, so no destroyed() bookkeeping.
  overlays_ << QPointer<QWidget>(overlay);
  layoutChildren();
  overlay->raise();
}

void DesignCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
}

void DesignCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutChildren();
}

void DesignCanvas::layoutChildren() {
  // A 1600 x 1000 window puts the canvas at y = 50; a 1600 x 800 one at y = -50.
  if (canvas_ != nullptr) canvas_->setGeometry(canvasRectIn(size()));
  // Deleted overlays have become null pointers and must go before the loop calls through them.
  overlays_.removeAll(QPointer<QWidget>());
  for (const QPointer<QWidget>& overlay : overlays_) overlay->setGeometry(rect());
}

}  // namespace tamvi
