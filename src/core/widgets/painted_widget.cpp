/*
 * Hands each repaint to the stored function, which must not be empty when the widget paints.
 */
#include "core/widgets/painted_widget.h"

#include <QPainter>

namespace tamvi {

PaintedWidget::PaintedWidget(Paint paint, QWidget* parent)
    : QWidget(parent), paint_(std::move(paint)) {}

void PaintedWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paint_(p, rect());
}

}  // namespace tamvi
