/*
 * Paints game art with QPainter in layers: paths and gradients at the bottom, then gloss, frames,
 * glows and fitted text, and from those the plates, chips, cards, digits and buttons. The
 * functions keep no state of their own: a caller passes a painter and a box, or gets back a new
 * image with a transparent ground. Sizes are largely fractions of the box, so a piece keeps its
 * proportions when scaled. Within a piece the order of the calls is the order of the layers, and
 * later ones cover earlier ones.
 */
#include "art_kit.h"

#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen::art {

QImage canvas(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels, so it must be cleared before anything is blended onto
  // it.
  image.fill(Qt::transparent);
  return image;
}

QImage painted(int w, int h, const std::function<void(QPainter&)>& draw) {
  QImage image = canvas(w, h);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  draw(p);
  return image;
}

QFont font(const QString& familyName, qreal pixelSize, int weight) {
  QFont f(familyName);
  // Qt wants a whole pixel size above zero: 3.6 becomes 4, and 0.3 would round to 0 and is raised
  // to 1.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
  f.setWeight(static_cast<QFont::Weight>(weight));
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

QPainterPath rounded(const QRectF& r, qreal radius) {
  QPainterPath path;
  // The radius is held to half the shorter side, so a 100 by 40 box asked for 30 gets 20 and
  // becomes a pill. Negative radii, which callers get by subtracting a frame width, become square
  // corners. The rectangle itself must not have a negative size, or the clamp bounds would cross.
  radius = std::clamp(radius, 0.0, std::min(r.width(), r.height()) / 2);
  path.addRoundedRect(r, radius, radius);
  return path;
}

QLinearGradient metal(QPointF from, QPointF to, const QColor& light, const QColor& mid,
                      const QColor& dark) {
  // The light tone comes back at 0.8 after the dark one at 0.45, so the surface seems to catch the
  // light twice, as polished metal does.
  QLinearGradient g(from, to);
  g.setColorAt(0.0, light);
  g.setColorAt(0.22, mid);
  g.setColorAt(0.45, dark);
  g.setColorAt(0.62, mid);
  g.setColorAt(0.8, light);
  g.setColorAt(1.0, dark);
  return g;
}

QLinearGradient gold(QPointF from, QPointF to) {
  return metal(from, to, colour::goldLight, colour::gold, colour::goldDeep);
}

QLinearGradient vertical(const QRectF& r, const QColor& top, const QColor& bottom) {
  return vertical(r, {{0, top}, {1, bottom}});
}

QLinearGradient vertical(const QRectF& r, std::initializer_list<QGradientStop> stops) {
  // The line runs straight down the left edge, so the colour depends on the height alone.
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  for (const QGradientStop& stop : stops) g.setColorAt(stop.first, stop.second);
  return g;
}

QRadialGradient radial(QPointF centre, qreal radius, const QColor& inside, const QColor& rim) {
  QRadialGradient g(centre, radius);
  g.setColorAt(0, inside);
  g.setColorAt(1, rim);
  return g;
}

void goldFrame(QPainter& p, const QRectF& r, qreal radius, qreal width) {
  if (width <= 0) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QPainterPath outer = rounded(r, radius);
  // Shrinking the radius by the band width keeps the band equally thick round the corners: a 100
  // by 40 frame with radius 20 and width 4 has a 92 by 32 hole with radius 16.
  const QPainterPath inner = rounded(r.adjusted(width, width, -width, -width), radius - width);
  p.fillPath(outer.subtracted(inner), gold(r.topLeft(), r.bottomRight()));
  // A dark hairline outside and a bright one inside give the band its bevel.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0x3a, 0x22, 0x00, 220), std::max(1.0, width * 0.12)));
  // The half-pixel inset keeps a one-pixel line within the rectangle instead of straddling its
  // edge.
  p.drawPath(rounded(r.adjusted(0.5, 0.5, -0.5, -0.5), radius));
  p.setPen(QPen(QColor(255, 250, 220, 160), std::max(1.0, width * 0.1)));
  p.drawPath(rounded(r.adjusted(width, width, -width, -width), radius - width));
  p.restore();
}

void gloss(QPainter& p, const QRectF& r, qreal radius, qreal strength) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // This replaces a clip set by the caller until the restore below.
  p.setClipPath(rounded(r, radius));
  // The fade ends at 55% of the height and the shape filled with it at 54%, so the shape's lower
  // edge is all but invisible. Strength is the opacity at the top and must lie between 0 and 1.
  QLinearGradient g(r.topLeft(), QPointF(r.left(), r.top() + r.height() * 0.55));
  g.setColorAt(0, QColor(255, 255, 255, static_cast<int>(255 * strength)));
  g.setColorAt(1, QColor(255, 255, 255, 0));
  QPainterPath upper;
  upper.addRoundedRect(QRectF(r.left() + r.width() * 0.03, r.top() + r.height() * 0.04,
                              r.width() * 0.94, r.height() * 0.5),
                       radius, radius);
  p.fillPath(upper, g);
  p.restore();
}

void plate(QPainter& p, const QRectF& r, qreal radius, const QColor& top, const QColor& bottom,
           qreal frame) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(rounded(r, radius), vertical(r, top, bottom));
  // A darker rim inside the frame reads as depth.
  QRadialGradient depth(r.center(), std::max(r.width(), r.height()) * 0.7);
  // The middle stays untouched up to 0.55 of the gradient radius, so only the outer parts darken.
  depth.setColorAt(0.55, QColor(0, 0, 0, 0));
  depth.setColorAt(1.0, QColor(0, 0, 0, 110));
  p.fillPath(rounded(r, radius), depth);
  // Gloss suits buttons and strips; on a large panel it would read as a grey slab.
  const qreal shine = 0.22 * std::clamp(90.0 / r.height(), 0.12, 1.0);
  gloss(p, r.adjusted(frame, frame, -frame, -frame), std::max(0.0, radius - frame), shine);
  // The frame goes on last, so that its gold covers the edges of the fill and the gloss.
  goldFrame(p, r, radius, frame);
  p.restore();
}

void glow(QPainter& p, QPointF centre, qreal radius, const QColor& colour) {
  p.save();
  QRadialGradient g(centre, radius);
  g.setColorAt(0, colour);
  QColor mid = colour;
  // The colour's own alpha is the peak at the centre. With 35% of it left at 0.45, where an even
  // ramp would still have 55%, the light gathers in the middle and trails off softly.
  mid.setAlphaF(colour.alphaF() * 0.35);
  g.setColorAt(0.45, mid);
  QColor clear = colour;
  clear.setAlpha(0);
  g.setColorAt(1, clear);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(centre, radius, radius);
  p.restore();
}

// Sets bulbs evenly round a circle, each a halo with a solid dot on it. The first is at three
// o'clock and the rest follow clockwise, since y grows downwards. An even count is needed for the
// two colours to alternate across the point where the ring closes. The painter is left with the
// last bulb's brush and no pen.
void marquee(QPainter& p, QPointF c, qreal radius, const Marquee& lights,
             const std::function<bool(QPointF)>& skip) {
  for (int i = 0; i < lights.count; ++i) {
    const qreal a = 2 * std::numbers::pi * i / lights.count;
    const QPointF at = c + QPointF(std::cos(a), std::sin(a)) * radius;
    // A skipped place still uses up its index, so the other bulbs keep their positions and
    // colours.
    if (skip && skip(at)) continue;
    const QColor bulb = i % 2 == 0 ? QColor(255, 248, 210) : lights.other;
    glow(p, at, lights.glow, QColor(bulb.red(), bulb.green(), bulb.blue(), lights.glowAlpha));
    p.setPen(Qt::NoPen);
    p.setBrush(bulb);
    p.drawEllipse(at, lights.bulb, lights.bulb);
  }
}

QPainterPath polygon(std::initializer_list<QPointF> points) {
  QPainterPath path;
  // The list must hold at least one point, as the first is read without a check.
  path.moveTo(*points.begin());
  for (auto at = points.begin() + 1; at != points.end(); ++at) path.lineTo(*at);
  path.closeSubpath();
  return path;
}

QPainterPath wedge(QPointF c, const QRectF& disc, qreal start, qreal sweep) {
  QPainterPath path;
  path.moveTo(c);
  // Angles are in degrees, counter-clockwise from three o'clock, and disc must be centred on c for
  // the sides to be true radii.
  path.arcTo(disc, start, sweep);
  path.closeSubpath();
  return path;
}

// Fills the sectors of a wheel in two alternating colours and then draws gold lines between them.
// With an odd count on a full circle, two sectors of the even colour meet. The gold pen stays set
// on the painter afterwards.
void wheelBand(QPainter& p, QPointF c, qreal r, const QColor& even, const QColor& odd,
               const WheelBand& band) {
  const QRectF disc(c.x() - r, c.y() - r, 2 * r, 2 * r);
  // The step may be negative to lay the sectors clockwise, while the width has to be positive.
  // With firstMid 90 and step -45 the second sector is centred on 45 and runs from 22.5 to 67.5.
  const qreal span = std::abs(band.step);
  for (int k = 0; k < band.count; ++k) {
    const qreal mid = band.firstMid + k * band.step;
    const QColor base = k % 2 == 0 ? even : odd;
    QRadialGradient g(c, r);
    for (const auto& [at, darker] : band.shade) {
      // The second number is a QColor::darker factor: 100 keeps the colour, 200 halves its
      // brightness.
      g.setColorAt(at, darker == 100 ? base : base.darker(darker));
    }
    p.fillPath(wedge(c, disc, mid - span / 2, span), g);
  }
  p.setPen(QPen(gold(disc.topLeft(), disc.bottomRight()), r * 0.012));
  // The lines come after all the fills, or the next sector would cover half of each. One line is
  // drawn per sector, at its counter-clockwise edge, which marks every border once when the
  // sectors fill the circle.
  for (int k = 0; k < band.count; ++k) {
    const qreal edge = (band.firstMid + k * band.step + span / 2) * std::numbers::pi / 180;
    // The sine is negated because these angles run counter-clockwise while y grows downwards,
    // which matches the arcs of wedge().
    const QPointF dir(std::cos(edge), -std::sin(edge));
    p.drawLine(c + dir * band.dividersFrom, c + dir * r);
  }
}

void sparkle(QPainter& p, QPointF c, qreal r, const QColor& colour) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  glow(p, c, r * 1.1, QColor(colour.red(), colour.green(), colour.blue(), 110));
  QPainterPath star;
  // The control points lie close to the centre, so the four sides bend inwards and leave thin
  // points.
  const qreal waist = r * 0.16;
  star.moveTo(c.x(), c.y() - r);
  star.quadTo(c.x() + waist, c.y() - waist, c.x() + r, c.y());
  star.quadTo(c.x() + waist, c.y() + waist, c.x(), c.y() + r);
  star.quadTo(c.x() - waist, c.y() + waist, c.x() - r, c.y());
  star.quadTo(c.x() - waist, c.y() - waist, c.x(), c.y() - r);
  QRadialGradient g(c, r);
  g.setColorAt(0, Qt::white);
  g.setColorAt(0.5, colour.lighter(130));
  g.setColorAt(1, colour);
  p.fillPath(star, g);
  p.restore();
}

namespace {

QPainterPath textPath(const QString& s, QFont f, qreal letterSpacing) {
  if (letterSpacing != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
  QPainterPath path;
  // The baseline starts at the origin, so the letters lie mostly at negative y; placed() corrects
  // for this by the bounds of the ink.
  path.addText(0, 0, f, s);
  return path;
}

// The text's path moved (and shrunk when needed) into the box.
QPainterPath placed(const QRectF& box, const QString& s, const QFont& f, qreal letterSpacing,
                    Qt::Alignment align) {
  QPainterPath path = textPath(s, f, letterSpacing);
  const QRectF ink = path.boundingRect();
  // Blank text has no ink, and its zero size would be a divisor below.
  if (ink.isEmpty()) return path;
  // Text is shrunk to fit but never enlarged. Ink of 200 by 20 in a box of 100 by 40 gets scale
  // 0.5, becomes 100 by 10 and, when centred, sits 15 below the top of the box.
  const qreal scale = std::min({1.0, box.width() / ink.width(), box.height() / ink.height()});
  const QSizeF size = ink.size() * scale;
  qreal x = box.left() + (box.width() - size.width()) / 2;
  if (align & Qt::AlignLeft) x = box.left();
  if (align & Qt::AlignRight) x = box.right() - size.width();
  qreal y = box.top() + (box.height() - size.height()) / 2;
  if (align & Qt::AlignTop) y = box.top();
  if (align & Qt::AlignBottom) y = box.bottom() - size.height();
  QTransform t;
  // Qt applies the last call first: the ink is moved to the origin, then scaled, then put in its
  // place. In another order the offset of the ink would be scaled wrongly.
  t.translate(x, y);
  t.scale(scale, scale);
  t.translate(-ink.left(), -ink.top());
  return t.map(path);
}

}  // namespace

// Draws fitted text in three layers: shadow, outline, fill. The fit counts the bare letters only,
// so the outline may reach past the box by strokeWidth, and it is not thinned when the letters are
// shrunk.
void text(QPainter& p, const QRectF& box, const QString& s, const QFont& f, const TextStyle& style,
          Qt::Alignment align) {
  const QPainterPath path = placed(box, s, f, style.letterSpacing, align);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  if (style.shadow.alpha() > 0) {
    QPainterPath shadow = path.translated(style.shadowOffset);
    if (style.strokeWidth > 0) {
      // The shadow gets the same pen as the outline, so that it has the silhouette of the outlined
      // letters and not of the thinner bare ones.
      p.setPen(
          QPen(style.shadow, style.strokeWidth * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(style.shadow);
      p.drawPath(shadow);
    } else {
      p.fillPath(shadow, style.shadow);
    }
  }
  if (style.strokeWidth > 0 && style.stroke.alpha() > 0) {
    // A pen is centred on the path and the fill covers its inner half, so twice the width leaves
    // strokeWidth showing outside.
    p.setPen(QPen(style.stroke, style.strokeWidth * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  }
  p.fillPath(path, style.fill);
  p.restore();
}

void goldText(QPainter& p, const QRectF& box, const QString& s, const QFont& f,
              Qt::Alignment align) {
  // The text is laid out once just to measure it, so that the gold bands span the letters and not
  // the taller box. The outline and the shadow follow the ink as well: a height of 40 gives an
  // outline of 2 and an offset of 2.4.
  const QRectF ink = placed(box, s, f, 0, align).boundingRect();
  TextStyle style;
  style.fill = vertical(ink, {{0.0, colour::goldLight},
                              {0.38, colour::gold},
                              {0.52, colour::goldDeep},
                              {0.7, colour::gold},
                              {1.0, colour::goldLight}});
  style.stroke = QColor(0x2a, 0x12, 0x00);
  style.strokeWidth = std::max(1.0, ink.height() * 0.05);
  style.shadow = QColor(0, 0, 0, 170);
  style.shadowOffset = QPointF(0, std::max(1.0, ink.height() * 0.06));
  text(p, box, s, f, style, align);
}

// Returns the outline of a suit in the largest square centred in the box, so the shape is never
// stretched.
QPainterPath suit(int index, const QRectF& box) {
  const qreal side = std::min(box.width(), box.height());
  const QRectF sq(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
  // Maps the unit square onto that square, with y downwards. Some curve control points lie just
  // outside 0 to 1, though the curves they pull stay inside.
  auto P = [&](qreal x, qreal y) { return QPointF(sq.left() + x * side, sq.top() + y * side); };
  QPainterPath path;
  // The double remainder wraps negative indexes too: -1 % 4 is -1 in C++, and becomes 3, clubs.
  switch (((index % 4) + 4) % 4) {
    case 0:  // hearts
      path.moveTo(P(0.5, 0.93));
      path.cubicTo(P(0.12, 0.66), P(-0.04, 0.38), P(0.18, 0.16));
      path.cubicTo(P(0.33, 0.02), P(0.5, 0.1), P(0.5, 0.27));
      path.cubicTo(P(0.5, 0.1), P(0.67, 0.02), P(0.82, 0.16));
      path.cubicTo(P(1.04, 0.38), P(0.88, 0.66), P(0.5, 0.93));
      break;
    case 1:  // spades
      path.moveTo(P(0.5, 0.03));
      path.cubicTo(P(0.86, 0.32), P(1.04, 0.52), P(0.84, 0.7));
      path.cubicTo(P(0.7, 0.81), P(0.56, 0.74), P(0.53, 0.66));
      path.quadTo(P(0.56, 0.88), P(0.72, 0.97));
      path.lineTo(P(0.28, 0.97));
      path.quadTo(P(0.44, 0.88), P(0.47, 0.66));
      path.cubicTo(P(0.44, 0.74), P(0.3, 0.81), P(0.16, 0.7));
      path.cubicTo(P(-0.04, 0.52), P(0.14, 0.32), P(0.5, 0.03));
      break;
    case 2:  // diamonds
      path.moveTo(P(0.5, 0.02));
      path.quadTo(P(0.66, 0.3), P(0.86, 0.5));
      path.quadTo(P(0.66, 0.7), P(0.5, 0.98));
      path.quadTo(P(0.34, 0.7), P(0.14, 0.5));
      path.quadTo(P(0.34, 0.3), P(0.5, 0.02));
      break;
    default: {  // clubs
      // Each lobe is united on its own: overlapping subpaths of one path would leave seams.
      const qreal r = 0.205;
      auto circle = [&](QPointF at, qreal radius) {
        QPainterPath c;
        c.addEllipse(at, radius * side, radius * side);
        return c;
      };
      // The left and right lobes do not touch, so a small circle in the middle closes the gap
      // between the three.
      QPainterPath leaves = circle(P(0.5, 0.26), r)
                                .united(circle(P(0.27, 0.56), r))
                                .united(circle(P(0.73, 0.56), r))
                                .united(circle(P(0.5, 0.5), 0.13));
      QPainterPath stem;
      stem.moveTo(P(0.47, 0.55));
      stem.quadTo(P(0.45, 0.86), P(0.28, 0.97));
      stem.lineTo(P(0.72, 0.97));
      stem.quadTo(P(0.55, 0.86), P(0.53, 0.55));
      stem.closeSubpath();
      path = leaves.united(stem).simplified();
      break;
    }
  }
  path.setFillRule(Qt::WindingFill);
  return path;
}

QColor suitColour(int index) {
  // Even indexes are red and odd ones dark, which agrees with the order in suit(): hearts 0,
  // spades 1, diamonds 2, clubs 3. Reordering the suits there would break this and the other
  // parity tests.
  return (index % 2 == 0) ? QColor(0xd4, 0x10, 0x1c) : QColor(0x16, 0x14, 0x18);
}

void drawSuit(QPainter& p, int index, const QRectF& box, bool rim) {
  const QPainterPath path = suit(index, box);
  const QRectF b = path.boundingRect();
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const qreal side = std::min(box.width(), box.height());
  // The rim is drawn before the fill, which then hides the inner half of the line.
  if (rim) {
    const QColor edge = index % 2 == 0 ? QColor(0x4a, 0x00, 0x05) : colour::goldLight;
    p.setPen(QPen(edge, side * 0.045, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  }
  const QColor base = suitColour(index);
  QLinearGradient g(b.topLeft(), b.bottomRight());
  g.setColorAt(0, index % 2 == 0 ? QColor(0xff, 0x5a, 0x5a) : QColor(0x5a, 0x58, 0x66));
  g.setColorAt(0.5, base);
  g.setColorAt(1, base.darker(160));
  p.fillPath(path, g);
  // A small highlight on the upper left lobe.
  p.setClipPath(path);
  glow(p, QPointF(b.left() + b.width() * 0.32, b.top() + b.height() * 0.28), side * 0.22,
       QColor(255, 255, 255, 90));
  p.restore();
}

// Only the listed values have a colour of their own; 25, for one, gets the default red.
QColor chipColour(int value) {
  switch (value) {
    case 1:
      return QColor(0x8d, 0x8d, 0x96);
    case 2:
      return QColor(0x15, 0x65, 0xc0);
    case 5:
      return QColor(0xc6, 0x28, 0x28);
    case 10:
      return QColor(0x2e, 0x7d, 0x32);
    case 20:
      return QColor(0x00, 0x83, 0x8f);
    case 50:
      return QColor(0xef, 0x6c, 0x00);
    case 100:
      return QColor(0x26, 0x26, 0x2b);
    case 500:
      return QColor(0x6a, 0x1b, 0x9a);
    case 1000:
      return QColor(0xb8, 0x86, 0x0b);
    default:
      return colour::red;
  }
}

QImage pillBar(int w, int h, const QColor& top, const QColor& bottom, qreal glossAlpha) {
  return painted(w, h, [&](QPainter& p) {
    // The bar takes the middle 76% of the height, which leaves room for its shadow: at height 50
    // it runs from 6 to 44 with a frame of 3.
    const QRectF r(3, h * 0.12, w - 6, h * 0.76);
    glow(p, r.center() + QPointF(0, h * 0.05), w * 0.5, QColor(0, 0, 0, 90));
    p.fillPath(rounded(r, r.height() / 2), vertical(r, top, bottom));
    gloss(p, r, r.height() / 2, glossAlpha);
    goldFrame(p, r, r.height() / 2, h * 0.06);
  });
}

// Paints a chip from the outside in: shadow, body, edge blocks, optional dashed ring, inner face,
// value, and the gloss over everything. All measures derive from the diameter d, which is 94% of
// the shorter side of the box.
void chip(QPainter& p, const QRectF& box, const QColor& base, const QString& value,
          const ChipLook& look) {
  const qreal d = std::min(box.width(), box.height()) * 0.94;
  const QPointF c = box.center();
  const QRectF disc(c.x() - d / 2, c.y() - d / 2, d, d);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  if (look.glow) glow(p, c + QPointF(0, d * 0.04), d * 0.54, QColor(0, 0, 0, 120));

  // The centre of the gradient is moved up and to the left, so the chip looks lit from there.
  QRadialGradient body(c - QPointF(d * 0.15, d * 0.2), d * 0.7);
  body.setColorAt(0, base.lighter(150));
  body.setColorAt(0.6, base);
  body.setColorAt(1, base.darker(170));
  p.setPen(QPen(base.darker(220), d * 0.012));
  p.setBrush(body);
  p.drawEllipse(disc);

  // Edge inlays: six light blocks round the rim.
  const qreal ring = d * look.inlay;
  // Two ellipses in one path leave a ring under the default odd-even rule. Intersecting a wedge
  // with that ring cuts it down to a block on the edge.
  QPainterPath rim;
  rim.addEllipse(disc);
  rim.addEllipse(disc.adjusted(ring, ring, -ring, -ring));
  for (int i = 0; i < 6; ++i) {
    // Each block covers 26 degrees and the next starts 60 after it, so the gaps are 34 wide. The
    // offset of 10 only turns the whole pattern.
    p.fillPath(wedge(c, disc, i * 60.0 + 10, 26).intersected(rim), QColor(0xfa, 0xf4, 0xe4));
  }
  // A dashed gold ring and the inner face.
  const qreal inset = d * look.faceInset;
  const QRectF face = disc.adjusted(inset, inset, -inset, -inset);
  if (look.goldDash) {
    p.setBrush(Qt::NoBrush);
    QPen dash(colour::gold, d * 0.018, Qt::CustomDashLine);
    // Dash lengths count in pen widths: with d at 100 the pen is 1.8, so the dashes are 3.6 long
    // and the gaps 2.52.
    dash.setDashPattern({2.0, 1.4});
    p.setPen(dash);
    p.drawEllipse(disc.adjusted(d * 0.175, d * 0.175, -d * 0.175, -d * 0.175));
  }
  const QRadialGradient inner = radial(face.center() - look.faceLight * d, face.width() * 0.7,
                                       look.faceTones ? look.faceTones->first : base.lighter(135),
                                       look.faceTones ? look.faceTones->second : base.darker(125));
  p.setPen(QPen(gold(face.topLeft(), face.bottomRight()), d * look.facePen));
  p.setBrush(inner);
  p.drawEllipse(face);
  if (look.faceDash > 0) {
    QPen dash(base, d * look.faceDash, Qt::CustomDashLine);
    dash.setDashPattern({2.0, 1.6});
    p.setPen(dash);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(face.adjusted(d * 0.04, d * 0.04, -d * 0.04, -d * 0.04));
  }
  // A chip without a value still needs its gloss and the restore before leaving.
  if (value.isEmpty()) {
    gloss(p, disc, d / 2, look.gloss);
    p.restore();
    return;
  }

  // Light chips get dark digits with a pale outline, the others white digits with a dark one.
  const bool light = base.lightnessF() > 0.62;
  TextStyle style;
  style.fill = light ? QBrush(colour::ink) : QBrush(Qt::white);
  style.stroke = light ? QColor(255, 255, 255, 200) : QColor(0, 0, 0, 200);
  style.strokeWidth = d * 0.018;
  style.shadow = QColor(0, 0, 0, 120);
  style.shadowOffset = QPointF(0, d * 0.012);
  // Longer values start smaller: with d at 100 two digits get 32 pixels, three get 25 and four or
  // more get 20. text() shrinks them further if they are still too wide for the face.
  const qreal fontPx = value.size() >= 4 ? d * 0.2 : value.size() == 3 ? d * 0.25 : d * 0.32;
  text(p, face.adjusted(face.width() * 0.08, 0, -face.width() * 0.08, 0), value,
       font(family::poppinsBlack, fontPx, 900), style);
  gloss(p, disc, d / 2, look.gloss);
  p.restore();
}

namespace {

// Builds a crown of three points with a ball on each. The balls reach past the rectangle, by 13%
// of its height at the sides and 7% at the top.
QPainterPath crown(const QRectF& r) {
  QPainterPath path;
  const qreal w = r.width(), h = r.height();
  path.moveTo(r.left(), r.bottom());
  path.lineTo(r.left(), r.top() + h * 0.35);
  path.lineTo(r.left() + w * 0.25, r.top() + h * 0.6);
  path.lineTo(r.left() + w * 0.5, r.top() + h * 0.1);
  path.lineTo(r.left() + w * 0.75, r.top() + h * 0.6);
  path.lineTo(r.right(), r.top() + h * 0.35);
  path.lineTo(r.right(), r.bottom());
  path.closeSubpath();
  const qreal ball = h * 0.13;
  path.addEllipse(QPointF(r.left(), r.top() + h * 0.3), ball, ball);
  path.addEllipse(QPointF(r.left() + w * 0.5, r.top() + h * 0.06), ball, ball);
  path.addEllipse(QPointF(r.right(), r.top() + h * 0.3), ball, ball);
  // The body and the balls all run clockwise, so under the winding rule their overlaps stay
  // filled; odd-even would cut holes there.
  path.setFillRule(Qt::WindingFill);
  return path;
}

}  // namespace

// Paints a court card: the sheet with its shadow, the index in two opposite corners, and a framed
// panel with headgear, rank and suit. Measures come from the shorter side of the box, or from the
// panel for what stands in it.
void card(QPainter& p, const QRectF& box, QChar rank, int suitIndex) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const qreal unit = std::min(box.width(), box.height());
  const QRectF c = box.adjusted(unit * 0.03, unit * 0.03, -unit * 0.03, -unit * 0.03);
  const qreal radius = unit * 0.08;
  glow(p, c.center() + QPointF(0, unit * 0.02), std::max(c.width(), c.height()) * 0.62,
       QColor(0, 0, 0, 90));
  p.fillPath(rounded(c, radius), vertical(c, QColor(0xff, 0xfd, 0xf6), QColor(0xf1, 0xe6, 0xc8)));
  p.setPen(QPen(colour::goldDeep, unit * 0.018));
  p.setBrush(Qt::NoBrush);
  p.drawPath(rounded(c, radius));

  const QColor ink = suitColour(suitIndex);
  const qreal corner = unit * 0.17;
  const QFont idx = font(family::baskerville, corner, 700);
  TextStyle plain;
  plain.fill = ink;
  plain.shadow = Qt::transparent;
  const QRectF tl(c.left() + unit * 0.05, c.top() + unit * 0.04, corner * 0.9, corner);
  text(p, tl, QString(rank), idx, plain);
  drawSuit(p, suitIndex, QRectF(tl.left(), tl.bottom() + unit * 0.01, corner * 0.9, corner * 0.8),
           false);
  p.save();
  // Half a turn about the card's centre lets the same boxes serve the opposite corner. On a 100 by
  // 140 card the index corner at (8, 7) lands at (92, 133).
  p.translate(c.center());
  p.rotate(180);
  p.translate(-c.center());
  text(p, tl, QString(rank), idx, plain);
  drawSuit(p, suitIndex, QRectF(tl.left(), tl.bottom() + unit * 0.01, corner * 0.9, corner * 0.8),
           false);
  p.restore();

  // The court panel: a gold-edged window with a crown, the rank and the suit.
  const QRectF panel =
      c.adjusted(c.width() * 0.22, c.height() * 0.1, -c.width() * 0.22, -c.height() * 0.1);
  const QColor tint = suitIndex % 2 == 0 ? QColor(0xff, 0xe3, 0xde) : QColor(0xe6, 0xe6, 0xf2);
  p.fillPath(rounded(panel, unit * 0.04), vertical(panel, tint, QColor(0xfb, 0xee, 0xc8)));
  p.setPen(QPen(gold(panel.topLeft(), panel.bottomRight()), unit * 0.022));
  // The brush is still empty from the sheet's border above, so only the edge is stroked and the
  // tint stays visible; the crown's outline relies on this as well.
  p.drawPath(rounded(panel, unit * 0.04));
  // The panel is shared out by height: headgear from 0.07 to 0.24, rank from 0.26 to 0.68, suit
  // from 0.71 to 0.93. Enlarging one part means moving the others.
  const qreal ph = panel.height();
  const QRectF crownBox(panel.center().x() - panel.width() * 0.26, panel.top() + ph * 0.07,
                        panel.width() * 0.52, ph * 0.17);
  if (rank == 'J') {
    // The jack wears a feathered cap: a simple plume over a band.
    QPainterPath plume;
    plume.moveTo(crownBox.left(), crownBox.bottom());
    plume.quadTo(crownBox.left() + crownBox.width() * 0.1, crownBox.top(), crownBox.right(),
                 crownBox.top());
    plume.quadTo(crownBox.right() - crownBox.width() * 0.1, crownBox.center().y(), crownBox.right(),
                 crownBox.bottom());
    plume.closeSubpath();
    p.fillPath(plume, gold(crownBox.topLeft(), crownBox.bottomRight()));
  } else {
    QRectF cb = crownBox;
    // The queen's crown is narrower and lower; a rank other than J and Q gets the full one.
    if (rank == 'Q') cb.adjust(cb.width() * 0.1, cb.height() * 0.15, -cb.width() * 0.1, 0);
    p.fillPath(crown(cb), gold(cb.topLeft(), cb.bottomRight()));
    p.setPen(QPen(colour::bronze, unit * 0.008));
    p.drawPath(crown(cb));
  }
  TextStyle big;
  big.fill = vertical(panel, ink.lighter(140), ink.darker(130));
  big.stroke = colour::goldDeep;
  big.strokeWidth = unit * 0.012;
  big.shadow = QColor(0, 0, 0, 60);
  text(p, QRectF(panel.left(), panel.top() + ph * 0.26, panel.width(), ph * 0.42), QString(rank),
       font(family::baskerville, ph * 0.5, 700), big);
  drawSuit(p, suitIndex,
           QRectF(panel.center().x() - ph * 0.12, panel.top() + ph * 0.71, ph * 0.24, ph * 0.22));
  p.restore();
}

void backdrop(QPainter& p, const QRectF& r, const QColor& centre, const QColor& edge) {
  p.save();
  const QRadialGradient g =
      radial(r.center(), std::max(r.width(), r.height()) * 0.75, centre, edge);
  p.fillRect(r, g);
  // The radius is half the diagonal, so the darkening reaches its full strength exactly in the
  // corners. On 1600 by 900 it is about 918 and starts 551 from the centre: the middles of the top
  // and bottom edges, 450 away, stay clear.
  QRadialGradient vignette(r.center(), std::hypot(r.width(), r.height()) / 2);
  vignette.setColorAt(0.6, QColor(0, 0, 0, 0));
  vignette.setColorAt(1.0, QColor(0, 0, 0, 170));
  p.fillRect(r, vignette);
  p.restore();
}

void rays(QPainter& p, const QRectF& r, QPointF from, int count, const QColor& colour,
          qreal reach) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setClipRect(r);
  // Rays as long as the diagonal run well across the rectangle, and the clip cuts off what sticks
  // out.
  const qreal len = std::hypot(r.width(), r.height());
  // With no positive reach the rays fade out at 80% of the diagonal.
  QRadialGradient fade(from, reach > 0 ? reach : len * 0.8);
  fade.setColorAt(0, colour);
  QColor clear = colour;
  clear.setAlpha(0);
  fade.setColorAt(1, clear);
  for (int i = 0; i < count; ++i) {
    const qreal a0 = 2 * std::numbers::pi * i / count;
    // A ray fills half of its share of the circle: 12 rays are 15 degrees wide with gaps of 15.
    const qreal a1 = a0 + std::numbers::pi / count;
    const QPainterPath ray = polygon({from, from + QPointF(std::cos(a0), std::sin(a0)) * len,
                                      from + QPointF(std::cos(a1), std::sin(a1)) * len});
    p.fillPath(ray, fade);
  }
  p.restore();
}

// Scatters suits in turn across a canvas 1600 wide, a width fixed here, between the given top and
// bottom. Each suit takes four numbers from rng, so a change of count or of the draws alters what
// a caller gets from the same generator later.
void strewnSuits(QPainter& p, const StrewnSuits& look, Rng& rng) {
  for (int i = 0; i < look.count; ++i) {
    const qreal s = rng.range(look.minSize, look.maxSize);
    p.save();
    p.setOpacity(look.opacity);
    // Moving before turning, with the box centred on the origin, makes each suit tilt about its
    // own middle.
    p.translate(rng.range(0, 1600), rng.range(look.top, look.bottom));
    p.rotate(rng.range(-look.tilt, look.tilt));
    drawSuit(p, i % 4, QRectF(-s / 2, -s / 2, s, s), false);
    p.restore();
  }
}

void bokeh(QPainter& p, const QRectF& r, int count, const QColor& colour, Rng& rng) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < count; ++i) {
    // Only the centres are kept inside the rectangle; a spot near the edge spills over by up to
    // its radius, at most 5% of the longer side.
    const QPointF c(rng.range(r.left(), r.right()), rng.range(r.top(), r.bottom()));
    const qreal rad = rng.range(0.01, 0.05) * std::max(r.width(), r.height());
    QColor col = colour;
    col.setAlphaF(colour.alphaF() * rng.range(0.3, 1.0));
    glow(p, c, rad, col);
  }
  p.restore();
}

void lattice(QPainter& p, const QRectF& r, qreal step, const QColor& colour) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setClipRect(r);
  p.setPen(QPen(colour, 1));
  const qreal span = r.width() + r.height();
  // Each line moves sideways by the full height, which makes it a 45-degree diagonal, so the first
  // must start one height to the left to cover that corner. For 200 by 100 with step 50, x runs
  // from -100 to 250 and the clip drops the excess. The step must be positive or the loop would
  // not end.
  for (qreal x = -r.height(); x < span; x += step) {
    p.drawLine(QPointF(r.left() + x, r.top()), QPointF(r.left() + x + r.height(), r.bottom()));
    p.drawLine(QPointF(r.left() + x, r.bottom()), QPointF(r.left() + x + r.height(), r.top()));
  }
  p.restore();
}

QImage tile(int w, int h, const QString& label, const QColor& top, const QColor& bottom) {
  return painted(w, h, [&](QPainter& p) {
    const qreal unit = std::min(w, h);
    const QRectF r(1, 1, w - 2, h - 2);
    plate(p, r, unit * 0.16, top, bottom, std::max(2.0, unit * 0.06));
    p.save();
    // The clip holds the lattice inside the gold frame, which plate() has already painted.
    p.setClipPath(
        rounded(r.adjusted(unit * 0.06, unit * 0.06, -unit * 0.06, -unit * 0.06), unit * 0.1));
    lattice(p, r, unit * 0.35, QColor(255, 220, 140, 18));
    p.restore();
    if (!label.isEmpty()) {
      goldText(p, r.adjusted(w * 0.08, h * 0.18, -w * 0.08, -h * 0.18), label,
               font(family::poppins, h * 0.36, 700));
    }
  });
}

void sevenSegment(QPainter& p, const QRectF& box, int digit, const QColor& on, const QColor& off) {
  // One bit per segment, lowest first: top, upper right, lower right, bottom, lower left, upper
  // left, middle. Digit 1 is 0b0000110, the two right uprights. The order must match the segments
  // array below.
  static constexpr int masks[10] = {0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110,
                                    0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111};
  // A digit out of range shows the nearest one: 12 as 9, -1 as 0.
  const int mask = masks[std::clamp(digit, 0, 9)];
  const qreal w = box.width();
  const qreal t = w * 0.17;    // segment thickness
  const qreal gap = t * 0.12;  // space between segments
  // The centre lines are inset by 0.6 of the thickness, so the outer faces stay a tenth of it
  // inside the box before the lean.
  const qreal x0 = box.left() + t * 0.6, x1 = box.right() - t * 0.6;
  const qreal y0 = box.top() + t * 0.6, ym = box.center().y(), y1 = box.bottom() - t * 0.6;
  auto horizontal = [&](qreal y) {
    // Pointed ends let neighbouring segments meet at a slant, with the gap keeping them apart.
    const QPainterPath s =
        polygon({QPointF(x0 + gap, y), QPointF(x0 + gap + t / 2, y - t / 2),
                 QPointF(x1 - gap - t / 2, y - t / 2), QPointF(x1 - gap, y),
                 QPointF(x1 - gap - t / 2, y + t / 2), QPointF(x0 + gap + t / 2, y + t / 2)});
    return s;
  };
  auto upright = [&](qreal x, qreal ya, qreal yb) {
    const QPainterPath s =
        polygon({QPointF(x, ya + gap), QPointF(x + t / 2, ya + gap + t / 2),
                 QPointF(x + t / 2, yb - gap - t / 2), QPointF(x, yb - gap),
                 QPointF(x - t / 2, yb - gap - t / 2), QPointF(x - t / 2, ya + gap + t / 2)});
    return s;
  };
  const QPainterPath segments[7] = {horizontal(y0), upright(x1, y0, ym), upright(x1, ym, y1),
                                    horizontal(y1), upright(x0, ym, y1), upright(x0, y0, ym),
                                    horizontal(ym)};
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // A slight forward lean, as on the drums of a real display.
  QTransform lean;
  lean.translate(box.center().x(), box.center().y());
  // The shear is taken about the centre of the box, so the digit leans without drifting: at height
  // 100 the top moves 4 to the right and the bottom 4 to the left.
  lean.shear(-0.08, 0);
  lean.translate(-box.center().x(), -box.center().y());
  // True adds the lean to the caller's transform instead of replacing it.
  p.setTransform(lean, true);
  QPainterPath lit, dark;
  for (int i = 0; i < 7; ++i) (mask & (1 << i) ? lit : dark).addPath(segments[i]);
  p.fillPath(dark, off);
  // Four faint strokes from wide to narrow pile up near the segments, so the halo is brightest
  // there and thins out away from them.
  for (int pass = 4; pass >= 1; --pass) {
    QColor halo = on;
    halo.setAlpha(22);
    p.setPen(QPen(halo, t * 0.35 * pass, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(lit);
  }
  QLinearGradient core(box.topLeft(), box.bottomRight());
  core.setColorAt(0, on.lighter(150));
  core.setColorAt(0.5, on);
  core.setColorAt(1, on.darker(115));
  p.setPen(QPen(on.lighter(170), t * 0.06));
  p.setBrush(core);
  p.drawPath(lit);
  p.restore();
}

QImage roundButton(int size, const QColor& top, const QColor& bottom, int glyph) {
  return painted(size, size, [&](QPainter& p) {
    const qreal s = size;
    glow(p, QPointF(s / 2, s / 2 + s * 0.03), s * 0.5, QColor(0, 0, 0, 130));
    p.setPen(Qt::NoPen);
    p.setBrush(gold(QPointF(0, 0), QPointF(s, s)));
    p.drawEllipse(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92));
    const QRectF face(s * 0.12, s * 0.12, s * 0.76, s * 0.76);
    const QRadialGradient g = radial(QPointF(s * 0.42, s * 0.36), s * 0.5, top, bottom);
    p.setBrush(g);
    p.drawEllipse(face);
    // The radius is half the side of the face, which makes the gloss follow the circle.
    gloss(p, face, s * 0.38, 0.35);
    QPen pen(Qt::white, s * 0.1, Qt::SolidLine, Qt::RoundCap);
    p.setPen(QPen(QColor(0, 0, 0, 110), s * 0.13, Qt::SolidLine, Qt::RoundCap));
    // The first pass draws the glyph as a shadow, darker, wider and slightly lower; the pen
    // changed at its end draws the white glyph on top. At size 100 the lines are 13 and 10 wide
    // and 2 apart.
    for (int pass = 0; pass < 2; ++pass) {
      const QPointF o = pass == 0 ? QPointF(0, s * 0.02) : QPointF();
      if (glyph == 0) {  // close
        p.drawLine(QPointF(s * 0.36, s * 0.36) + o, QPointF(s * 0.64, s * 0.64) + o);
        p.drawLine(QPointF(s * 0.64, s * 0.36) + o, QPointF(s * 0.36, s * 0.64) + o);
      } else {  // minimise
        p.drawLine(QPointF(s * 0.34, s * 0.56) + o, QPointF(s * 0.66, s * 0.56) + o);
      }
      p.setPen(pen);
    }
  });
}

QImage pill(int w, int h, const QColor& top, const QColor& bottom, qreal frame, qreal shine) {
  return painted(w, h, [&](QPainter& p) {
    const QRectF r(2, 2, w - 4, h - 4);
    p.fillPath(rounded(r, r.height() / 2), vertical(r, top, bottom));
    // The gloss stays inside the frame and takes half of the height left as its radius: a height
    // of 44 gives a 40-high pill, and a frame of 3 leaves 34 and a radius of 17.
    gloss(p, r.adjusted(frame, frame, -frame, -frame), (r.height() - 2 * frame) / 2, shine);
    goldFrame(p, r, r.height() / 2, frame);
  });
}

}  // namespace assetgen::art
