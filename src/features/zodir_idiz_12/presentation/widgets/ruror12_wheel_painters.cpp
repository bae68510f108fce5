/*
 * Draws the two rings of the card wheel and the pointer frame over sector 0. Each public painter
 * saves the painter, enters a design square centred on the origin, draws in design units and
 * restores. Both rings go through one routine that fills twelve sectors, rules the lines between
 * them and calls back for each symbol. Symbols come from the cut-out images when the map has them,
 * and are otherwise drawn as paths.
 */
#include "features/zodir_idiz_12/presentation/widgets/ruror12_wheel_painters.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

#include <functional>

namespace tamvi::ruror12::ring_painter {
namespace {

// These strings are the lookup keys of the symbol map, so they must match the keys used when it is
// filled. The suit order must also match the indices of suitPath.
const QString kRanks[3] = {QStringLiteral("Q"), QStringLiteral("J"), QStringLiteral("K")};
const QString kSuits[4] = {QStringLiteral("♥"), QStringLiteral("♠"), QStringLiteral("♦"),
                           QStringLiteral("♣")};

// Enters the design square: origin at the box's centre, one unit a design unit.
void enter(QPainter& p, const QRectF& box, const CardWheelStyle& s) {
  // The translation comes before the scale because the centre is given in box units. Only the
  // width sets the scale, so 614 units of box make k = 2.
  p.translate(box.center());
  const double k = box.width() / s.design;
  p.scale(k, k);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// With y pointing down, 0 degrees is to the right, -90 is straight up, and growing angles run
// clockwise.
QPointF polar(double r, double deg) {
  const double a = qDegreesToRadians(deg);
  return {r * std::cos(a), r * std::sin(a)};
}

void fillSectors(QPainter& p, const CardWheelStyle& s, double outer, double inner,
                 const std::array<QColor, 3>& odd, const std::array<QColor, 3>& even,
                 std::array<double, 3> stops) {
  p.setPen(Qt::NoPen);
  // Starting at -105 puts sector 0 between -105 and -75 degrees, centred on straight up. Sector 3
  // spans -15 to 15 and points right.
  for (int i = 0; i < 12; ++i) {
    QRadialGradient g(QPointF(0, 0), outer);
    const auto& c = (i % 2) ? odd : even;
    // Stops are fractions of the outer radius measured from the wheel's centre, not from the
    // ring's inner edge. In the outer ring 0.7 * 153.5 is about 107, so the middle colour falls at
    // the inner edge.
    for (int k = 0; k < 3; ++k) g.setColorAt(stops[k], c[k]);
    p.setBrush(g);
    p.drawPath(sector(i * 30.0 - 105.0, outer, inner));
  }
  Q_UNUSED(s);
}

void dividers(QPainter& p, const CardWheelStyle& s, double from, double to) {
  p.setPen(QPen(s.divider, 0.7));
  // One line at each sector's start is enough, since it is also the end of the sector before.
  for (int i = 0; i < 12; ++i) {
    const double deg = i * 30.0 - 105.0;
    p.drawLine(polar(from, deg), polar(to, deg));
  }
}

// A ring between `outer` and `inner`: its sectors, the lines between them, and what `symbol`
// draws in sector i, turned to it.
void band(QPainter& p, const CardWheelStyle& s, double outer, double inner,
          const std::array<QColor, 3>& odd, const std::array<QColor, 3>& even,
          std::array<double, 3> stops, const std::function<void(int)>& symbol) {
  fillSectors(p, s, outer, inner, odd, even, stops);
  dividers(p, s, inner, outer);
  for (int i = 0; i < 12; ++i) {
    // Each symbol is drawn as if in sector 0, and the rotation carries it to sector i. The save
    // and restore also undo any move the callback makes, which would otherwise add up from sector
    // to sector.
    p.save();
    p.rotate(i * 30.0);
    symbol(i);
    p.restore();
  }
}

// The largest rectangle of the image's proportions within w x h, centred on `centre`.
QRectF fitted(const QImage& image, QPointF centre, double w, double h) {
  const QSizeF own = image.size();
  // An empty image would divide by zero below.
  if (own.isEmpty()) return {};
  // The smaller ratio wins: a 114 x 132 image in 30 x 32 is scaled by 32 / 132 to about 27.6 x 32.
  const double k = std::min(w / own.width(), h / own.height());
  const QSizeF size = own * k;
  return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
}

// A missing map, a missing key and a null image all give nullptr, which tells the caller to draw
// the shape itself. The pointer leads into the map, so it is valid only while the map lives.
const QImage* symbolOf(const WheelSymbolMap& symbols, const QString& key) {
  if (!symbols) return nullptr;
  auto it = symbols->constFind(key);
  return it == symbols->constEnd() || it->isNull() ? nullptr : &*it;
}

void letter(QPainter& p, const CardWheelStyle& s, const WheelSymbolMap& symbols, int rank) {
  const QString& text = kRanks[rank];
  const double dx = rank == 0 ? 0 : -2;
  if (const QImage* image = symbolOf(symbols, text)) {
    p.drawImage(fitted(*image, QPointF(dx, -s.letterImageR), 30, 32), *image);
    return;
  }
  QFont font(QStringLiteral("Georgia"));
  font.setFamilies({QStringLiteral("Georgia"), QStringLiteral("Times New Roman"),
                    QStringLiteral("Noto Serif"), QStringLiteral("DejaVu Serif"),
                    QStringLiteral("serif")});
  font.setPixelSize(37);
  font.setWeight(QFont::Bold);
  QPainterPath path;
  path.addText(0, 0, font, text);
  const QRectF b = path.boundingRect();
  // Centring the outline's bounding box places the visible glyph the same way whatever the chosen
  // font's baseline and side bearings are.
  path.translate(QPointF(dx, -s.letterTextR) - b.center());
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(s.letterShadow.red(), s.letterShadow.green(), s.letterShadow.blue(), 170));
  p.drawPath(path.translated(0, 1));
  p.setBrush(s.letter);
  p.drawPath(path);
}

// Draws about the origin, so the caller must first move the painter to the suit's place.
void suit(QPainter& p, const CardWheelStyle& s, const WheelSymbolMap& symbols, int index) {
  if (const QImage* image = symbolOf(symbols, kSuits[index])) {
    p.drawImage(fitted(*image, QPointF(0, 0), 32, 32), *image);
    return;
  }
  const QPainterPath path = suitPath(index);
  const bool red = index == 0 || index == 2;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(s.suitShadow.red(), s.suitShadow.green(), s.suitShadow.blue(), 150));
  p.drawPath(path.translated(0, 1.5));
  QLinearGradient g(QPointF(-14, -15), QPointF(14, 15));
  const auto& c = red ? s.redSuit : s.blackSuit;
  g.setColorAt(0.0, c[0]);
  g.setColorAt(0.42, c[1]);
  g.setColorAt(1.0, c[2]);
  p.setBrush(g);
  p.setPen(QPen(red ? s.redSuitLine : s.blackSuitLine, 0.85));
  p.drawPath(path);
}

// Runs from the bottom tip at (0, 13) up the left side to the notch at (0, -9) and down the
// mirrored right side.
QPainterPath heart() {
  QPainterPath h;
  h.moveTo(0, 13);
  h.cubicTo(-3, 8, -14, 1, -14, -6);
  h.cubicTo(-14, -15, -4, -17, 0, -9);
  h.cubicTo(4, -17, 14, -15, 14, -6);
  h.cubicTo(14, 1, 3, 8, 0, 13);
  h.closeSubpath();
  return h;
}

}  // namespace

QPainterPath sector(double startDeg, double outer, double inner) {
  QPainterPath path;
  path.arcMoveTo(QRectF(-outer, -outer, 2 * outer, 2 * outer), -startDeg);
  // Qt's arcs run counter-clockwise for positive sweeps on a y-up reading; on screen (y down) a
  // negative sweep runs clockwise.
  path.arcTo(QRectF(-outer, -outer, 2 * outer, 2 * outer), -startDeg, -30);
  // The inner arc runs back the other way, and arcTo adds the straight edge leading to it. For
  // -105 the outer arc goes from 105 to 75 in Qt's angles and the inner one from 75 to 105;
  // closing the path adds the last edge.
  path.arcTo(QRectF(-inner, -inner, 2 * inner, 2 * inner), -(startDeg + 30), 30);
  path.closeSubpath();
  return path;
}

QPainterPath suitPath(int index) {
  switch (index) {
    case 0:
      return heart();
    case 1: {
      QTransform turn;
      turn.rotate(180);
      QPainterPath stem;
      stem.moveTo(-2, 5);
      stem.quadTo(-2, 11, -7, 14);
      stem.lineTo(7, 14);
      stem.quadTo(2, 11, 2, 5);
      stem.closeSubpath();
      // The stem starts at y = 5, above the turned heart's notch at y = 9, so the two overlap.
      // Uniting them leaves one outline, with no inner lines when the path is stroked.
      return turn.map(heart()).united(stem);
    }
    case 2: {
      QPainterPath d;
      d.moveTo(0, -14);
      d.lineTo(12, 0);
      d.lineTo(0, 14);
      d.lineTo(-12, 0);
      d.closeSubpath();
      return d;
    }
    default: {
      QPainterPath c;
      for (QPointF centre : {QPointF(0, -7), QPointF(-7, 2), QPointF(7, 2)}) {
        QPainterPath circle;
        circle.addEllipse(centre, 7, 7);
        c = c.united(circle);
      }
      QPainterPath stem;
      stem.moveTo(-3, 1);
      stem.lineTo(3, 1);
      stem.quadTo(2, 10, 7, 14);
      stem.lineTo(-7, 14);
      stem.quadTo(-2, 10, -3, 1);
      stem.closeSubpath();
      return c.united(stem);
    }
  }
}

void paintOuter(QPainter& p, const QRectF& box, const WheelSymbolMap& symbols,
                const CardWheelStyle& s) {
  p.save();
  enter(p, box, s);
  // The ranks repeat every three sectors, so sector 5 shows K. The first colour set goes to odd
  // sectors, which makes sector 0 dark.
  band(p, s, s.outerR, s.midR, s.outerBright, s.outerDark, {0.0, 0.7, 1.0},
       [&](int i) { letter(p, s, symbols, i % 3); });
  // The band leaves its last brush set; without clearing it the rim circles would be filled over
  // the ring.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(s.rim, 0.8));
  p.drawEllipse(QPointF(0, 0), s.midR, s.midR);
  p.drawEllipse(QPointF(0, 0), s.outerR, s.outerR);
  p.restore();
}

void paintInner(QPainter& p, const QRectF& box, const WheelSymbolMap& symbols,
                const CardWheelStyle& s) {
  p.save();
  enter(p, box, s);
  band(p, s, s.midR, s.innerR, s.innerLight, s.innerOrange, {0.6, 0.83, 1.0}, [&](int i) {
    p.translate(0, -s.suitR);
    // Suits repeat every four sectors against three for ranks, so with both rings unturned the
    // twelve sectors pair each rank with each suit once.
    suit(p, s, symbols, i % 4);
  });
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(s.rim, 2.0));
  p.drawEllipse(QPointF(0, 0), s.innerR, s.innerR);
  p.setPen(QPen(s.rim, 0.8));
  p.drawEllipse(QPointF(0, 0), s.midR, s.midR);
  p.restore();
}

void paintSelector(QPainter& p, const QRectF& box, const CardWheelStyle& s) {
  p.save();
  enter(p, box, s);
  // The frame spans both rings, from the inner radius to the outer one.
  const QPainterPath outline = sector(-105, s.outerR, s.innerR);
  p.setBrush(Qt::NoBrush);
  // Three strokes of falling width follow the same outline, so the order matters: the 3.5 gold
  // line leaves 0.75 of the dark one showing on either side.
  p.setPen(QPen(s.pointerDark, 5.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(outline);
  QLinearGradient g(QPointF(-42, -154), QPointF(42, -67));
  g.setColorAt(0.0, s.pointerGold[0]);
  g.setColorAt(0.5, s.pointerGold[1]);
  g.setColorAt(1.0, s.pointerGold[2]);
  p.setPen(QPen(QBrush(g), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(outline);
  p.setPen(QPen(s.pointerLight, 0.7));
  p.drawPath(outline);
  p.restore();
}

}  // namespace tamvi::ruror12::ring_painter
