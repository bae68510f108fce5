#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPainterPath>
#include <QString>

#include <array>
#include <memory>

class QPainter;
class QRectF;

namespace tamvi::ruror12 {

// The cut-out rank and suit images by symbol ("Q", "J", "K", "♥", "♠", "♦", "♣"); shared by
// every wheel once cut. A ring repaints only when it is handed another map object.
using WheelSymbolMap = std::shared_ptr<const QHash<QString, QImage>>;

// Colours and measures of the card wheel's rings and pointer, in the rings' 307-unit design
// square centred on the origin.
struct CardWheelStyle {
  double design = 307;
  double outerR = 153.5, midR = 107, innerR = 67;
  double letterImageR = 127, letterTextR = 130, suitR = 88;
  std::array<QColor, 3> outerBright{QColor(0xDA0001), QColor(0xD80101), QColor(0xD90002)};
  std::array<QColor, 3> outerDark{QColor(0x9A0102), QColor(0x9C0203), QColor(0x9D0202)};
  std::array<QColor, 3> innerLight{QColor(0xF8CD03), QColor(0xFFDF28), QColor(0xFBCF03)};
  std::array<QColor, 3> innerOrange{QColor(0xFFAD00), QColor(0xFFBC16), QColor(0xFD9303)};
  QColor divider{0x994000};
  QColor rim{0xFFD340};
  QColor letter{0xFFF5CD};
  QColor letterShadow{0x830000};
  QColor suitShadow{0x8C5300};
  std::array<QColor, 3> redSuit{QColor(0xFF8B67), QColor(0xF61D0D), QColor(0xAD0000)};
  std::array<QColor, 3> blackSuit{QColor(0x77776B), QColor(0x242620), QColor(0x050604)};
  QColor redSuitLine{0x920C00};
  QColor blackSuitLine{0x080900};
  QColor pointerDark{0x9F5800};
  std::array<QColor, 3> pointerGold{QColor(0xFFFFB2), QColor(0xFFD20A), QColor(0xFFF29B)};
  QColor pointerLight{0xFFF7AE};
};
inline const CardWheelStyle kCardWheelStyle{};

// The three painters of the card wheel. Each draws into `box` (a square) with sector 0 straight
// up; the wheel turns the rings by turning their cached pictures.
namespace ring_painter {

void paintOuter(QPainter& p, const QRectF& box, const WheelSymbolMap& symbols,
                const CardWheelStyle& style = kCardWheelStyle);
void paintInner(QPainter& p, const QRectF& box, const WheelSymbolMap& symbols,
                const CardWheelStyle& style = kCardWheelStyle);
void paintSelector(QPainter& p, const QRectF& box, const CardWheelStyle& style = kCardWheelStyle);

// The drawn suit of index 0..3 (hearts, spades, diamonds, clubs) in design units about the
// origin, for when no cut-out image is there.
QPainterPath suitPath(int suit);
// One ring sector from `startDeg` clockwise through 30 degrees between two radii.
QPainterPath sector(double startDeg, double outer, double inner);

}  // namespace ring_painter
}  // namespace tamvi::ruror12
