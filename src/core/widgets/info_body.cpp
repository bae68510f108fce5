/*
 * Keeps the last non-empty canvas and has the subclass lay itself out again whenever that canvas
 * or the widget's size changes.
 */
#include "core/widgets/info_body.h"

namespace tamvi {

void InfoBody::setCanvas(QSizeF canvas) {
  if (canvas.width() <= 0 || canvas.height() <= 0) return;
  canvas_ = canvas;
  applyCanvas();
}

void InfoBody::resizeEvent(QResizeEvent*) { applyCanvas(); }

}  // namespace tamvi
