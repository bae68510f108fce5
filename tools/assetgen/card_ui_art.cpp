// The in-game pieces of the two card games that carry a text drawn over them by the screens:
// chips with a plain face for the value, bars and cards with a calm place for "Play", row and
// column spots with a light slot (twelve-card game) or a ribbon and a dark band (card-wheel
// game). Each such place is of a tone its text reads on.
#include <QPainter>

#include "art_kit.h"
#include "generator.h"

namespace assetgen {
namespace {

using namespace art;

const QChar kRanks[] = {'J', 'Q', 'K'};
const char* const kSuitLetters = "HSDC";
const char* const kSuitNames[] = {"heart", "spade", "diamond", "club"};

// A casino chip whose face is left plain for the value the screen writes on it: light (for black
// figures) or dark (for white ones).
QImage plainChip(int size, int value, bool lightFace) {
  QImage image = canvas(size, size);
  QPainter p(&image);
  const QColor base = chipColour(value);
  ChipLook look;
  look.faceLight = QPointF(0.05, 0.07);
  look.faceTones = lightFace ? std::pair(QColor(0xff, 0xfd, 0xf4), QColor(0xf0, 0xe2, 0xbc))
                             : std::pair(base.darker(160), base.darker(260));
  look.gloss = 0.18;
  chip(p, QRectF(0, 0, size, size), base, QString(), look);
  return image;
}

// A pill-shaped bar with a gold frame; the middle band stays within the given tones.
QImage bar(int w, int h, const QColor& top, const QColor& bottom) {
  return pillBar(w, h, top, bottom, 0.3);
}

// A card's cream face in `c`, lighter at the top than `foot`, in its gold edge `edge` wide.
void cardFace(QPainter& p, const QRectF& c, qreal radius, const QColor& foot, qreal edge) {
  p.fillPath(rounded(c, radius), vertical(c, QColor(0xff, 0xfd, 0xf6), foot));
  p.setPen(QPen(colour::goldDeep, edge));
  p.setBrush(Qt::NoBrush);
  p.drawPath(rounded(c, radius));
}

// A card's index, in the ink of its suit and without a shadow.
TextStyle indexStyle(int suitIndex) {
  TextStyle plain;
  plain.fill = suitColour(suitIndex);
  plain.shadow = Qt::transparent;
  return plain;
}

// The card face of the twelve-card board: the bar under it hides its lower half, so the rank
// and the suit stand large in the upper half.
QImage peekingCard(int w, int h, QChar rank, int suitIndex) {
  return painted(w, h, [&](QPainter& p) {
    const QRectF c(w * 0.03, h * 0.02, w * 0.94, h * 0.96);
    const qreal radius = w * 0.08;
    cardFace(p, c, radius, QColor(0xf1, 0xe6, 0xc8), w * 0.02);
    const TextStyle plain = indexStyle(suitIndex);
    text(p, QRectF(c.left() + w * 0.06, c.top() + h * 0.03, w * 0.5, h * 0.36), QString(rank),
         font(family::baskerville, h * 0.34, 700), plain, Qt::AlignLeft | Qt::AlignTop);
    drawSuit(p, suitIndex, QRectF(c.right() - w * 0.48, c.top() + h * 0.05, w * 0.4, h * 0.3),
             false);
    // A small crown or plume under them says it is a court card, above the bar's reach.
    p.setPen(QPen(colour::goldDeep, w * 0.015));
    p.drawLine(QPointF(c.left() + w * 0.1, c.top() + h * 0.43),
               QPointF(c.right() - w * 0.1, c.top() + h * 0.43));
  });
}

// A spot of the twelve-card board: a round medallion with its rank or suit at the left and a
// cream slot at the right, where "Play" or the stake's chip stands.
QImage slotSpot(int h, QChar rank, int suitIndex) {
  const int w = int(h * 1.45);
  return painted(w, h, [&](QPainter& p) {
    const qreal s = h;
    const QRectF slot(s * 0.72, s * 0.3, w - s * 0.75, s * 0.6);
    glow(p, slot.center() + QPointF(0, s * 0.03), slot.width() * 0.6, QColor(0, 0, 0, 110));
    p.fillPath(rounded(slot, slot.height() * 0.3),
               vertical(slot, QColor(0xff, 0xf8, 0xe2), QColor(0xf0, 0xdc, 0xa8)));
    p.setPen(QPen(gold(slot.topLeft(), slot.bottomRight()), s * 0.035));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rounded(slot, slot.height() * 0.3));
    // The medallion over the slot's left end.
    const QRectF disc(s * 0.03, s * 0.03, s * 0.94, s * 0.94);
    glow(p, disc.center() + QPointF(0, s * 0.03), s * 0.5, QColor(0, 0, 0, 130));
    p.setPen(Qt::NoPen);
    p.setBrush(gold(disc.topLeft(), disc.bottomRight()));
    p.drawEllipse(disc);
    const QRadialGradient g =
        radial(QPointF(s * 0.42, s * 0.36), s * 0.6, QColor(0x1a, 0x3a, 0x90).lighter(160),
               QColor(0x1a, 0x3a, 0x90).darker(150));
    p.setBrush(g);
    const QRectF inner = disc.adjusted(s * 0.07, s * 0.07, -s * 0.07, -s * 0.07);
    p.drawEllipse(inner);
    if (suitIndex >= 0) {
      drawSuit(p, suitIndex, QRectF(s * 0.25, s * 0.2, s * 0.5, s * 0.5));
      for (int i = 0; i < 3; ++i) {
        drawSuit(p, suitIndex, QRectF(s * (0.33 + i * 0.12), s * 0.72, s * 0.1, s * 0.1), false);
      }
    } else {
      goldText(p, QRectF(s * 0.2, s * 0.12, s * 0.6, s * 0.58), QString(rank),
               font(family::baskerville, s * 0.56, 700));
      for (int i = 0; i < 4; ++i) {
        drawSuit(p, i, QRectF(s * (0.29 + i * 0.11), s * 0.72, s * 0.09, s * 0.09), false);
      }
    }
    gloss(p, inner, s * 0.4, 0.18);
  });
}

// A medallion of the card-wheel board: a gold disc over its shadow (`glowRadius` wide) and a
// face of `face` inside its gold ring of `ring`; returns the face's box. `s` is the picture's
// side.
QRectF medallion(QPainter& p, qreal s, const QRectF& disc, qreal glowRadius,
                 const QRadialGradient& face, qreal ring) {
  glow(p, disc.center() + QPointF(0, s * 0.03), glowRadius, QColor(0, 0, 0, 130));
  p.setPen(Qt::NoPen);
  p.setBrush(gold(disc.topLeft(), disc.bottomRight()));
  p.drawEllipse(disc);
  p.setBrush(face);
  const QRectF inner = disc.adjusted(ring, ring, -ring, -ring);
  p.drawEllipse(inner);
  return inner;
}

// A row spot of the card-wheel board: a crimson medallion with its rank, and a cream ribbon
// along the bottom for the dark "Play".
QImage ribbonSpot(int size, QChar rank) {
  return painted(size, size, [&](QPainter& p) {
    const qreal s = size;
    const QRadialGradient g = radial(QPointF(s * 0.42, s * 0.3), s * 0.55, QColor(0xd0, 0x20, 0x30),
                                     QColor(0x5a, 0x04, 0x0c));
    medallion(p, s, QRectF(s * 0.08, s * 0.01, s * 0.84, s * 0.84), s * 0.46, g, s * 0.06);
    goldText(p, QRectF(s * 0.25, s * 0.1, s * 0.5, s * 0.52), QString(rank),
             font(family::baskerville, s * 0.5, 700));
    const QRectF ribbon(s * 0.04, s * 0.74, s * 0.92, s * 0.24);
    const QPainterPath band =
        polygon({QPointF(ribbon.left(), ribbon.top()), QPointF(ribbon.right(), ribbon.top()),
                 QPointF(ribbon.right() - ribbon.height() * 0.3, ribbon.center().y()),
                 QPointF(ribbon.right(), ribbon.bottom()), QPointF(ribbon.left(), ribbon.bottom()),
                 QPointF(ribbon.left() + ribbon.height() * 0.3, ribbon.center().y())});
    p.setPen(QPen(gold(ribbon.topLeft(), ribbon.bottomRight()), s * 0.02));
    p.setBrush(vertical(ribbon, QColor(0xff, 0xf8, 0xe6), QColor(0xf2, 0xe0, 0xb4)));
    p.drawPath(band);
  });
}

// A column spot of the card-wheel board: its suit small at the top of a deep crimson medallion,
// whose middle stays dark and plain for the white "Play".
QImage bandSpot(int size, int suitIndex) {
  return painted(size, size, [&](QPainter& p) {
    const qreal s = size;
    const QRadialGradient g = radial(QPointF(s * 0.5, s * 0.45), s * 0.5, QColor(0x4a, 0x02, 0x0a),
                                     QColor(0x7a, 0x0a, 0x16));
    const QRectF inner =
        medallion(p, s, QRectF(s * 0.03, s * 0.03, s * 0.94, s * 0.94), s * 0.5, g, s * 0.07);
    drawSuit(p, suitIndex, QRectF(s * 0.36, s * 0.1, s * 0.28, s * 0.24));
    for (int i = 0; i < 3; ++i) {
      drawSuit(p, suitIndex, QRectF(s * (0.35 + i * 0.11), s * 0.72, s * 0.08, s * 0.08), false);
    }
    p.setPen(QPen(QColor(255, 215, 120, 90), s * 0.01));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(inner.adjusted(s * 0.03, s * 0.03, -s * 0.03, -s * 0.03));
  });
}

// The card face of the card-wheel board: the court picture above, a plain cream foot for the
// "Play" written on it.
QImage footedCard(int w, int h, QChar rank, int suitIndex) {
  return painted(w, h, [&](QPainter& p) {
    const QRectF c(w * 0.02, h * 0.02, w * 0.96, h * 0.96);
    const qreal radius = h * 0.06;
    cardFace(p, c, radius, QColor(0xfb, 0xf3, 0xde), h * 0.014);
    const TextStyle plain = indexStyle(suitIndex);
    const QRectF index(c.left() + w * 0.04, c.top() + h * 0.03, w * 0.14, h * 0.16);
    text(p, index, QString(rank), font(family::baskerville, h * 0.15, 700), plain);
    drawSuit(p, suitIndex, QRectF(index.left(), index.bottom(), index.width(), h * 0.12), false);
    // The court window over the upper two thirds.
    const QRectF panel(c.left() + w * 0.22, c.top() + h * 0.06, c.width() - w * 0.44, h * 0.6);
    QLinearGradient wash(panel.topLeft(), panel.bottomLeft());
    wash.setColorAt(0, suitIndex % 2 == 0 ? QColor(0xff, 0xe3, 0xde) : QColor(0xe6, 0xe6, 0xf2));
    wash.setColorAt(1, QColor(0xfb, 0xee, 0xc8));
    p.fillPath(rounded(panel, h * 0.04), wash);
    p.setPen(QPen(gold(panel.topLeft(), panel.bottomRight()), h * 0.016));
    p.drawPath(rounded(panel, h * 0.04));
    goldText(p,
             QRectF(panel.left(), panel.top() + panel.height() * 0.08, panel.width(),
                    panel.height() * 0.5),
             QString(rank), font(family::baskerville, panel.height() * 0.46, 700));
    drawSuit(p, suitIndex,
             QRectF(panel.center().x() - panel.width() * 0.16, panel.top() + panel.height() * 0.6,
                    panel.width() * 0.32, panel.height() * 0.32),
             false);
  });
}

const Register cardUi([](Writer& w) {
  const QString r12 = "assets/ruror_12/";
  const QString qj = "assets/quorlo_joker/";
  for (int v : {1, 2, 5, 10, 50, 100, 500}) {
    w.image(r12 + QString("luck_bet_chips/%1.png").arg(v), plainChip(144, v, true));
  }
  for (int v : {5, 10, 50, 100, 500}) {
    w.image(qj + QString("amount_chip/%1.png").arg(v), plainChip(160, v, false));
    w.image(qj + QString("amount_chip/bet_chip/%1_chip.png").arg(v), plainChip(128, v, true));
  }
  // Light enough for the black "Play" across its whole height.
  w.image(r12 + "ruror_12_cards/red_bar.png",
          bar(356, 164, QColor(0xff, 0x9e, 0x96), QColor(0xe5, 0x45, 0x40)));
  for (int k = 0; k < 3; ++k) {
    const QChar rank = kRanks[k];
    w.image(r12 + "lucky_symbol/all_" + QString(rank).toLower() + ".png", slotSpot(180, rank, -1));
    w.image(qj + "symbol/all_" + QString(rank).toLower() + ".png", ribbonSpot(180, rank));
    for (int s = 0; s < 4; ++s) {
      w.image(r12 + "ruror_12_cards/" + rank + kSuitLetters[s] + ".png",
              peekingCard(180, 250, rank, s));
      w.image(qj + "card/" + rank + kSuitLetters[s] + ".png", footedCard(278, 260, rank, s));
    }
  }
  for (int s = 0; s < 4; ++s) {
    w.image(r12 + "lucky_symbol/all_" + kSuitNames[s] + ".png", slotSpot(180, QChar(), s));
    w.image(qj + "symbol/all_" + kSuitNames[s] + ".webp", bandSpot(180, s));
  }
});

}  // namespace
}  // namespace assetgen
