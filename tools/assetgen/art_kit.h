#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRectF>
#include <QString>

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

#include "sound_kit.h"

// Drawing helpers shared by the art recipes: the terminal's palette (black, gold, red), metal
// gradients, frames, glossy plates, outlined labels, suits, chips, cards and wheels.
namespace assetgen::art {

namespace colour {
inline const QColor ink{0x0b, 0x07, 0x06};
inline const QColor night{0x1a, 0x0d, 0x0b};
inline const QColor maroon{0x5c, 0x05, 0x0b};
inline const QColor red{0xc4, 0x12, 0x1f};
inline const QColor brightRed{0xe8, 0x2a, 0x2a};
inline const QColor goldLight{0xff, 0xf1, 0xb0};
inline const QColor gold{0xf2, 0xc1, 0x4e};
inline const QColor goldDeep{0xb8, 0x80, 0x12};
inline const QColor bronze{0x6e, 0x45, 0x05};
inline const QColor cream{0xff, 0xf5, 0xcd};
inline const QColor green{0x1f, 0xa2, 0x46};
inline const QColor deepGreen{0x0b, 0x4d, 0x22};
inline const QColor blue{0x1d, 0x5f, 0xd1};
inline const QColor navy{0x0a, 0x16, 0x3d};
inline const QColor purple{0x6a, 0x1b, 0x9a};
inline const QColor pink{0xe9, 0x3f, 0x8e};
}  // namespace colour

// Font families registered from the shipped files.
namespace family {
inline const QString poppins = QStringLiteral("Poppins");
inline const QString poppinsBlack = QStringLiteral("Poppins Black");
inline const QString poppinsExtraBold = QStringLiteral("Poppins ExtraBold");
inline const QString poppinsSemiBold = QStringLiteral("Poppins SemiBold");
inline const QString baskerville = QStringLiteral("Libre Baskerville");
inline const QString roboto = QStringLiteral("Roboto");
inline const QString condensed = QStringLiteral("Ubuntu Condensed");
}  // namespace family

QImage canvas(int w, int h);
// A transparent `w` x `h` picture that `draw` paints with an antialiased painter: how most of
// the art begins.
QImage painted(int w, int h, const std::function<void(QPainter&)>& draw);
QFont font(const QString& familyName, qreal pixelSize, int weight = 400);
QPainterPath rounded(const QRectF& r, qreal radius);

// Polished metal from `from` to `to`: light, mid, dark bands like a lit bevel.
QLinearGradient gold(QPointF from, QPointF to);
QLinearGradient metal(QPointF from, QPointF to, const QColor& light, const QColor& mid,
                      const QColor& dark);
QLinearGradient vertical(const QRectF& r, const QColor& top, const QColor& bottom);
// Down `r` through `stops` (position from 0 at the top to 1 at the bottom, colour).
QLinearGradient vertical(const QRectF& r, std::initializer_list<QGradientStop> stops);
// From `inside` at `centre` to `rim` at `radius` from it.
QRadialGradient radial(QPointF centre, qreal radius, const QColor& inside, const QColor& rim);

// A bevelled gold border along the inside of `r`.
void goldFrame(QPainter& p, const QRectF& r, qreal radius, qreal width);
// A filled plate with a gold frame and a soft top gloss.
void plate(QPainter& p, const QRectF& r, qreal radius, const QColor& top, const QColor& bottom,
           qreal frame);
// The glossy highlight over the upper half of a rounded shape.
void gloss(QPainter& p, const QRectF& r, qreal radius, qreal strength = 0.35);
// A soft radial light.
void glow(QPainter& p, QPointF centre, qreal radius, const QColor& colour);
// A four-pointed sparkle.
void sparkle(QPainter& p, QPointF centre, qreal radius, const QColor& colour);

// The lights of a wheel's marquee: `count` bulbs, warm white and `other` in turn, each of radius
// `bulb` in a glow of radius `glow` and alpha `glowAlpha`.
struct Marquee {
  int count;
  QColor other;
  qreal bulb;
  qreal glow;
  int glowAlpha;
};
// The lights at `radius` about `c`, the first at +x, then clockwise; `skip` leaves out those
// whose place it names.
void marquee(QPainter& p, QPointF c, qreal radius, const Marquee& lights,
             const std::function<bool(QPointF)>& skip = {});

// The closed outline through `points`, in their order.
QPainterPath polygon(std::initializer_list<QPointF> points);

// The slice of `disc` about its centre `c` from `start` over `sweep` degrees (Qt's angles:
// counter-clockwise from three o'clock).
QPainterPath wedge(QPointF c, const QRectF& disc, qreal start, qreal sweep);

// The band of a wheel of radius `r` about `c`: `count` equal segments, in turn of `even` and
// `odd`, each shaded outwards from the wheel's centre, and gold dividers from `dividersFrom` to
// the rim. Segment k is centred at `firstMid + k * step` degrees (Qt's angles).
struct WheelBand {
  int count;
  qreal firstMid;
  qreal step;
  // The shading's stops: where, as a fraction of `r`, and how much darker than the segment's
  // colour, as QColor::darker takes it (100: the colour itself).
  std::array<std::pair<qreal, int>, 4> shade;
  qreal dividersFrom;
};
void wheelBand(QPainter& p, QPointF c, qreal r, const QColor& even, const QColor& odd,
               const WheelBand& band);

struct TextStyle {
  QBrush fill = QBrush(colour::cream);
  QColor stroke = Qt::transparent;
  qreal strokeWidth = 0;
  QColor shadow = QColor(0, 0, 0, 150);
  QPointF shadowOffset = QPointF(0, 2);
  qreal letterSpacing = 0;  // in pixels
};
// Text laid out as a path, scaled down to fit `box`, aligned in it.
void text(QPainter& p, const QRectF& box, const QString& s, const QFont& f, const TextStyle& style,
          Qt::Alignment align = Qt::AlignCenter);
// A gold label with a dark outline: the house style for titles.
void goldText(QPainter& p, const QRectF& box, const QString& s, const QFont& f,
              Qt::Alignment align = Qt::AlignCenter);

// Card suits, index 0 hearts, 1 spades, 2 diamonds, 3 clubs, filling `box`.
QPainterPath suit(int index, const QRectF& box);
QColor suitColour(int index);
// A suit with a light rim so that black suits read on dark grounds.
void drawSuit(QPainter& p, int index, const QRectF& box, bool rim = true);

// How a chip is drawn, in fractions of its diameter where not said: the default is the chip
// that carries its value on a face of its own colour.
struct ChipLook {
  bool glow = true;      // the soft shadow under it
  qreal inlay = 0.16;    // the rim inlays' depth
  bool goldDash = true;  // the dashed gold ring round the face
  qreal faceInset = 0.2;
  QPointF faceLight{0.06, 0.08};  // the face gradient's centre, up and left of the face's
  // The face's tones, centre and edge; none: the body colour's own.
  std::optional<std::pair<QColor, QColor>> faceTones;
  qreal facePen = 0.03;
  qreal faceDash = 0;  // a dashed ring of the body colour inside the face, its pen; 0 for none
  qreal gloss = 0.25;
};
// A pill-shaped bar of `w` x `h` from `top` to `bottom` in a gold frame, its gloss of
// `glossAlpha`.
QImage pillBar(int w, int h, const QColor& top, const QColor& bottom, qreal glossAlpha);

// A casino chip with its value (none for an empty one: the screen writes it).
void chip(QPainter& p, const QRectF& box, const QColor& base, const QString& value,
          const ChipLook& look = {});
QColor chipColour(int value);

// A face card (rank J, Q or K; suit index) filling `box`.
void card(QPainter& p, const QRectF& box, QChar rank, int suitIndex);

// A radial wash with a vignette: the base of every backdrop.
void backdrop(QPainter& p, const QRectF& r, const QColor& centre, const QColor& edge);
// Faint light rays from a point.
void rays(QPainter& p, const QRectF& r, QPointF from, int count, const QColor& colour,
          qreal reach = 0);
// Out-of-focus lights.
void bokeh(QPainter& p, const QRectF& r, int count, const QColor& colour, Rng& rng);
// Large faint suits strewn over a 1600-wide floor, turned by up to `tilt` degrees either way.
struct StrewnSuits {
  int count;
  qreal minSize, maxSize;
  qreal opacity;
  qreal top, bottom;
  qreal tilt;
};
void strewnSuits(QPainter& p, const StrewnSuits& look, Rng& rng);
// A faint lattice of diamonds.
void lattice(QPainter& p, const QRectF& r, qreal step, const QColor& colour);

// A framed labelled tile: the fallback art for plain backgrounds and plates.
QImage tile(int w, int h, const QString& label, const QColor& top, const QColor& bottom);

// One seven-segment digit (0-9) with its lit segments in `on` and a glow.
void sevenSegment(QPainter& p, const QRectF& box, int digit, const QColor& on, const QColor& off);

// A round gold-rimmed button with a glyph: 0 a cross, 1 a bar.
QImage roundButton(int size, const QColor& top, const QColor& bottom, int glyph);
// A glossy pill with a gold frame.
QImage pill(int w, int h, const QColor& top, const QColor& bottom, qreal frame, qreal shine);

}  // namespace assetgen::art
