// The two card games: Ruror12 (blue and gold) and QuorloJoker (crimson and gold). Backgrounds,
// boards, cards, chips, symbols, multipliers, wheels and their frames, popups.
#include <QPainter>

#include <cmath>
#include <functional>
#include <numbers>

#include "art_kit.h"
#include "generator.h"

namespace assetgen {
namespace {

using namespace art;

constexpr double kPi = std::numbers::pi;
const QChar kRanks[] = {'J', 'Q', 'K'};

QImage gameBackground(const QColor& centre, const QColor& edge, const QColor& light, QPointF source,
                      uint64_t seed) {
  return painted(1600, 900, [&](QPainter& p) {
    const QRectF r(0, 0, 1600, 900);
    backdrop(p, r, centre, edge);
    rays(p, r, source, 30, QColor(light.red(), light.green(), light.blue(), 16), 860);
    glow(p, source, 460, QColor(light.red(), light.green(), light.blue(), 50));
    lattice(p, r, 60, QColor(0xff, 0xd0, 0x80, 12));
    Rng rng(seed);
    bokeh(p, r, 46, QColor(light.red(), light.green(), light.blue(), 46), rng);
    strewnSuits(p,
                {.count = 10,
                 .minSize = 80,
                 .maxSize = 180,
                 .opacity = 0.07,
                 .top = 60,
                 .bottom = 860,
                 .tilt = 35},
                rng);
  });
}

QImage felt(int w, int h, const QColor& centre, const QColor& edge) {
  return painted(w, h, [&](QPainter& p) {
    const QRectF r(2, 2, w - 4, h - 4);
    const QRadialGradient g = radial(r.center(), std::max(w, h) * 0.65, centre, edge);
    p.fillPath(rounded(r, 26), g);
    p.save();
    p.setClipPath(rounded(r, 26));
    lattice(p, r, 36, QColor(255, 255, 255, 10));
    p.restore();
    goldFrame(p, r, 26, 8);
    p.setPen(QPen(QColor(0xff, 0xd8, 0x8a, 90), 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(18, 18, -18, -18), 16, 16);
  });
}

QImage goldPlate(int w, int h, qreal radius) {
  return painted(w, h, [&](QPainter& p) {
    const QRectF r(2, 2, w - 4, h - 4);
    p.fillPath(rounded(r, radius), metal(r.topLeft(), r.bottomLeft(), colour::goldLight,
                                         colour::gold, colour::goldDeep));
    gloss(p, r, radius, 0.4);
    p.setPen(QPen(QColor(0x5a, 0x36, 0x00), 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rounded(r, radius));
    p.setPen(QPen(QColor(255, 250, 220, 150), 1.5));
    p.drawPath(rounded(r.adjusted(4, 4, -4, -4), radius - 4));
  });
}

QImage darkPlate(int w, int h, qreal radius, const QColor& top, const QColor& bottom) {
  return painted(w, h, [&](QPainter& p) {
    plate(p, QRectF(2, 2, w - 4, h - 4), radius, top, bottom, std::max(3.0, h * 0.05));
  });
}

QImage limits(int w, int h, const QString& min, const QColor& top, const QColor& bottom) {
  QImage image = darkPlate(w, h, h * 0.16, top, bottom);
  QPainter p(&image);
  TextStyle label;
  label.fill = colour::cream;
  goldText(p, QRectF(w * 0.08, h * 0.12, w * 0.84, h * 0.36), "MIN " + min,
           font(family::poppinsBlack, h * 0.3, 900));
  goldText(p, QRectF(w * 0.08, h * 0.54, w * 0.84, h * 0.32), "MAX NO LIMIT",
           font(family::poppinsBlack, h * 0.26, 900));
  return image;
}

// A suit on an ivory coin: the strips and hubs it stands on are navy, purple or brown, where a
// black spade or club alone would not read.
QImage suitIcon(int size, int suitIndex) {
  return painted(size, size, [&](QPainter& p) {
    const QPointF c(size / 2.0, size / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(gold(QPointF(0, 0), QPointF(size, size)));
    p.drawEllipse(c, size * 0.48, size * 0.48);
    const QRadialGradient face = radial(c - QPointF(size * 0.12, size * 0.14), size * 0.5,
                                        Qt::white, QColor(0xf2, 0xe4, 0xc4));
    p.setBrush(face);
    p.drawEllipse(c, size * 0.43, size * 0.43);
    drawSuit(p, suitIndex, QRectF(size * 0.2, size * 0.2, size * 0.6, size * 0.6));
  });
}

QImage rankLetter(int w, int h, QChar rank) {
  QImage image = canvas(w, h);
  QPainter p(&image);
  goldText(p, QRectF(4, 4, w - 8, h - 8), QString(rank), font(family::baskerville, h * 0.85, 700));
  return image;
}

// The rank letters, j.png to k.png in `rankDir`, and the suit icons, heart_icon.png to
// club_icon.png in `suitDir`.
void ranksAndSuits(Writer& w, const QString& rankDir, const QString& suitDir) {
  for (QChar r : kRanks) w.image(rankDir + QString(r).toLower() + ".png", rankLetter(140, 160, r));
  const char* suitNames[] = {"heart", "spade", "diamond", "club"};
  for (int s = 0; s < 4; ++s) w.image(suitDir + suitNames[s] + "_icon.png", suitIcon(128, s));
}

// The blue hub of a wheel's centre: a gold rim round a lit blue disc `inset` from the edge,
// with a dashed ring on it or not.
QImage blueHub(qreal inset, bool dashedRing) {
  return painted(400, 400, [&](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(gold(QPointF(0, 0), QPointF(400, 400)));
    p.drawEllipse(QRectF(2, 2, 396, 396));
    QRadialGradient g(QPointF(170, 150), 240);
    g.setColorAt(0, QColor(0x4a, 0x9a, 0xff));
    g.setColorAt(0.6, colour::blue);
    g.setColorAt(1, colour::navy);
    p.setBrush(g);
    const QRectF disc(inset, inset, 400 - 2 * inset, 400 - 2 * inset);
    p.drawEllipse(disc);
    if (dashedRing) {
      p.setPen(QPen(QColor(255, 230, 160, 110), 3, Qt::DashLine));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(34, 34, 332, 332));
    }
    gloss(p, disc, disc.width() / 2, 0.25);
  });
}

QImage multiplier(int w, int h, const QString& s, bool silver = false) {
  return painted(w, h, [&](QPainter& p) {
    // The result strips show these about 13 px high: the figures fill the picture, in a light
    // fill with a thin dark edge, so that they still read there on the strips' dark art.
    const QRectF box(2, 2, w - 4, h - 4);
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    if (silver) {
      g.setColorAt(0, Qt::white);
      g.setColorAt(1, QColor(0xc8, 0xc8, 0xd2));
    } else {
      g.setColorAt(0, colour::goldLight);
      g.setColorAt(0.5, QColor(0xff, 0xd8, 0x50));
      g.setColorAt(1, QColor(0xff, 0xb0, 0x20));
    }
    TextStyle style;
    style.fill = g;
    style.stroke = silver ? QColor(0x20, 0x20, 0x28) : QColor(0x50, 0x00, 0x08);
    style.strokeWidth = h * 0.035;
    style.shadow = Qt::transparent;
    text(p, box, s, font(family::poppinsBlack, h * 0.9, 900), style);
  });
}

QImage bar(int w, int h, const QColor& top, const QColor& bottom) {
  return pillBar(w, h, top, bottom, 0.45);
}

QImage banner(int w, int h, const QString& s, const QColor& top, const QColor& bottom) {
  return painted(w, h, [&](QPainter& p) {
    const QRectF band(w * 0.04, h * 0.2, w * 0.92, h * 0.6);
    const QPainterPath ribbon = polygon({QPointF(band.left() - w * 0.03, band.top()),
                                         QPointF(band.right() + w * 0.03, band.top()),
                                         QPointF(band.right() - w * 0.01, band.center().y()),
                                         QPointF(band.right() + w * 0.03, band.bottom()),
                                         QPointF(band.left() - w * 0.03, band.bottom()),
                                         QPointF(band.left() + w * 0.01, band.center().y())});
    p.setPen(QPen(gold(band.topLeft(), band.bottomRight()), h * 0.04));
    p.setBrush(vertical(band, top, bottom));
    p.drawPath(ribbon);
    gloss(p, band, h * 0.1, 0.25);
    TextStyle style;
    style.fill = Qt::white;
    style.stroke = bottom.darker(200);
    style.strokeWidth = h * 0.025;
    style.shadow = QColor(0, 0, 0, 170);
    style.shadowOffset = QPointF(0, h * 0.025);
    text(p, band.adjusted(w * 0.06, h * 0.1, -w * 0.06, -h * 0.1), s,
         font(family::poppinsBlack, h * 0.34, 900), style);
    sparkle(p, QPointF(band.left() + w * 0.03, band.top()), h * 0.12, colour::gold);
    sparkle(p, QPointF(band.right() - w * 0.03, band.bottom()), h * 0.1, colour::gold);
  });
}

// One stop of a ring's sector gradient: its colour on odd and on even sectors.
struct RingStop {
  double at;
  QColor odd, even;
};

// Twelve sectors of the ring from `hole` to `radius` about `c`, sector i spanning i*30-105 ..
// i*30-75 degrees clockwise from +x (Qt counts counter-clockwise), each a radial gradient.
void ringSectors(QPainter& p, QPointF c, double radius, double hole,
                 std::initializer_list<RingStop> stops) {
  const QRectF outer(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
  QPainterPath ringHole;
  ringHole.addEllipse(c, hole, hole);
  for (int i = 0; i < 12; ++i) {
    QRadialGradient g(c, radius);
    const bool odd = i % 2 == 1;
    for (const RingStop& stop : stops) g.setColorAt(stop.at, odd ? stop.odd : stop.even);
    p.fillPath(wedge(c, outer, -(i * 30.0 - 75), 30).subtracted(ringHole), g);
  }
}

// A ring's sprite, a square of `size` pixels: its twelve sectors from `hole` to the edge, and
// `mark(p, i)` for each sector i, drawn about the centre turned i x 30 degrees clockwise from the
// top.
QImage ringSprite(int size, double hole, std::initializer_list<RingStop> stops,
                  const std::function<void(QPainter&, int)>& mark) {
  return painted(size, size, [&](QPainter& p) {
    const QPointF c(size / 2.0, size / 2.0);
    ringSectors(p, c, size / 2.0, hole, stops);
    for (int i = 0; i < 12; ++i) {
      p.save();
      p.translate(c);
      p.rotate(i * 30.0);
      mark(p, i);
      p.restore();
    }
  });
}

// The sprite of the rank ring, one pixel per unit of the wheel's 307-unit design square:
// sectors as the ring painter colours them and the letters Q, J, K in turn, letter k at k x 30
// degrees clockwise from the top and upright towards the rim, at radius 127. No outline circles,
// so that the cutter's flood fill meets only the ring's reds round each letter.
QImage lettersSprite() {
  const QChar letters[3] = {'Q', 'J', 'K'};
  TextStyle style;
  style.fill = colour::cream;
  style.shadow = QColor(0x83, 0x00, 0x00);
  style.shadowOffset = QPointF(0, 1);
  return ringSprite(307, 107,
                    {{0.0, QColor(0xda, 0x00, 0x01), QColor(0x9a, 0x01, 0x02)},
                     {0.7, QColor(0xd8, 0x01, 0x01), QColor(0x9c, 0x02, 0x03)},
                     {1.0, QColor(0xd9, 0x00, 0x02), QColor(0x9d, 0x02, 0x02)}},
                    [&](QPainter& p, int i) {
                      text(p, QRectF(-15, -127 - 16, 30, 32), QString(letters[i % 3]),
                           font(family::baskerville, 34, 700), style);
                    });
}

// The suit ring's sprite: radius 67 to 107, suits in turn at radius 86.
QImage suitsSprite() {
  return ringSprite(
      214, 67,
      {{0.6, QColor(0xf8, 0xcd, 0x03), QColor(0xff, 0xad, 0x00)},
       {0.83, QColor(0xff, 0xdf, 0x28), QColor(0xff, 0xbc, 0x16)},
       {1.0, QColor(0xfb, 0xcf, 0x03), QColor(0xfd, 0x93, 0x03)}},
      [](QPainter& p, int i) { drawSuit(p, i % 4, QRectF(-12, -86 - 12, 24, 24), false); });
}

// A card wheel's plain gold pedestal: its top edge `topHalf` either side of `top`, its foot
// `footHalf` either side at `footY`, its gold running from `shineY` down to `shineEndY`.
void pedestal(QPainter& p, QPointF top, qreal topHalf, qreal footY, qreal footHalf, qreal shineY,
              qreal shineEndY) {
  const QPainterPath stand =
      polygon({QPointF(top.x() - topHalf, top.y()), QPointF(top.x() + topHalf, top.y()),
               QPointF(top.x() + footHalf, footY), QPointF(top.x() - footHalf, footY)});
  p.setPen(QPen(QColor(0x3a, 0x22, 0x00), 3));
  p.setBrush(gold(QPointF(top.x() - footHalf, shineY), QPointF(top.x() + footHalf, shineEndY)));
  p.drawPath(stand);
}

// A card wheel's gold ring from `inner` to `outer` about `c`: a groove of `groove` set `inset`
// into it from both edges, and dark edges `line` wide.
void goldRing(QPainter& p, QPointF c, qreal inner, qreal outer, qreal inset, const QBrush& groove,
              qreal line) {
  QPainterPath ring;
  ring.addEllipse(c, outer, outer);
  ring.addEllipse(c, inner, inner);
  p.fillPath(ring, gold(c - QPointF(outer, outer), c + QPointF(outer, outer)));
  QPainterPath channel;
  channel.addEllipse(c, outer - inset, outer - inset);
  channel.addEllipse(c, inner + inset, inner + inset);
  p.fillPath(channel, groove);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0x3a, 0x22, 0x00), line));
  p.drawEllipse(c, outer, outer);
  p.drawEllipse(c, inner, inner);
}

// The gold frame round the card wheel: 460 x 489 design units at two pixels a unit, rings centred
// at (228, 258) with an outer radius of 153.5; the inside stays clear.
QImage spinnerFrame() {
  const qreal k = 2;
  return painted(static_cast<int>(460 * k), static_cast<int>(489 * k), [&](QPainter& p) {
    const QPointF c(228 * k, 258 * k);
    const qreal inner = 153 * k, outer = 184 * k;
    // Pedestal first, so that the ring sits on it. No plaque on it: the screen writes no label
    // there, and an empty one reads as a missing text.
    pedestal(p, {c.x(), c.y() + 150 * k}, 80 * k, 486 * k, 130 * k, 420 * k, 486 * k);
    QRadialGradient g(c, outer);
    g.setColorAt(inner / outer, colour::navy);
    g.setColorAt(1, QColor(0x02, 0x06, 0x18));
    goldRing(p, c, inner, outer, 9 * k, g, 3);
    marquee(p, c, (inner + outer) / 2, {24, QColor(120, 200, 255), 4 * k, 12 * k, 160});
  });
}

// A wheel picture of 12 sectors whose sector k is centred k x 30 + 2.5 degrees clockwise from the
// top; `symbol` draws sector k's symbol upright towards the rim at `radius` (a fraction of the
// wheel's radius).
template <typename Symbol>
QImage sectorWheel(int size, const QColor& a, const QColor& b, qreal inner, qreal radius,
                   Symbol symbol) {
  return painted(size, size, [&](QPainter& p) {
    const qreal r = size / 2.0 - 2;
    const QPointF c(size / 2.0, size / 2.0);
    const QRectF disc(c.x() - r, c.y() - r, 2 * r, 2 * r);
    // Sector k's middle is 90 - (k x 30 + 2.5) degrees in Qt's counter-clockwise angles.
    wheelBand(p, c, r, a, b,
              {.count = 12,
               .firstMid = 87.5,
               .step = -30,
               .shade = {{{0, 140}, {inner, 115}, {0.9, 100}, {1, 130}}},
               .dividersFrom = r * inner});
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(gold(disc.topLeft(), disc.bottomRight()), r * 0.03));
    p.drawEllipse(c, r * 0.985, r * 0.985);
    for (int k = 0; k < 12; ++k) {
      p.save();
      p.translate(c);
      p.rotate(k * 30.0 + 2.5);
      symbol(p, k, QPointF(0, -r * radius), r);
      p.restore();
    }
  });
}

QImage goldenWheelFrame() {
  const int s = 700;
  return painted(s, s, [&](QPainter& p) {
    // The wheels sit 0.08 of the side above the middle.
    const QPointF c(s * 0.5, s * 0.42);
    const qreal inner = s * 0.378, outer = s * 0.42;
    pedestal(p, {c.x(), c.y() + s * 0.36}, s * 0.14, s * 0.985, s * 0.24, s * 0.8, s);
    goldRing(p, c, inner, outer, s * 0.01, QColor(0x22, 0x02, 0x04), 2.5);
    marquee(p, c, (inner + outer) / 2, {30, QColor(255, 120, 90), s * 0.006, s * 0.016, 170});
  });
}

QImage pointer() {
  return painted(240, 260, [&](QPainter& p) {
    QPainterPath body;
    body.moveTo(120, 250);
    body.cubicTo(70, 170, 20, 120, 20, 80);
    body.arcTo(QRectF(20, 8, 200, 150), 180, -180);
    body.cubicTo(220, 120, 170, 170, 120, 250);
    glow(p, QPointF(120, 120), 120, QColor(0, 0, 0, 120));
    p.setPen(QPen(gold(QPointF(0, 0), QPointF(240, 260)), 10, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.setBrush(vertical(QRectF(0, 0, 240, 260), QColor(0x40, 0x40, 0x48), colour::ink));
    p.drawPath(body);
    const QRadialGradient jewel =
        radial(QPointF(112, 76), 40, QColor(0xff, 0x80, 0x80), QColor(0x90, 0x00, 0x08));
    p.setPen(QPen(colour::gold, 4));
    p.setBrush(jewel);
    p.drawEllipse(QPointF(120, 84), 34, 34);
  });
}

QImage winMarker() {
  return painted(422, 260, [&](QPainter& p) {
    // One sector of the rank ring, seen from the middle of the wheel below it.
    const QPointF c(211, 760);
    const qreal r0 = 520, r1 = 740;
    QPainterPath sector;
    const QRectF outer(c.x() - r1, c.y() - r1, 2 * r1, 2 * r1);
    const QRectF inner(c.x() - r0, c.y() - r0, 2 * r0, 2 * r0);
    sector.arcMoveTo(outer, 90 - 15);
    sector.arcTo(outer, 90 - 15, 30);
    sector.arcTo(inner, 90 + 15, -30);
    sector.closeSubpath();
    for (int pass = 5; pass >= 1; --pass) {
      p.setPen(
          QPen(QColor(80, 255, 120, 30), pass * 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(Qt::NoBrush);
      p.drawPath(sector);
    }
    p.setPen(QPen(QColor(120, 255, 150), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(60, 230, 100, 60));
    p.drawPath(sector);
  });
}

QImage winPanel() {
  return painted(720, 400, [&](QPainter& p) {
    const QRectF r(4, 4, 712, 392);
    const QRadialGradient g =
        radial(r.center(), 420, QColor(0xd8, 0x20, 0x24), QColor(0x30, 0x02, 0x06));
    p.fillPath(rounded(r, 36), g);
    p.save();
    p.setClipPath(rounded(r, 36));
    rays(p, r, r.center(), 24, QColor(255, 210, 120, 50), 420);
    Rng rng(99);
    bokeh(p, r, 24, QColor(255, 230, 150, 70), rng);
    const QRadialGradient hush = radial(r.center(), 240, QColor(0, 0, 0, 90), QColor(0, 0, 0, 0));
    p.fillRect(r, hush);
    p.restore();
    goldFrame(p, r, 36, 12);
    for (QPointF s : {QPointF(60, 60), QPointF(660, 60), QPointF(60, 340), QPointF(660, 340),
                      QPointF(360, 30)}) {
      sparkle(p, s, 24, colour::gold);
    }
  });
}

const Register ruror12([](Writer& w) {
  const QString dir = "assets/ruror_12/";
  w.image(dir + "lucky_game_bg.webp",
          gameBackground(QColor(0x10, 0x2a, 0x6a), QColor(0x02, 0x04, 0x12),
                         QColor(0xff, 0xc8, 0x60), QPointF(1050, 300), 5));
  w.image(dir + "bet_grid_bg.webp",
          felt(992, 549, QColor(0x1a, 0x7a, 0x3e), QColor(0x06, 0x34, 0x16)));
  w.image(dir + "blance_play_bg.png", goldPlate(576, 81, 20));
  w.image(dir + "lucky_btn_bg.webp", goldPlate(352, 72, 18));
  w.image(dir + "lucky_game_history_bg.png",
          darkPlate(656, 108, 18, QColor(0x1a, 0x2e, 0x6a), QColor(0x04, 0x08, 0x1e)));
  w.image(dir + "lucky_min_max_bg.png",
          limits(356, 242, "2", QColor(0x1a, 0x2e, 0x6a), QColor(0x04, 0x08, 0x1e)));
  {
    QImage timer = canvas(300, 300);
    QPainter p(&timer);
    p.setRenderHint(QPainter::Antialiasing);
    const QRadialGradient g =
        radial(QPointF(150, 130), 170, QColor(0x24, 0x44, 0x9a), QColor(0x02, 0x06, 0x1a));
    p.fillRect(timer.rect(), g);
    p.setPen(QPen(QColor(255, 220, 140, 120), 3));
    for (int i = 0; i < 60; ++i) {
      const qreal a = 2 * kPi * i / 60;
      const QPointF d(std::cos(a), std::sin(a));
      p.drawLine(QPointF(150, 150) + d * (i % 5 == 0 ? 118 : 128), QPointF(150, 150) + d * 138);
    }
    w.image(dir + "lucky_timer_bg.png", timer);
  }
  w.image(dir + "lucky_wheel/ruror_12_center_bg_3.png", blueHub(18, false));
  w.image(dir + "lucky_wheel/spinner/frame.png", spinnerFrame());
  w.image(dir + "lucky_wheel/spinner/letters.png", lettersSprite());
  w.image(dir + "lucky_wheel/spinner/suits.png", suitsSprite());
  for (int m = 2; m <= 10; ++m) {
    w.image(dir + QString("lucky_multipl/%1x.png").arg(m),
            multiplier(220, 120, QString("%1X").arg(m)));
  }
  ranksAndSuits(w, dir + "lucky_multipl/", dir + "lucky_symbol/");
  // The chips, the board's spots, cards and play bar: card_ui_art.cpp.
  w.image(dir + "ruror_12_cards/green_bar.png",
          bar(356, 164, QColor(0x6a, 0xf0, 0x7a), QColor(0x0c, 0x7a, 0x2c)));
  w.image(dir + "ruror_12_cards/blue_bar.png",
          bar(356, 164, QColor(0x6a, 0xb0, 0xff), QColor(0x0c, 0x34, 0x9a)));
});

const Register quorloJoker([](Writer& w) {
  const QString dir = "assets/quorlo_joker/";
  w.image(dir + "quorlo_background.jpg",
          gameBackground(QColor(0x6a, 0x06, 0x12), QColor(0x0a, 0x01, 0x03),
                         QColor(0xff, 0xc0, 0x50), QPointF(420, 330), 8));
  w.image(dir + "bet_grid_bg.png",
          felt(992, 567, QColor(0x7a, 0x0e, 0x1c), QColor(0x2a, 0x02, 0x08)));
  // The chips, the board's spots and cards: card_ui_art.cpp.
  w.image(dir + "amount_chip/bet_chip/blue_bar.webp",
          bar(300, 120, QColor(0x6a, 0xb0, 0xff), QColor(0x0c, 0x34, 0x9a)));
  w.image(dir + "amount_chip/bet_chip/green_bar.webp",
          bar(300, 120, QColor(0x6a, 0xf0, 0x7a), QColor(0x0c, 0x7a, 0x2c)));
  w.image(dir + "bet_sucessfully.webp", banner(1024, 256, "BET PLACED SUCCESSFULLY",
                                               QColor(0x2a, 0xc0, 0x5a), QColor(0x0a, 0x5a, 0x24)));
  w.image(dir + "no_more_bets.webp",
          banner(1024, 256, "NO MORE BETS", colour::brightRed, QColor(0x6a, 0x02, 0x08)));
  w.image(dir + "btn/btn_bg.webp", goldPlate(368, 110, 24));
  w.image(dir + "game_history_bg.png",
          darkPlate(400, 100, 18, QColor(0x7a, 0x0a, 0x14), QColor(0x24, 0x02, 0x06)));
  w.image(dir + "min_max_bg.webp",
          limits(496, 226, "5", QColor(0x6a, 0x08, 0x12), QColor(0x1a, 0x01, 0x04)));
  w.image(dir + "play_win_bg.webp",
          darkPlate(630, 108, 22, QColor(0x5a, 0x08, 0x10), QColor(0x14, 0x01, 0x03)));
  {
    QImage timer = darkPlate(300, 300, 40, QColor(0x3a, 0x08, 0x0c), colour::ink);
    QPainter p(&timer);
    p.setRenderHint(QPainter::Antialiasing);
    glow(p, QPointF(150, 150), 120, QColor(255, 80, 60, 50));
    w.image(dir + "timer_bg.webp", timer);
  }
  ranksAndSuits(w, dir + "text_symbol/", dir + "symbol/");
  // The case of the X differs between the files and belongs to their names.
  w.image(dir + "text_symbol/n_text.png", multiplier(220, 120, "1X", true));
  for (int m = 2; m <= 20; ++m) {
    const bool upper = m <= 10 && m != 3;
    w.image(dir + QString("text_symbol/%1%2.png").arg(m).arg(upper ? "X" : "x"),
            multiplier(220, 120, QString("%1X").arg(m)));
  }
  const QChar wheelRanks[3] = {'Q', 'J', 'K'};
  w.image(dir + "wheel/red_wheel.png",
          sectorWheel(760, QColor(0xd8, 0x12, 0x1c), QColor(0x8a, 0x02, 0x0a), 0.73, 0.865,
                      [&](QPainter& p, int k, QPointF at, qreal r) {
                        goldText(p, QRectF(at.x() - r * 0.1, at.y() - r * 0.1, r * 0.2, r * 0.2),
                                 QString(wheelRanks[k % 3]),
                                 font(family::baskerville, r * 0.2, 700));
                      }));
  w.image(dir + "wheel/white_wheel.png",
          sectorWheel(556, QColor(0xfa, 0xf6, 0xec), QColor(0xd8, 0xd2, 0xc4), 0.55, 0.78,
                      [](QPainter& p, int k, QPointF at, qreal r) {
                        drawSuit(p, k % 4,
                                 QRectF(at.x() - r * 0.13, at.y() - r * 0.13, r * 0.26, r * 0.26));
                      }));
  w.image(dir + "wheel/blue_wheel_bg.png", blueHub(16, true));
  w.image(dir + "wheel/green_win.png", winMarker());
  w.image(dir + "wheel/luck_card_wheel_bg.webp", goldenWheelFrame());
  w.image(dir + "wheel/black_top_wheel.webp", pointer());
  w.image(dir + "you_have_win_bg.webp", winPanel());
});

}  // namespace
}  // namespace assetgen
