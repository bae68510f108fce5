// Rerura Zodaru: the three number wheels and their frame, the boards, the bottom panel, the
// dialogs, the chips, the timer digits and the three animations.
#include <QPainter>

#include <cmath>
#include <numbers>

#include "art_kit.h"
#include "generator.h"

namespace assetgen {
namespace {

using namespace art;

constexpr double kPi = std::numbers::pi;

// Ten segments; digit d sits d tenths of a turn counter-clockwise from the top, so a wheel turned
// clockwise by k tenths shows digit k at the top.
void numberWheel(QPainter& p, QPointF c, qreal r, qreal bandInner, const QColor& a, const QColor& b,
                 qreal digitPx) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  glow(p, c, r * 1.04, QColor(0, 0, 0, 150));
  const QRectF disc(c.x() - r, c.y() - r, 2 * r, 2 * r);
  // Qt angles run counter-clockwise from three o'clock; the segment of digit d is centred at
  // 90 + 36 d degrees.
  wheelBand(p, c, r, a, b,
            {.count = 10,
             .firstMid = 90,
             .step = 36,
             .shade = {{{0, 250}, {bandInner / r, 130}, {0.85, 100}, {1, 140}}},
             .dividersFrom = bandInner});
  // The rims and the digits.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(gold(disc.topLeft(), disc.bottomRight()), r * 0.035));
  p.drawEllipse(c, r - r * 0.018, r - r * 0.018);
  p.setPen(QPen(gold(disc.topLeft(), disc.bottomRight()), r * 0.018));
  p.drawEllipse(c, bandInner, bandInner);
  const qreal digitR = (bandInner + r) / 2;
  for (int d = 0; d < 10; ++d) {
    p.save();
    p.translate(c);
    p.rotate(-36.0 * d);
    const QRectF box(-digitPx * 0.6, -digitR - digitPx * 0.55, digitPx * 1.2, digitPx * 1.1);
    TextStyle style;
    style.fill = vertical(box, {{0, Qt::white}, {0.6, colour::cream}, {1, colour::gold}});
    style.stroke = QColor(0x20, 0x08, 0x00);
    style.strokeWidth = digitPx * 0.06;
    text(p, box, QString::number(d), font(family::poppinsBlack, digitPx, 900), style);
    p.restore();
  }
  p.restore();
}

QImage wheelImage(int size, qreal bandInnerFrac, const QColor& a, const QColor& b) {
  QImage image = canvas(size, size);
  QPainter p(&image);
  const qreal r = size / 2.0 - 1;
  numberWheel(p, QPointF(size / 2.0, size / 2.0), r, r * bandInnerFrac, a, b,
              r * (1 - bandInnerFrac) * 0.62);
  return image;
}

// The ring round the three wheels; the middle stays clear so the wheels show through. The game's
// frame (`game`) has, at the top, a dark window for the phase seconds and below it a clear slot
// where the outer wheel's badge shows; the rule picture has a jewel there marking the reading
// point. Sizes of the window and the slot are for a 560 px frame (0.35 W at 1600).
void ringFrame(QPainter& p, QPointF c, qreal outer, qreal inner, bool game = false) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const qreal k = outer / 278.0;
  const QRectF slot(c.x() - 70 * k, c.y() - outer + 32 * k, 140 * k, 40 * k);
  const QRectF window(c.x() - 56 * k, c.y() - outer - 2 * k, 112 * k, 32 * k);
  QPainterPath ring;
  ring.addEllipse(c, outer, outer);
  ring.addEllipse(c, inner, inner);
  if (game) ring = ring.subtracted(rounded(slot, 10 * k));
  const QRectF box(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer);
  p.fillPath(ring, gold(box.topLeft(), box.bottomRight()));
  QPainterPath groove;
  const qreal mid = (outer + inner) / 2, half = (outer - inner) * 0.28;
  groove.addEllipse(c, mid + half, mid + half);
  groove.addEllipse(c, mid - half, mid - half);
  if (game) groove = groove.subtracted(rounded(slot.adjusted(-4, -4, 4, 4), 12 * k));
  QRadialGradient g(c, outer);
  g.setColorAt(inner / outer, QColor(0x3a, 0x04, 0x08));
  g.setColorAt(1, QColor(0x10, 0x00, 0x02));
  p.fillPath(groove, g);
  p.save();
  if (game) {
    // Nothing crosses the slot: the badge shows through it whole.
    QPainterPath open;
    open.addRect(box.adjusted(-4, -4, 4, 4));
    p.setClipPath(open.subtracted(rounded(slot, 10 * k)));
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0x3a, 0x22, 0x00), 2));
  p.drawEllipse(c, outer - 1, outer - 1);
  p.drawEllipse(c, inner, inner);
  p.restore();
  // Marquee lights along the groove, none where the window and the slot are.
  marquee(p, c, mid, {36, QColor(255, 190, 80), half * 0.45, half * 1.6, 150},
          [&](QPointF at) { return game && at.y() < c.y() && std::abs(at.x() - c.x()) < 84 * k; });
  if (game) {
    // The slot's gold lip, on the ring only: the slot opens below onto the wheel.
    QPainterPath annulus;
    annulus.addEllipse(c, outer, outer);
    annulus.addEllipse(c, inner, inner);
    p.save();
    p.setClipPath(annulus);
    p.setPen(QPen(gold(slot.topLeft(), slot.bottomRight()), 3 * k));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rounded(slot.adjusted(-1.5 * k, -1.5 * k, 1.5 * k, 1.5 * k), 11 * k));
    p.restore();
    // The seconds window: near black, so that red, orange and yellow digits all read on it.
    QPainterPath w = rounded(window, 10 * k);
    p.fillPath(w, vertical(window, QColor(0x16, 0x06, 0x08), QColor(0x04, 0x01, 0x02)));
    p.setPen(QPen(gold(window.topLeft(), window.bottomRight()), 3 * k));
    p.setBrush(Qt::NoBrush);
    p.drawPath(w);
    p.restore();
    return;
  }
  // A jewel at the top marks the reading point.
  const QPointF top = c - QPointF(0, mid);
  const QPainterPath jewel = polygon({top + QPointF(0, -half * 2.2), top + QPointF(half * 1.5, 0),
                                      top + QPointF(0, half * 2.4), top + QPointF(-half * 1.5, 0)});
  p.setPen(QPen(QColor(0x3a, 0x22, 0x00), 2));
  p.setBrush(vertical(jewel.boundingRect(), colour::brightRed, colour::maroon));
  p.drawPath(jewel);
  p.restore();
}

QImage disc(int size, const QColor& centre, const QColor& edge, qreal rim) {
  return painted(size, size, [&](QPainter& p) {
    const QRectF r(1, 1, size - 2, size - 2);
    p.setPen(Qt::NoPen);
    p.setBrush(gold(r.topLeft(), r.bottomRight()));
    p.drawEllipse(r);
    const QRadialGradient g = radial(QPointF(size * 0.42, size * 0.36), size * 0.6, centre, edge);
    p.setBrush(g);
    p.drawEllipse(r.adjusted(rim, rim, -rim, -rim));
    gloss(p, r.adjusted(rim, rim, -rim, -rim), size / 2.0, 0.18);
  });
}

QImage plateImage(int w, int h, qreal radius, const QColor& top, const QColor& bottom, qreal frame,
                  bool pattern = true) {
  return painted(w, h, [&](QPainter& p) {
    const QRectF r(1, 1, w - 2, h - 2);
    plate(p, r, radius, top, bottom, frame);
    if (pattern) {
      p.setClipPath(rounded(r.adjusted(frame, frame, -frame, -frame), radius));
      lattice(p, r, std::max(18.0, std::min(w, h) * 0.3), QColor(255, 215, 140, 14));
    }
  });
}

// A flat tab with a small arrow: the line buttons beside the boards.
QImage lineButton(int w, int h, int direction /*0 up, 1 right, 2 left*/) {
  return painted(w, h, [&](QPainter& p) {
    const QRectF r(1, 1, w - 2, h - 2);
    const qreal radius = std::min(w, h) * 0.25;
    p.fillPath(rounded(r, radius), gold(r.topLeft(), r.bottomRight()));
    p.setPen(QPen(QColor(0x3a, 0x22, 0x00), 1.5));
    p.drawPath(rounded(r, radius));
    gloss(p, r, radius, 0.35);
    const QPointF c = r.center();
    const qreal s = std::min(w, h) * 0.28;
    QPainterPath tri;
    if (direction == 0) {
      tri.moveTo(c + QPointF(0, -s));
      tri.lineTo(c + QPointF(s * 1.2, s * 0.7));
      tri.lineTo(c + QPointF(-s * 1.2, s * 0.7));
    } else {
      const qreal k = direction == 1 ? 1 : -1;
      tri.moveTo(c + QPointF(k * s, 0));
      tri.lineTo(c + QPointF(-k * s * 0.7, s * 1.2));
      tri.lineTo(c + QPointF(-k * s * 0.7, -s * 1.2));
    }
    tri.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour::maroon);
    p.drawPath(tri);
  });
}

// A hover card: a dark upper part for the number and stake, a gold band for the win, and a tail
// down to the cell. `tailAt` is the cell centre's place across the card: the screen sets the
// doubles card's left edge 0.018 W left of the cell's centre on a 0.055 W card (0.33), the
// triples card 0.035 W left on 0.05 W (0.70) and the singles card 0.023 W left on 0.05 W (0.46);
// the last two share their image, whose tail at 0.66 stays on the cell for both. The text lines
// are sixths of the card from half a line down: "WIN" is the third, so the band starts at 0.4.
// A hover card, its tail pointing down at its cell (or, `below`, up at it from under the cell);
// the tail takes the tenth of the height on its side, so the screen moves its lines by that
// much on a card that opens below.
QImage hoverCard(qreal tailAt, bool alert, bool below = false) {
  const int w = 260, h = 220;
  return painted(w, h, [&](QPainter& p) {
    const QRectF body(6, below ? 26 : 4, w - 12, h - 30);
    QPainterPath shape = rounded(body, 18);
    QPainterPath tail;
    const qreal tip = std::clamp(tailAt * w, body.left() + 24, body.right() - 24);
    const qreal root = below ? body.top() + 2 : body.bottom() - 2;
    tail.moveTo(tip - 18, root);
    tail.lineTo(tip, below ? 3.0 : h - 3.0);
    tail.lineTo(tip + 18, root);
    tail.closeSubpath();
    shape = shape.united(tail);
    const QColor top = alert ? QColor(0xd0, 0x14, 0x1c) : QColor(0x3c, 0x0a, 0x0e);
    const QColor bottom = alert ? QColor(0x6a, 0x02, 0x06) : QColor(0x14, 0x04, 0x05);
    p.fillPath(shape, vertical(body, top, bottom));
    const qreal bandTop = body.top() + h * 0.4 - 4;
    const QRectF band(body.left(), bandTop, body.width(), body.bottom() - bandTop);
    p.save();
    p.setClipPath(shape);
    if (!alert) {
      p.fillRect(band.adjusted(0, 0, 0, h), gold(band.topLeft(), band.bottomRight()));
      p.fillRect(QRectF(band.left(), band.top(), band.width(), 3), QColor(0x3a, 0x22, 0x00));
    } else {
      // Hazard stripes along the lower part say "limit reached" at a glance.
      p.setOpacity(0.16);
      for (qreal x = band.left() - band.height(); x < band.right(); x += 28) {
        const QPainterPath stripe =
            polygon({QPointF(x, body.bottom()), QPointF(x + 14, body.bottom()),
                     QPointF(x + 14 + band.height() * 0.5, body.bottom() - band.height() * 0.5),
                     QPointF(x + band.height() * 0.5, body.bottom() - band.height() * 0.5)});
        p.fillPath(stripe, Qt::black);
      }
    }
    p.restore();
    gloss(p, body.adjusted(4, 4, -4, -body.height() * 0.6), 14, 0.14);
    p.setPen(QPen(gold(body.topLeft(), body.bottomRight()), 4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
  });
}

// The "Total Play" bubble that rises from a line button: the screen writes "Total Play" in white
// from 0.18 to 0.48 of its height and the total in black from 0.46 to 0.76, so the upper part is
// dark and the lower part cream.
QImage totalBubble(bool tailLeft) {
  const int w = 184, h = 240;
  return painted(w, h, [&](QPainter& p) {
    const QRectF body(4, 4, w - 8, h - 34);
    QPainterPath shape = rounded(body, 16);
    QPainterPath tail;
    const qreal tx = tailLeft ? body.left() + 30 : body.right() - 30;
    tail.moveTo(tx - 14, body.bottom() - 2);
    tail.lineTo(tailLeft ? body.left() + 6 : body.right() - 6, h - 4.0);
    tail.lineTo(tx + 14, body.bottom() - 2);
    tail.closeSubpath();
    shape = shape.united(tail);
    p.fillPath(shape, vertical(body, QColor(0x46, 0x0c, 0x10), QColor(0x12, 0x03, 0x04)));
    const QRectF foot(body.left(), h * 0.47, body.width(), h);
    p.save();
    p.setClipPath(shape);
    p.fillRect(foot, vertical(foot.adjusted(0, 0, 0, -h * 0.5), colour::cream, colour::gold));
    p.fillRect(QRectF(foot.left(), foot.top(), foot.width(), 3), QColor(0x3a, 0x22, 0x00));
    p.restore();
    gloss(p, body.adjusted(4, 4, -4, -body.height() * 0.55), 12, 0.16);
    p.setPen(QPen(gold(body.topLeft(), body.bottomRight()), 4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
  });
}

// The wheels' win badge. The screen centres it on the wheel's top edge and the digit in its box;
// the seconds end a fifth of the way down the outer wheel's badge, so its body begins below that
// and points down at the wheel.
QImage badge() {
  return painted(266, 146, [&](QPainter& p) {
    QPainterPath shape;
    const QRectF r(10, 36, 246, 82);
    shape.addRoundedRect(r, 34, 34);
    const QPainterPath point =
        polygon({QPointF(r.center().x() - 26, r.bottom() - 4), QPointF(r.center().x(), 143),
                 QPointF(r.center().x() + 26, r.bottom() - 4)});
    shape = shape.united(point);
    p.setPen(QPen(QColor(0x3a, 0x22, 0x00), 3));
    p.setBrush(gold(QPointF(0, 36), QPointF(266, 146)));
    p.drawPath(shape);
    const QRectF face = r.adjusted(20, 8, -20, -8);
    const QRadialGradient g = radial(face.center() - QPointF(0, 8), face.width() * 0.6,
                                     QColor(0xff, 0xfd, 0xf0), QColor(0xf6, 0xd9, 0x86));
    p.setPen(QPen(colour::goldDeep, 2));
    p.setBrush(g);
    p.drawRoundedRect(face, 24, 24);
    sparkle(p, QPointF(30, 46), 12, colour::goldLight);
    sparkle(p, QPointF(236, 108), 9, colour::goldLight);
  });
}

QImage cellImage(const QColor& top, const QColor& bottom, const QColor& glowColour,
                 qreal glossStrength = 0.3) {
  return painted(120, 80, [&](QPainter& p) {
    const QRectF r(1, 1, 118, 78);
    p.fillPath(rounded(r, 6), vertical(r, top, bottom));
    p.setClipPath(rounded(r, 6));
    glow(p, r.center(), 64, glowColour);
    p.setClipping(false);
    gloss(p, r, 6, glossStrength);
    goldFrame(p, r, 6, 3);
  });
}

QImage gridCell(const QColor& a, const QColor& b) {
  return painted(80, 80, [&](QPainter& p) {
    p.fillRect(QRect(0, 0, 80, 80), vertical(QRectF(0, 0, 80, 80), a, b));
    glow(p, QPointF(28, 24), 46, QColor(255, 255, 255, 40));
  });
}

QImage gem(int size, const QColor& top, const QColor& bottom) {
  return painted(size, size, [&](QPainter& p) {
    const qreal s = size;
    glow(p, QPointF(s / 2, s / 2 + 3), s * 0.5, QColor(0, 0, 0, 120));
    p.setPen(Qt::NoPen);
    p.setBrush(gold(QPointF(0, 0), QPointF(s, s)));
    p.drawEllipse(QRectF(s * 0.05, s * 0.05, s * 0.9, s * 0.9));
    const QRadialGradient g = radial(QPointF(s * 0.4, s * 0.34), s * 0.55, top, bottom);
    p.setBrush(g);
    const QRectF face(s * 0.13, s * 0.13, s * 0.74, s * 0.74);
    p.drawEllipse(face);
    gloss(p, face, s * 0.37, 0.45);
  });
}

// The big-win coins: a burst from the lower middle that rises and falls back. Every coin keeps
// inside the frame, shrinking to nothing as it nears an edge (as if flying off into the room),
// so no coin is ever cut by the frame's straight edges; no half-clear glow either (GIF pixels
// are clear or solid).
std::vector<QImage> coinSplash() {
  const int w = 400, h = 296, frames = 18;
  const qreal margin = 6;
  struct Coin {
    QPointF v;
    qreal spin, size, phase;
  };
  Rng rng(42);
  std::vector<Coin> coins;
  for (int i = 0; i < 26; ++i) {
    const qreal a = rng.range(-kPi * 0.82, -kPi * 0.18);
    const qreal speed = rng.range(150, 290);
    coins.push_back({QPointF(std::cos(a), std::sin(a)) * speed, rng.range(6, 14), rng.range(14, 26),
                     rng.range(0, 2 * kPi)});
  }
  const QPointF origin(w / 2.0, h * 0.62);
  std::vector<QImage> out;
  for (int f = 0; f < frames; ++f) {
    QImage image = canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal t = f / 16.0;
    // The burst's flash: a solid star that shrinks away over the first frames.
    if (f < 5) sparkle(p, origin, 60 - f * 11, QColor(255, 236, 170));
    for (const Coin& c : coins) {
      const QPointF pos = origin + c.v * t + QPointF(0, 0.5 * 480 * t * t);
      // Room to the nearest edge decides the size: full size from 60 px in, nothing at the edge.
      const qreal room = std::min(
          {pos.x() - margin, w - margin - pos.x(), pos.y() - margin, h - margin - pos.y()});
      const qreal size = c.size * std::clamp(room / 60.0, 0.0, 1.0);
      if (size < 3 || size > room) continue;
      const qreal turn = std::cos(c.phase + c.spin * t);
      const qreal rx = size * std::max(0.15, std::abs(turn)), ry = size;
      const QRectF e(pos.x() - rx, pos.y() - ry, 2 * rx, 2 * ry);
      p.setPen(QPen(colour::bronze, 2));
      p.setBrush(gold(e.topLeft(), e.bottomRight()));
      p.drawEllipse(e);
      if (std::abs(turn) > 0.4) {
        p.setPen(QPen(colour::goldDeep, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(e.adjusted(rx * 0.3, ry * 0.3, -rx * 0.3, -ry * 0.3));
      }
    }
    for (int s = 0; s < 5; ++s) {
      const qreal a = 2 * kPi * (s / 5.0) + f * 0.3;
      const qreal r = 10 + (f % 3) * 3;
      QPointF at(origin.x() + std::cos(a) * (50 + f * 7),
                 origin.y() - 30 + std::sin(a) * (30 + f * 4));
      at.setX(std::clamp(at.x(), margin + r, w - margin - r));
      at.setY(std::clamp(at.y(), margin + r, h - margin - r));
      sparkle(p, at, r, colour::gold);
    }
    out.push_back(image);
  }
  return out;
}

// The diamond over the centre while a result shows: a small brilliant set on the top of the
// result disc. The screen lays the 168 x 186 frame from 0.037 W below the wheels' top; the badges
// of the middle and inner wheels fill its upper 132 px and the result digits begin at 180, so the
// stone and its glints keep to the band between. Solid shapes only: a GIF has no half-clear pixel.
std::vector<QImage> diamondSparkle() {
  const int w = 168, h = 186, frames = 12;
  std::vector<QImage> out;
  for (int f = 0; f < frames; ++f) {
    QImage image = canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal pulse = 0.5 + 0.5 * std::sin(2 * kPi * f / frames);
    // A gold setting under the stone.
    p.setPen(QPen(colour::bronze, 1.5));
    p.setBrush(gold(QPointF(44, 166), QPointF(124, 178)));
    p.drawRoundedRect(QRectF(50, 166, 68, 10), 5, 5);
    // A brilliant cut seen from the side: crown facets over a pointed pavilion.
    const qreal cx = 84, top = 136, girdle = 150, tip = 174, half = 40, table = 22;
    const QPainterPath crownPath = polygon({QPointF(cx - half, girdle), QPointF(cx - table, top),
                                            QPointF(cx + table, top), QPointF(cx + half, girdle)});
    const QPainterPath pavilion =
        polygon({QPointF(cx - half, girdle), QPointF(cx + half, girdle), QPointF(cx, tip)});
    QLinearGradient ice(QPointF(cx - half, top), QPointF(cx + half, tip));
    ice.setColorAt(0, QColor(255, 255, 255));
    ice.setColorAt(0.35 + 0.3 * pulse, QColor(150, 220, 255));
    ice.setColorAt(1, QColor(40, 110, 210));
    p.setPen(QPen(QColor(255, 255, 255), 1.5));
    p.setBrush(ice);
    p.drawPath(crownPath);
    p.drawPath(pavilion);
    p.setPen(QPen(QColor(210, 240, 255), 1));
    for (qreal x : {cx - table, cx, cx + table}) p.drawLine(QPointF(x, girdle), QPointF(cx, tip));
    p.drawLine(QPointF(cx - table, top), QPointF(cx - 10, girdle));
    p.drawLine(QPointF(cx + table, top), QPointF(cx + 10, girdle));
    // The glint travels across the table and flares at the sides.
    const qreal x = cx - table + 2 * table * f / (frames - 1);
    sparkle(p, QPointF(x, top + 4), 7 + 5 * pulse, QColor(235, 250, 255));
    sparkle(p, QPointF(cx + half + 8, girdle - 4), 4 + 7 * (1 - pulse), QColor(220, 245, 255));
    sparkle(p, QPointF(cx - half - 8, girdle + 6), 4 + 7 * pulse, QColor(220, 245, 255));
    out.push_back(image);
  }
  return out;
}

std::vector<QImage> winFlash() {
  const int w = 120, h = 80, frames = 12;
  std::vector<QImage> out;
  Rng rng(7);
  for (int f = 0; f < frames; ++f) {
    QImage image = canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal pulse = 0.5 + 0.5 * std::sin(2 * kPi * f / frames);
    const QRectF r(1, 1, w - 2, h - 2);
    QRadialGradient burst(r.center(), 70);
    burst.setColorAt(0, QColor(255, 240, 160, 230));
    burst.setColorAt(0.5, QColor(255, 150, 20, static_cast<int>(150 + 80 * pulse)));
    burst.setColorAt(1, QColor(200, 20, 20, 230));
    p.fillPath(rounded(r, 6), burst);
    p.setClipPath(rounded(r, 6));
    rays(p, r, r.center(), 10, QColor(255, 255, 200, static_cast<int>(60 + 60 * pulse)), 80);
    p.setClipping(false);
    goldFrame(p, r, 6, 2 + 2 * pulse);
    for (int s = 0; s < 4; ++s) {
      sparkle(p, QPointF(rng.range(10, w - 10), rng.range(8, h - 8)), rng.range(5, 10),
              QColor(255, 250, 220));
    }
    out.push_back(image);
  }
  return out;
}

QImage background() {
  return painted(1600, 900, [&](QPainter& p) {
    const QRectF r(0, 0, 1600, 900);
    backdrop(p, r, QColor(0x4a, 0x06, 0x14), QColor(0x08, 0x02, 0x06));
    rays(p, r, QPointF(800, 330), 36, QColor(0xff, 0xc0, 0x60, 16), 820);
    glow(p, QPointF(800, 330), 420, QColor(0xff, 0x60, 0x30, 60));
    lattice(p, r, 56, QColor(0xff, 0xd0, 0x80, 12));
    Rng rng(23);
    bokeh(p, r, 50, QColor(0xff, 0x70, 0x40, 50), rng);
    bokeh(p, r, 30, QColor(0xff, 0xe0, 0x90, 40), rng);
    QLinearGradient floor(0, 560, 0, 900);
    floor.setColorAt(0, QColor(0, 0, 0, 0));
    floor.setColorAt(1, QColor(0, 0, 0, 170));
    p.fillRect(QRectF(0, 560, 1600, 340), floor);
  });
}

QImage ornateBoard(int w, int h, qreal radius) {
  return painted(w, h, [&](QPainter& p) {
    const QRectF r(2, 2, w - 4, h - 4);
    plate(p, r, radius, QColor(0x3a, 0x08, 0x0c), QColor(0x0e, 0x02, 0x03), 14);
    p.save();
    p.setClipPath(rounded(r.adjusted(14, 14, -14, -14), radius - 14));
    lattice(p, r, 60, QColor(0xff, 0xd0, 0x80, 14));
    glow(p, QPointF(w / 2.0, 0), w * 0.5, QColor(0xd0, 0x20, 0x20, 60));
    p.restore();
    goldFrame(p, r.adjusted(22, 22, -22, -22), radius - 20, 3);
    // Corner flourishes.
    for (int i = 0; i < 4; ++i) {
      const QPointF c(i % 2 == 0 ? r.left() + radius * 0.9 : r.right() - radius * 0.9,
                      i < 2 ? r.top() + radius * 0.9 : r.bottom() - radius * 0.9);
      sparkle(p, c, radius * 0.45, colour::gold);
    }
  });
}

QImage parchment(int w, int h) {
  return painted(w, h, [&](QPainter& p) {
    const QRectF r(2, 2, w - 4, h - 4);
    p.fillPath(rounded(r, 18), vertical(r, QColor(0xff, 0xf6, 0xdc), QColor(0xf0, 0xdc, 0xa8)));
    p.setClipPath(rounded(r, 18));
    lattice(p, r, 48, QColor(0xb0, 0x80, 0x20, 22));
    QRadialGradient edge(r.center(), std::max(w, h) * 0.62);
    edge.setColorAt(0.7, QColor(0, 0, 0, 0));
    edge.setColorAt(1, QColor(0x80, 0x50, 0x00, 60));
    p.fillRect(r, edge);
    p.setClipping(false);
    goldFrame(p, r, 18, 5);
  });
}

QImage label(int w, int h, const QString& s, qreal px) {
  QImage image = canvas(w, h);
  QPainter p(&image);
  goldText(p, QRectF(4, 4, w - 8, h - 8), s, font(family::poppinsBlack, px, 900));
  return image;
}

const Register wheels([](Writer& w) {
  const QString dir = "assets/rerura_zodaru/";
  // Diameters in the ratio of the screen's 0.2835 : 0.2065 : 0.147; each band ends where the next
  // wheel begins.
  w.image(dir + "first_wheel.png",
          wheelImage(600, 0.2065 / 0.2835, QColor(0xc8, 0x10, 0x1e), QColor(0x1c, 0x10, 0x12)));
  w.image(dir + "second_wheel.png",
          wheelImage(440, 0.147 / 0.2065, QColor(0x14, 0x8a, 0x3c), QColor(0x14, 0x12, 0x10)));
  w.image(dir + "third_wheel.png",
          wheelImage(320, 0.46, QColor(0x6a, 0x1b, 0x9a), QColor(0x16, 0x10, 0x1c)));
  {
    // 0.35 W square round a first wheel of 0.2835 W.
    QImage frame = canvas(560, 560);
    QPainter p(&frame);
    ringFrame(p, QPointF(280, 280), 278, 280 * 0.2835 / 0.35 - 2, true);
    w.image(dir + "circle_bg_1.png", frame);
  }
  {
    QImage rule = canvas(560, 560);
    QPainter p(&rule);
    const QPointF c(280, 280);
    const qreal r1 = 280 * 0.2835 / 0.35 - 2, r2 = r1 * 0.2065 / 0.2835, r3 = r1 * 0.147 / 0.2835;
    numberWheel(p, c, r1, r2, QColor(0xc8, 0x10, 0x1e), QColor(0x1c, 0x10, 0x12), (r1 - r2) * 0.62);
    numberWheel(p, c, r2, r3, QColor(0x14, 0x8a, 0x3c), QColor(0x14, 0x12, 0x10), (r2 - r3) * 0.62);
    numberWheel(p, c, r3, r3 * 0.46, QColor(0x6a, 0x1b, 0x9a), QColor(0x16, 0x10, 0x1c),
                r3 * 0.54 * 0.62);
    ringFrame(p, c, 278, r1);
    QImage hub = disc(120, QColor(0xd8, 0x20, 0x28), colour::maroon, 7);
    p.drawImage(QPointF(c.x() - 60, c.y() - 60), hub);
    w.image(dir + "rule_wheel_bg.png", rule);
  }
  w.image(dir + "wheel_center_bg.png", disc(300, QColor(0x40, 0x34, 0x3c), colour::ink, 12));
  {
    QImage centre = disc(300, QColor(0xd8, 0x20, 0x28), QColor(0x3a, 0x02, 0x06), 12);
    QPainter p(&centre);
    p.setClipPath([] {
      QPainterPath c;
      c.addEllipse(QPointF(150, 150), 136, 136);
      return c;
    }());
    rays(p, centre.rect(), QPointF(150, 150), 16, QColor(255, 210, 120, 40), 150);
    w.image(dir + "t_center_circle.png", centre);
  }
  {
    QImage logo = canvas(300, 150);
    QPainter p(&logo);
    goldText(p, QRectF(6, 8, 288, 64), "RERURA", font(family::poppinsBlack, 60, 900));
    goldText(p, QRectF(6, 78, 288, 64), "ZODARU", font(family::poppinsBlack, 60, 900));
    w.image(dir + "triple_timer_text.png", logo);
  }
  w.image(dir + "seconds_text.png", label(480, 56, "SECONDS", 48));
  w.image(dir + "win_3.png", badge());
});

const Register boards([](Writer& w) {
  const QString dir = "assets/rerura_zodaru/";
  w.image(dir + "rerura_zodaru_bg.jpg", background());
  {
    // The screen writes "Game ID" from 0.1 W (160 px of 576) at the board's top: a recessed
    // plate there takes it, the frame running round it.
    QImage board = plateImage(576, 592, 18, QColor(0x2a, 0x08, 0x10), QColor(0x0c, 0x02, 0x05), 6);
    QPainter p(&board);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plaque(152, -12, 210, 50);
    p.fillPath(rounded(plaque, 12),
               vertical(plaque, QColor(0x0a, 0x02, 0x04), QColor(0x1e, 0x06, 0x0a)));
    p.setPen(QPen(gold(plaque.topLeft(), plaque.bottomRight()), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rounded(plaque, 12));
    w.image(dir + "left_bg.png", board);
  }
  w.image(dir + "right_bg.png",
          plateImage(568, 592, 18, QColor(0x2a, 0x08, 0x10), QColor(0x0c, 0x02, 0x05), 6));
  // Light, so that the strip's black digits read on it.
  w.image(dir + "single_bet_bg.png",
          plateImage(672, 96, 12, QColor(0xf6, 0xe6, 0xb8), QColor(0xc8, 0x98, 0x3c), 4));
  w.image(dir + "greenGridBg.png", gridCell(QColor(0x2e, 0x9a, 0x5a), QColor(0x12, 0x5a, 0x2c)));
  w.image(dir + "pinkGridBg.png", gridCell(QColor(0xe8, 0x4a, 0x8a), QColor(0x98, 0x14, 0x50)));
  // A staked cell shows its number in white over its amount in black: a deep amber, darker behind
  // the number and lighter behind the amount, keeps both at 3:1 or more; a pale gold lost the
  // white number.
  w.image(dir + "bet_bg.png", cellImage(QColor(0x8a, 0x56, 0x08), QColor(0xb8, 0x7c, 0x12),
                                        QColor(255, 200, 90, 30), 0.08));
  w.image(dir + "win_img.png", cellImage(QColor(0xff, 0x5a, 0x3a), QColor(0xa0, 0x06, 0x10),
                                         QColor(255, 220, 120, 150)));
  w.image(
      dir + "win_number_amount_img.png",
      cellImage(QColor(0x6a, 0xe8, 0x7a), QColor(0x0c, 0x78, 0x2c), QColor(255, 255, 200, 110)));
  w.image(dir + "s_btn_bg.png", lineButton(76, 44, 0));
  w.image(dir + "s_h_btn_bg.png", lineButton(48, 72, 1));
  w.image(dir + "s_btn_right.png", lineButton(48, 72, 2));
  w.image(dir + "bet_overlay_right.png", hoverCard(0.66, false));
  w.image(dir + "bet_overlay_alert_right.png", hoverCard(0.66, true));
  w.image(dir + "bet_overlay_left.png", hoverCard(0.33, false));
  w.image(dir + "bet_overlay_alert_left.png", hoverCard(0.33, true));
  w.image(dir + "bet_overlay_right_below.png", hoverCard(0.66, false, true));
  w.image(dir + "bet_overlay_alert_right_below.png", hoverCard(0.66, true, true));
  w.image(dir + "bet_overlay_left_below.png", hoverCard(0.33, false, true));
  w.image(dir + "bet_overlay_alert_left_below.png", hoverCard(0.33, true, true));
  w.image(dir + "bet_overlay_left_1.png", totalBubble(true));
  w.image(dir + "bet_overlay_right_1.png", totalBubble(false));
  w.gif(dir + "win_gif.gif", winFlash(), 8);
  w.gif(dir + "coin_splash2.gif", coinSplash(), 6);
  w.gif(dir + "diamond_w_gif.gif", diamondSparkle(), 8);
});

const Register panel([](Writer& w) {
  const QString dir = "assets/rerura_zodaru/";
  w.image(dir + "double_num_bg.png",
          plateImage(672, 72, 16, QColor(0x7a, 0x0a, 0x14), QColor(0x2a, 0x02, 0x06), 4, false));
  w.image(dir + "triple_num_bg.png",
          plateImage(660, 72, 16, QColor(0x7a, 0x0a, 0x14), QColor(0x2a, 0x02, 0x06), 4, false));
  w.image(dir + "pink_btn.png", gem(96, QColor(0xff, 0x8a, 0xc0), QColor(0xa8, 0x10, 0x5a)));
  w.image(dir + "green_btn.png", gem(96, QColor(0x8a, 0xff, 0x9a), QColor(0x10, 0x8a, 0x34)));
  w.image(dir + "play_win_bg.png",
          plateImage(500, 100, 16, QColor(0x30, 0x0a, 0x10), QColor(0x0c, 0x02, 0x04), 4));
  {
    QImage tray = plateImage(640, 136, 22, QColor(0x2a, 0x06, 0x0a), QColor(0x10, 0x02, 0x04), 5);
    QPainter p(&tray);
    p.setRenderHint(QPainter::Antialiasing);
    // The felt's inner rail.
    p.setPen(QPen(QColor(0xff, 0xd0, 0x80, 60), 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(16, 16, 608, 104), 14, 14);
    w.image(dir + "place_chip_bg.png", tray);
  }
  w.image(dir + "point_balance_bg.png",
          plateImage(800, 110, 26, QColor(0x2e, 0x0a, 0x0e), QColor(0x0a, 0x02, 0x03), 5));
  w.image(dir + "welcome_bg.png", pill(360, 72, colour::brightRed, colour::maroon, 4, 0.35));
  {
    QImage golden = canvas(240, 80);
    QPainter p(&golden);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(2, 2, 236, 76);
    p.fillPath(rounded(r, 14), metal(r.topLeft(), r.bottomLeft(), colour::goldLight, colour::gold,
                                     colour::goldDeep));
    gloss(p, r, 14, 0.35);
    p.setPen(QPen(QColor(0x6a, 0x40, 0x00), 2));
    p.drawPath(rounded(r, 14));
    w.image(dir + "golden_bg.png", golden);
  }
  w.image(dir + "g_btn_bg.png",
          plateImage(384, 160, 30, QColor(0xec, 0xff, 0xd4), QColor(0x7c, 0xcf, 0x5a), 5, false));
  {
    QImage faded = canvas(384, 160);
    QPainter p(&faded);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(2, 2, 380, 156);
    p.fillPath(rounded(r, 30), vertical(r, QColor(0xe0, 0xd6, 0xbe), QColor(0xa8, 0x9c, 0x80)));
    p.setPen(QPen(QColor(0x8a, 0x7e, 0x64), 3));
    p.drawPath(rounded(r, 30));
    w.image(dir + "fade_gold.png", faded);
  }
  // Light, so that the strip's black digits read on it; the latest round's white boxes still
  // stand out.
  w.image(dir + "result_history_double_triple_bg.png",
          plateImage(640, 190, 20, QColor(0xf3, 0xe2, 0xb0), QColor(0xd2, 0xae, 0x62), 5, false));
  w.image(dir + "result_board.png", ornateBoard(1440, 800, 40));
  w.image(dir + "result_inside_board.png", parchment(1300, 600));
  w.image(dir + "close.png",
          roundButton(96, QColor(0xf0, 0x40, 0x40), QColor(0x80, 0x04, 0x0a), 0));
});

// A chip of the bottom panel: the value's colour on the body and the rim inlays, an ivory face
// for the value, which the panel writes on it in black (so it is drawn once, and reads on every
// chip, the black one too).
QImage panelChip(const QColor& base) {
  const int size = 160;
  QImage image = canvas(size, size);
  QPainter p(&image);
  ChipLook look;
  look.glow = false;
  look.inlay = 0.15;
  look.goldDash = false;
  look.faceInset = 0.19;
  look.faceTones = std::pair(QColor(0xff, 0xfd, 0xf4), QColor(0xee, 0xe0, 0xbc));
  look.facePen = 0.035;
  look.faceDash = 0.014;
  look.gloss = 0.22;
  chip(p, QRectF(0, 0, size, size), base, QString(), look);
  return image;
}

const Register chips([](Writer& w) {
  const QString dir = "assets/rerura_zodaru/chip/";
  for (int v : {2, 5, 10, 20, 50, 100, 500, 1000}) {
    // The file of the 50 chip is named in lower case.
    w.image(dir + (v == 50 ? "coin-50.png" : QString("COIN-%1.png").arg(v)),
            panelChip(chipColour(v)));
  }
});

const Register timer([](Writer& w) {
  struct Shade {
    const char* name;
    QColor on;
  };
  const Shade shades[] = {{"red", QColor(0xff, 0x30, 0x2a)},
                          {"orange", QColor(0xff, 0x98, 0x1a)},
                          {"yellow", QColor(0xff, 0xe4, 0x4a)}};
  // The screen draws a digit's image in a box 0.026 W high whose bottom lies 0.02 W below the
  // ring's top, stretched upwards by the digit's own factor; the ring's seconds window is the
  // top 30 of its 560 (0.35 W) units. Each glyph is placed and shrunk by its factor so that,
  // stretched, every digit stands the same height inside the window, well below the SECONDS
  // label above the ring.
  const auto stretch = [](int digit, const char* colour) {
    if (digit == 4) return qstrcmp(colour, "orange") == 0 ? 0.95 : 1.2;
    return digit == 0 ? 1.25 : digit == 5 ? 1.1 : digit == 1 ? 0.95 : 1.0;
  };
  const qreal box = 0.026 / 0.35 * 560, bottom = 0.02 / 0.35 * 560;  // in ring units
  const qreal glyphTop = 4, glyphBottom = 26.5;                      // within the window
  for (const Shade& s : shades) {
    for (int d = 0; d < 10; ++d) {
      QImage image = canvas(110, 150);
      QPainter p(&image);
      QColor off = s.on;
      off.setAlpha(28);
      const qreal k = stretch(d, s.name);
      const qreal top = 150 * (1 - (bottom - glyphTop) / (box * k));
      const qreal end = 150 * (1 - (bottom - glyphBottom) / (box * k));
      sevenSegment(p, QRectF(22, top, 66, end - top), d, s.on, off);
      w.image(QString("assets/rerura_zodaru/timer/%1/%1_%2.png").arg(s.name).arg(d), image);
    }
  }
});

}  // namespace
}  // namespace assetgen
