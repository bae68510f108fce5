#include "generator.h"

#include <QPainter>

namespace {

// Placeholder splash logo until the real art lands.
const assetgen::Register logo([](assetgen::Writer& w) {
  QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient g(128, 128, 128);
  g.setColorAt(0, QColor("#ffe08a"));
  g.setColorAt(1, QColor("#b8860b"));
  p.setBrush(g);
  p.setPen(QPen(QColor("#7a5600"), 8));
  p.drawEllipse(QRectF(8, 8, 240, 240));
  p.end();
  w.image("assets/logo/logo.png", image);
});

}  // namespace
