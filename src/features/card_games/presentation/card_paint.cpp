#include "features/card_games/presentation/card_paint.h"

#include "core/assets/fonts.h"
#include "core/routing/navigator.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace tamvi::cards {

DesignMetrics canvasMetrics(const QWidget* widget) {
  const QWidget* host = nullptr;
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (qobject_cast<const Navigator*>(w) != nullptr) {
      host = w;
      break;
    }
    host = w;  // the top-level window when no navigator holds it
  }
  if (host == nullptr || host->width() <= 0 || host->height() <= 0) {
    return DesignMetrics(QSizeF(DesignMetrics::designWidth, DesignMetrics::designHeight));
  }
  return DesignMetrics(QSizeF(host->size()));
}

void PaintCache::paint(QWidget* widget, const std::function<void(QPainter&)>& draw) {
  const qreal dpr = widget->devicePixelRatioF();
  const QSize pixels = (QSizeF(widget->size()) * dpr).toSize();
  if (pixels.isEmpty()) return;
  if (picture_.isNull() || picture_.size() != pixels || picture_.devicePixelRatio() != dpr) {
    picture_ = QPixmap(pixels);
    picture_.setDevicePixelRatio(dpr);
    picture_.fill(Qt::transparent);
    QPainter cp(&picture_);
    draw(cp);
  }
  QPainter p(widget);
  p.drawPixmap(0, 0, picture_);
}

QFont poppins(double pixelSize, int weight, double letterSpacing) {
  QFont f = Fonts::poppinsFont(std::max(1.0, pixelSize), weight);
  if (letterSpacing != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
  return f;
}

QFont fitFont(QFont font, const QString& text, QSizeF box) {
  if (text.isEmpty() || box.width() <= 0 || box.height() <= 0) return font;
  const QFontMetricsF fm(font);
  const double w = fm.horizontalAdvance(text);
  const double h = fm.height();
  if (w <= 0 || h <= 0) return font;
  const double scale = std::min({1.0, box.width() / w, box.height() / h});
  if (scale < 1.0) font.setPixelSize(std::max(1, int(font.pixelSize() * scale)));
  return font;
}

void drawText(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
              const QColor& color, Qt::Alignment align, const std::optional<TextShadow>& shadow) {
  if (text.isEmpty() || box.isEmpty()) return;
  const QFontMetricsF fm(font);
  const double w = fm.horizontalAdvance(text);
  double x = box.left();
  if (align & Qt::AlignHCenter) x = box.center().x() - w / 2;
  if (align & Qt::AlignRight) x = box.right() - w;
  double y = box.top() + fm.ascent();
  if (align & Qt::AlignVCenter) y = box.center().y() - fm.height() / 2 + fm.ascent();
  if (align & Qt::AlignBottom) y = box.bottom() - fm.descent();
  const QPointF origin(x, y);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  if (shadow && shadow->color.alpha() > 0) {
    // A soft shadow: the offset copy, widened by a faint outline as wide as the blur.
    QPainterPath path;
    path.addText(origin + shadow->offset, font, text);
    if (shadow->blur > 0) {
      QColor soft = shadow->color;
      soft.setAlphaF(soft.alphaF() * 0.35);
      p.strokePath(path, QPen(soft, shadow->blur, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    QColor core = shadow->color;
    core.setAlphaF(core.alphaF() * 0.7);
    p.fillPath(path, core);
  }
  p.setFont(font);
  p.setPen(color);
  p.drawText(origin, text);
  p.restore();
}

QRectF containRect(QSizeF size, const QRectF& box, Qt::Alignment align) {
  if (size.isEmpty() || box.isEmpty()) return {};
  const double scale = std::min(box.width() / size.width(), box.height() / size.height());
  const QSizeF s = size * scale;
  double x = box.center().x() - s.width() / 2;
  double y = box.center().y() - s.height() / 2;
  if (align & Qt::AlignLeft) x = box.left();
  if (align & Qt::AlignRight) x = box.right() - s.width();
  if (align & Qt::AlignTop) y = box.top();
  if (align & Qt::AlignBottom) y = box.bottom() - s.height();
  return QRectF(QPointF(x, y), s);
}

QRectF heightRect(QSizeF size, double height, QPointF centre) {
  if (size.isEmpty() || height <= 0) return {};
  const double w = height * size.width() / size.height();
  return QRectF(centre.x() - w / 2, centre.y() - height / 2, w, height);
}

}  // namespace tamvi::cards
