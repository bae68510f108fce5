#include "features/card_games/presentation/card_paint.h"

#include "core/assets/fonts.h"
#include "core/routing/navigator.h"
#include "core/widgets/pixmap_budget_cache.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <cmath>
#include <map>
#include <tuple>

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

void TextLayer::paint(QPainter& p, const QRect& bounds, qreal dpr, const QString& text,
                      const std::function<void(QPainter&)>& draw) {
  if (bounds != bounds_ || text != text_) {
    layer_.invalidate();
    bounds_ = bounds;
    text_ = text;
  }
  layer_.paint(p, bounds, dpr, [&](QPainter& layer, const QRectF&) {
    layer.translate(-bounds.topLeft());
    draw(layer);
  });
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

namespace {

struct TextKey {
  QString text;
  QString font;
  QRgb color, shadow;
  double dx, dy, blur;
  int fx, fy;  // the origin's fraction of a device pixel, in 1/64
  bool operator<(const TextKey& o) const {
    return std::tie(text, font, color, shadow, dx, dy, blur, fx, fy) <
           std::tie(o.text, o.font, o.color, o.shadow, o.dx, o.dy, o.blur, o.fx, o.fy);
  }
};
// Shadowed texts as pictures at the sub-pixel offset they are drawn at, each with its top left
// from the origin's whole device pixel: the shadow is a stroked outline of the text's path, far
// dearer than the copy, and most texts stay the same from one frame to the next.
using TextCache = PixmapBudgetCache<TextKey, QPoint>;

TextCache& textCache() {
  static TextCache cache(2 * 1024 * 1024);
  return cache;
}

void drawShadowedText(QPainter& p, QPointF origin, const QString& text, const QFont& font,
                      const QColor& color, const TextShadow& shadow) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // A soft shadow: the offset copy, widened by a faint outline as wide as the blur.
  QPainterPath path;
  path.addText(origin + shadow.offset, font, text);
  if (shadow.blur > 0) {
    QColor soft = shadow.color;
    soft.setAlphaF(soft.alphaF() * 0.35);
    p.strokePath(path, QPen(soft, shadow.blur, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  }
  QColor core = shadow.color;
  core.setAlphaF(core.alphaF() * 0.7);
  p.fillPath(path, core);
  p.setFont(font);
  p.setPen(color);
  p.drawText(origin, text);
}

// The shadowed text from its picture, drawn first when missing; false when the painter's
// state would not draw a copy as it draws the text (turned or scaled, high-DPI included,
// faded, blended).
bool drawCachedText(QPainter& p, QPointF origin, const QString& text, const QFont& font,
                    const QColor& color, const TextShadow& shadow) {
  const QTransform device = p.deviceTransform();
  if (device.type() > QTransform::TxTranslate || p.opacity() < 1.0 ||
      p.compositionMode() != QPainter::CompositionMode_SourceOver) {
    return false;
  }
  const QPointF at = device.map(origin);
  const QPoint whole(int(std::floor(at.x())), int(std::floor(at.y())));
  const int fx = int(std::lround((at.x() - whole.x()) * 64));
  const int fy = int(std::lround((at.y() - whole.y()) * 64));
  TextKey key{text,
              font.key(),
              color.rgba(),
              shadow.color.rgba(),
              shadow.offset.x(),
              shadow.offset.y(),
              shadow.blur,
              fx,
              fy};
  TextCache& cache = textCache();
  const TextCache::Entry* picture = cache.find(key);
  if (!picture) {
    // The picture's bounds in device pixels around the whole-pixel origin.
    const QFontMetricsF fm(font);
    const QRectF ink =
        fm.boundingRect(text)
            .united(fm.boundingRect(text).translated(shadow.offset))
            .adjusted(-shadow.blur - 2, -shadow.blur - 2, shadow.blur + 2, shadow.blur + 2);
    const QRect bounds = ink.toAlignedRect();
    if (bounds.isEmpty()) return true;
    QPixmap pixmap(bounds.size());
    pixmap.fill(Qt::transparent);
    QPainter into(&pixmap);
    into.translate(QPointF(fx / 64.0 - bounds.left(), fy / 64.0 - bounds.top()));
    drawShadowedText(into, QPointF(0, 0), text, font, color, shadow);
    into.end();
    picture = &cache.add(std::move(key), std::move(pixmap), bounds.topLeft());
  }
  // At a whole device pixel, the copy is blitted as it is.
  p.drawPixmap(QPointF(whole + picture->extra) - QPointF(device.dx(), device.dy()),
               picture->pixmap);
  return true;
}

}  // namespace

qint64 shadowedTextBytes() {
  return textCache().bytesIf([](const TextKey&) { return true; });
}

void dropShadowedTexts() {
  textCache().dropIf([](const TextKey&) { return true; });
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
  if (shadow && shadow->color.alpha() > 0) {
    if (!drawCachedText(p, origin, text, font, color, *shadow)) {
      drawShadowedText(p, origin, text, font, color, *shadow);
    }
  } else {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(color);
    p.drawText(origin, text);
  }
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
