#pragma once

#include <QRect>
#include <QRectF>
#include <QSizeF>

namespace tamvi {

// Screens are designed on a 1600 x 900 canvas; a page is the canvas scaled to the window width,
// so every length is a fraction of the canvas width W and height H.
struct DesignMetrics {
  static constexpr double designWidth = 1600;
  static constexpr double designHeight = 900;

  explicit DesignMetrics(QSizeF canvas)
      : W(canvas.width()), H(canvas.height()), scale(canvas.width() / designWidth) {}

  double w(double fraction) const { return fraction * W; }
  double h(double fraction) const { return fraction * H; }
  double px(double designPixels) const { return designPixels * scale; }
  QRectF rect(double fx, double fy, double fw, double fh) const {
    return QRectF(fx * W, fy * H, fw * W, fh * H);
  }

  double W;
  double H;
  double scale;
};

// Where the canvas lies in a window: its width fills the window's, centred vertically, so a
// window taller than 16:9 shows black bands above and below and a wider one cuts top and bottom.
inline QRect canvasRectIn(QSize window) {
  const int width = window.width();
  const int height = qRound(width * DesignMetrics::designHeight / DesignMetrics::designWidth);
  return QRect(0, (window.height() - height) / 2, width, height);
}

}  // namespace tamvi
