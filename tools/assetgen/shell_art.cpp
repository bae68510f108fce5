// The shell's art: login, lobby, splash, top bar, dialogs and the shared window controls.
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art_kit.h"
#include "generator.h"

namespace assetgen {
namespace {

using namespace art;

// Layers the logo from back to front: halo, medallion, crown, ribbon, sparkles. The order matters
// because later shapes hide the edges of earlier ones: the ribbon begins near y 336 and covers the
// foot of the medallion, which reaches down to y 367. Halo, medallion and crown are placed from c,
// while the ribbon and sparkles have fixed coordinates, so moving c alone pulls the picture apart.
QImage logo() {
  QImage image = canvas(800, 480);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(400, 222);
  {
    // The halo fades out inside the picture: cut by its edges, the rays would end in a hard
    // rectangle on whatever the logo is laid on.
    QImage halo = canvas(image.width(), image.height());
    QPainter h(&halo);
    h.setRenderHint(QPainter::Antialiasing);
    glow(h, c, 300, QColor(0xff, 0xc8, 0x50, 70));
    rays(h, halo.rect(), c, 18, QColor(0xff, 0xd8, 0x7a, 70), 330);
    // Half-axes of the largest ellipse round c that stays within the canvas: 400 across and
    // min(222, 258) = 222 down. Taking the nearer edge on each axis lets the fade finish before
    // any side is reached, even though c sits above the middle.
    const qreal rx = std::min(c.x(), image.width() - c.x());
    const qreal ry = std::min(c.y(), image.height() - c.y());
    QRadialGradient mask(QPointF(0, 0), 1);
    mask.setColorAt(0, Qt::white);
    mask.setColorAt(0.55, Qt::white);
    mask.setColorAt(1, Qt::transparent);
    QBrush brush(mask);
    // The gradient is a unit circle at the origin. Points are scaled first and then moved, which
    // turns it into that ellipse centred on c; the other order would scale the offset too.
    brush.setTransform(QTransform().translate(c.x(), c.y()).scale(rx, ry));
    // DestinationIn keeps the halo's colours and multiplies their alpha by the mask's, so the halo
    // is whole out to 55 percent of the ellipse and gone at its rim and beyond.
    h.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    h.fillRect(halo.rect(), brush);
    h.end();
    p.drawImage(0, 0, halo);
  }

  // Medallion: a gold ring round a deep red face.
  const qreal r = 145;
  p.setPen(Qt::NoPen);
  p.setBrush(gold(c - QPointF(r, r), c + QPointF(r, r)));
  p.drawEllipse(c, r, r);
  p.setBrush(QColor(0x3a, 0x22, 0x00));
  // This dark disc has radius 131 and the red face only 127, which leaves a 4 pixel dark line
  // between the gold ring and the face.
  p.drawEllipse(c, r - 14, r - 14);
  QRadialGradient face(c - QPointF(30, 50), r * 1.1);
  face.setColorAt(0, QColor(0xd8, 0x20, 0x28));
  face.setColorAt(0.6, colour::maroon);
  face.setColorAt(1, QColor(0x22, 0x02, 0x04));
  p.setBrush(face);
  p.drawEllipse(c, r - 18, r - 18);
  // Studs round the ring, like marquee lights.
  for (int i = 0; i < 24; ++i) {
    const qreal a = 2 * std::numbers::pi * i / 24;
    // The gold ring runs from radius 131 to 145, so r - 7 = 138 puts the studs on its middle, 15
    // degrees apart.
    const QPointF s = c + QPointF(std::cos(a), std::sin(a)) * (r - 7);
    glow(p, s, 7, QColor(255, 250, 220, 200));
  }
  // Four suits at the quarters of the face.
  for (int i = 0; i < 4; ++i) {
    // The angles come out at -45, 45, 135 and 225 degrees, which are the diagonals. As y grows
    // downwards, suit 0 lands at the upper right and the rest follow clockwise.
    const qreal a = -std::numbers::pi / 2 + i * std::numbers::pi / 2 + std::numbers::pi / 4;
    const QPointF s = c + QPointF(std::cos(a), std::sin(a)) * (r - 34);
    p.setOpacity(0.4);
    drawSuit(p, i, QRectF(s.x() - 17, s.y() - 17, 34, 34));
    // Opacity belongs to the painter, so without this reset the lettering and everything after it
    // would be drawn faint as well.
    p.setOpacity(1);
  }
  goldText(p, QRectF(c.x() - 96, c.y() - 64, 192, 128), "TQ", font(family::baskerville, 150, 700));

  // Crown over the medallion.
  QPainterPath crown;
  // The box spans y 21 to 91 and the medallion starts at y 77, so the crown overlaps the ring by
  // 14 pixels and looks seated on it. Its outer points reach 6 pixels beyond the box on either
  // side.
  const QRectF cr(c.x() - 62, c.y() - r - 56, 124, 70);
  crown.moveTo(cr.left(), cr.bottom());
  crown.lineTo(cr.left() - 6, cr.top() + 22);
  crown.lineTo(cr.left() + 30, cr.top() + 44);
  crown.lineTo(cr.center().x(), cr.top());
  crown.lineTo(cr.right() - 30, cr.top() + 44);
  crown.lineTo(cr.right() + 6, cr.top() + 22);
  crown.lineTo(cr.right(), cr.bottom());
  crown.closeSubpath();
  p.setPen(QPen(QColor(0x3a, 0x22, 0x00), 3));
  p.setBrush(gold(cr.topLeft(), cr.bottomRight()));
  p.drawPath(crown);
  // The jewels keep the dark 3 pixel pen set for the crown, which gives them their outlines.
  for (QPointF jewel :
       {QPointF(cr.left() - 6, cr.top() + 18), QPointF(cr.center().x(), cr.top() - 4),
        QPointF(cr.right() + 6, cr.top() + 18)}) {
    p.setBrush(colour::brightRed);
    p.drawEllipse(jewel, 8, 8);
  }

  // Ribbon with the name.
  const QRectF band(70, 336, 660, 96);
  QPainterPath ribbon;
  ribbon.moveTo(band.left(), band.top() + 14);
  // A quadratic curve goes only halfway to its control point. The ends lie at y 350 and the
  // control at 322, so the top edge peaks at 336, the top of the band. The bottom edge rises by
  // the same 14, from 432 to 418, which keeps the ribbon 82 high at the ends and in the middle.
  ribbon.quadTo(band.center().x(), band.top() - 14, band.right(), band.top() + 14);
  ribbon.lineTo(band.right() - 26, band.center().y() + 6);
  ribbon.lineTo(band.right(), band.bottom());
  ribbon.quadTo(band.center().x(), band.bottom() - 28, band.left(), band.bottom());
  ribbon.lineTo(band.left() + 26, band.center().y() + 6);
  ribbon.closeSubpath();
  p.setPen(QPen(gold(band.topLeft(), band.bottomRight()), 6));
  p.setBrush(vertical(band, colour::brightRed, colour::maroon));
  p.drawPath(ribbon);
  goldText(p, band.adjusted(70, 18, -70, -20), "TAMVI QUORLO", font(family::poppinsBlack, 58, 900));
  sparkle(p, QPointF(560, 70), 26, colour::gold);
  sparkle(p, QPointF(235, 118), 18, colour::gold);
  sparkle(p, QPointF(650, 300), 16, colour::gold);
  return image;
}

QImage authBackground() {
  return painted(1600, 900, [&](QPainter& p) {
    const QRectF r(0, 0, 1600, 900);
    backdrop(p, r, QColor(0x6a, 0x08, 0x10), colour::ink);
    // The rays start 120 pixels above the picture, so the point where they meet stays out of
    // sight.
    rays(p, r, QPointF(800, -120), 28, QColor(0xff, 0xc0, 0x60, 22), 1000);
    lattice(p, r, 64, QColor(0xff, 0xd0, 0x80, 14));
    // A fixed seed gives the same scatter on each run, so regenerating the picture doesn't
    // reshuffle it.
    Rng rng(11);
    bokeh(p, r, 40, QColor(0xff, 0x50, 0x40, 60), rng);
    bokeh(p, r, 30, QColor(0xff, 0xd0, 0x70, 50), rng);
    // Large faint suits drifting across the floor.
    strewnSuits(p,
                {.count = 9,
                 .minSize = 90,
                 .maxSize = 200,
                 .opacity = 0.08,
                 .top = 80,
                 .bottom = 860,
                 .tilt = 30},
                rng);
    // A warm floor glow and a gold horizon line.
    QLinearGradient floor(0, 620, 0, 900);
    // Starting at zero alpha hides the upper edge of the filled strip at y 620.
    floor.setColorAt(0, QColor(0, 0, 0, 0));
    floor.setColorAt(1, QColor(0xff, 0x90, 0x30, 40));
    p.fillRect(QRectF(0, 620, 1600, 280), floor);
    QLinearGradient line(0, 0, 1600, 0);
    line.setColorAt(0, QColor(0xff, 0xd0, 0x70, 0));
    line.setColorAt(0.5, QColor(0xff, 0xd0, 0x70, 160));
    line.setColorAt(1, QColor(0xff, 0xd0, 0x70, 0));
    p.fillRect(QRectF(0, 838, 1600, 2), line);
  });
}

// Draws either a bare lock that fills the square or, with button set, a smaller one on a round
// gold-rimmed disc. The branch only chooses area; the lock is then measured in fractions of w and
// h, so one drawing serves both. On the disc the area is 0.56 of the size each way, about 54
// pixels at size 96.
QImage padlock(int size, bool button) {
  return painted(size, size, [&](QPainter& p) {
    const qreal s = size;
    QRectF area(0, 0, s, s);
    if (button) {
      p.setPen(Qt::NoPen);
      p.setBrush(gold(QPointF(0, 0), QPointF(s, s)));
      p.drawEllipse(area.adjusted(2, 2, -2, -2));
      const QRadialGradient face =
          radial(QPointF(s * 0.4, s * 0.35), s * 0.6, QColor(0x4a, 0x10, 0x12), colour::ink);
      p.setBrush(face);
      p.drawEllipse(area.adjusted(s * 0.08, s * 0.08, -s * 0.08, -s * 0.08));
      area = area.adjusted(s * 0.22, s * 0.2, -s * 0.22, -s * 0.24);
    } else {
      area = area.adjusted(s * 0.14, s * 0.06, -s * 0.14, -s * 0.06);
    }
    const qreal w = area.width(), h = area.height();
    // Shackle.
    QPainterPath shackle;
    const QRectF arc(area.left() + w * 0.2, area.top(), w * 0.6, h * 0.7);
    // The arc's box is 0.7h high, so its ends lie at 0.35h. Starting and finishing at 0.5h adds
    // short straight legs, which run behind the body that begins at 0.42h. The body must therefore
    // be drawn afterwards to hide the flat ends.
    shackle.moveTo(arc.left(), area.top() + h * 0.5);
    shackle.arcTo(arc, 180, -180);
    shackle.lineTo(arc.right(), area.top() + h * 0.5);
    p.setBrush(Qt::NoBrush);
    // The same path is stroked twice: 0.17w dark, then 0.11w metal on top, leaving a dark outline
    // of 0.03w on each side.
    p.setPen(QPen(QColor(0x3a, 0x22, 0x00), w * 0.17, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(shackle);
    p.setPen(QPen(metal(arc.topLeft(), arc.bottomRight(), QColor(0xf4, 0xf4, 0xf8),
                        QColor(0xc4, 0xc4, 0xcc), QColor(0x78, 0x78, 0x84)),
                  w * 0.11, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(shackle);
    // Body.
    const QRectF body(area.left(), area.top() + h * 0.42, w, h * 0.58);
    // The floor of 1 pixel keeps the outline from thinning away on small icons.
    p.setPen(QPen(QColor(0x3a, 0x22, 0x00), std::max(1.0, w * 0.03)));
    p.setBrush(gold(body.topLeft(), body.bottomRight()));
    p.drawRoundedRect(body, w * 0.12, w * 0.12);
    gloss(p, body, w * 0.12, 0.4);
    // Keyhole.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2a, 0x10, 0x00));
    const QPointF k(body.center().x(), body.top() + body.height() * 0.42);
    p.drawEllipse(k, w * 0.09, w * 0.09);
    // The slot starts at the centre of the round hole, so the two overlap without a gap, and it
    // widens from 0.1w to 0.15w downwards.
    const QPainterPath slot = polygon({k + QPointF(-w * 0.05, 0), k + QPointF(w * 0.05, 0),
                                       k + QPointF(w * 0.075, body.height() * 0.36),
                                       k + QPointF(-w * 0.075, body.height() * 0.36)});
    p.drawPath(slot);
  });
}

QImage arrow(bool right) {
  return painted(96, 128, [&](QPainter& p) {
    if (!right) {
      // The shape is drawn pointing right, and this maps x to 96 - x for the left one, moving the
      // tip from 88 to 8. The 96 must match the picture's width or the arrow shifts sideways.
      // Shading is mirrored along with it.
      p.translate(96, 0);
      p.scale(-1, 1);
    }
    const QPainterPath outer =
        polygon({QPointF(14, 8), QPointF(88, 64), QPointF(14, 120), QPointF(30, 64)});
    // With a black colour the glow acts as a soft shadow, so it has to come before the arrow.
    glow(p, QPointF(48, 66), 56, QColor(0, 0, 0, 120));
    p.setPen(QPen(QColor(0x3a, 0x22, 0x00), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(gold(QPointF(14, 8), QPointF(88, 120)));
    p.drawPath(outer);
    const QPainterPath inner =
        polygon({QPointF(32, 30), QPointF(70, 64), QPointF(32, 98), QPointF(42, 64)});
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(QRectF(32, 30, 38, 68), colour::brightRed, colour::maroon));
    p.drawPath(inner);
  });
}

QImage smallArrowButton(bool right) {
  return painted(48, 48, [&](QPainter& p) {
    p.setPen(QPen(QColor(0x3a, 0x22, 0x00), 1.5));
    p.setBrush(gold(QPointF(0, 0), QPointF(48, 48)));
    p.drawEllipse(QRectF(2, 2, 44, 44));
    gloss(p, QRectF(4, 4, 40, 40), 20, 0.35);
    QPainterPath tri;
    // Only the triangle is mirrored about x = 24 here (19 becomes 29, 33 becomes 15), so the gold
    // and the gloss fall the same way on both buttons.
    if (right) {
      tri.moveTo(19, 13);
      tri.lineTo(33, 24);
      tri.lineTo(19, 35);
    } else {
      tri.moveTo(29, 13);
      tri.lineTo(15, 24);
      tri.lineTo(29, 35);
    }
    tri.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour::maroon);
    p.drawPath(tri);
  });
}

// A namespace-scope object, so its constructor receives this lambda during static initialization
// and nothing here calls it by name. Pictures are handed to the writer under literal paths, so a
// new one needs a path of its own.
const Register shell([](Writer& w) {
  w.image("assets/logo/tq_logo.png", logo());
  w.image("assets/auth_bg.png", authBackground());

  {
    QImage card = canvas(640, 600);
    QPainter p(&card);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(3, 3, 634, 594);
    plate(p, r, 30, QColor(0x2c, 0x0a, 0x0c), QColor(0x0c, 0x04, 0x04), 9);
    // The clip lies 9 pixels inside the plate, keeping the wide glow and the lattice off its
    // border.
    p.setClipPath(rounded(r.adjusted(9, 9, -9, -9), 22));
    glow(p, QPointF(320, 10), 340, QColor(0xd0, 0x18, 0x20, 90));
    lattice(p, r, 46, QColor(0xff, 0xd0, 0x80, 12));
    w.image("assets/member_login_bg.png", card);
  }
  {
    QImage title = canvas(560, 96);
    QPainter p(&title);
    goldText(p, QRectF(6, 8, 548, 80), "MEMBER LOGIN", font(family::poppinsBlack, 64, 900));
    w.image("assets/member_login_text.png", title);
  }
  // Two pictures share the file name lock_icon.png and differ by folder: the bare lock here, the
  // one on a disc under icon.
  w.image("assets/lock_icon.png", padlock(128, false));
  w.image("assets/icon/lock_icon.png", padlock(96, true));
  {
    QImage field = canvas(560, 84);
    QPainter p(&field);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(2, 2, 556, 80);
    p.fillPath(rounded(r, 14), vertical(r, QColor(0x0a, 0x03, 0x03), QColor(0x22, 0x0c, 0x0c)));
    // Past its last stop the gradient stays transparent, so filling the whole field darkens just
    // the top 22 pixels while still following the rounded corners.
    QLinearGradient inset(r.topLeft(), QPointF(r.left(), r.top() + 22));
    inset.setColorAt(0, QColor(0, 0, 0, 150));
    inset.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillPath(rounded(r, 14), inset);
    goldFrame(p, r, 14, 3);
    w.image("assets/textfiled_bg.png", field);
  }
  {
    QImage button = pill(480, 112, colour::brightRed, colour::maroon, 7, 0.4);
    QPainter p(&button);
    TextStyle label;
    label.fill = Qt::white;
    label.stroke = QColor(0x40, 0x00, 0x00);
    label.strokeWidth = 3;
    // The text box is centred on (240, 56), the middle of the 480 by 112 pill; resizing the pill
    // means moving the box too.
    text(p, QRectF(40, 24, 400, 64), "LOGIN", font(family::poppinsBlack, 56, 900), label);
    w.image("assets/login_btn.png", button);
  }
  {
    QImage age = canvas(320, 100);
    QPainter p(&age);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 5));
    p.setBrush(vertical(QRectF(6, 6, 88, 88), colour::brightRed, colour::maroon));
    p.drawEllipse(QRectF(6, 6, 88, 88));
    TextStyle white;
    white.fill = Qt::white;
    text(p, QRectF(16, 26, 68, 48), "18+", font(family::poppinsBlack, 40, 900), white);
    TextStyle cream;
    cream.fill = colour::cream;
    text(p, QRectF(108, 22, 204, 28), "PLAY", font(family::poppins, 26, 700), cream,
         Qt::AlignLeft | Qt::AlignVCenter);
    text(p, QRectF(108, 54, 204, 28), "RESPONSIBLY", font(family::poppins, 26, 700), cream,
         Qt::AlignLeft | Qt::AlignVCenter);
    w.image("assets/18_plus.png", age);
  }
  w.image("assets/icon/close_icon.png",
          roundButton(96, QColor(0xf0, 0x40, 0x40), QColor(0x80, 0x04, 0x0a), 0));
  w.image("assets/icon/minimize_icon.png",
          roundButton(96, QColor(0x5a, 0x3a, 0x20), QColor(0x1a, 0x0c, 0x06), 1));
  w.image("assets/icon/left_dash_polygon.png", arrow(false));
  w.image("assets/icon/right_dash_poylgon.png", arrow(true));
  {
    QImage grid(1280, 600, QImage::Format_ARGB32_Premultiplied);
    // A QImage built from a size starts with uninitialized pixels, and the area outside the
    // rounded corners is never painted, so it has to be cleared first.
    grid.fill(Qt::transparent);
    QPainter p(&grid);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, 1280, 600);
    p.fillPath(rounded(r, 22), vertical(r, QColor(0x24, 0x08, 0x0a), QColor(0x08, 0x03, 0x03)));
    p.setClipPath(rounded(r, 22));
    glow(p, QPointF(640, 0), 560, QColor(0xc0, 0x14, 0x1c, 70));
    lattice(p, r, 40, QColor(0xff, 0xd0, 0x80, 16));
    // The clip is lifted so that it can't trim the frame, which goes on last to cover the edge of
    // the fill.
    p.setClipping(false);
    goldFrame(p, r.adjusted(1, 1, -1, -1), 22, 3);
    w.image("assets/dasboard_grid_bg.png", grid);
  }
  w.image("assets/lucky_new/green_button.png",
          pill(320, 84, QColor(0x6c, 0xf0, 0x7c), QColor(0x12, 0x8a, 0x34), 5, 0.45));
  // The same size as the brighter button, so one can replace the other without moving the layout.
  w.image("assets/lucky_new/dull_green_button.png",
          pill(320, 84, QColor(0x2c, 0x5a, 0x34), QColor(0x0c, 0x26, 0x12), 3, 0.15));
  w.image("assets/lucky_new/l_button.png", smallArrowButton(false));
  w.image("assets/lucky_new/r_button.png", smallArrowButton(true));
});

}  // namespace
}  // namespace assetgen
