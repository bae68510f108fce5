/*
 * Draws a rotating ring of dots whose phase comes from the clock alone. Each tick only asks for a
 * repaint; paintEvent then derives the turn from the time played and hands it to a short-lived
 * painter object, so skipped ticks do not slow the rotation.
 */
#include "core/widgets/dotted_circular_progress_indicator.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tamvi {

QPointF DottedCircularPainter::dotCentre(const QRectF& square, int i) const {
  // With 8 dots, dot 2 at value 0.25 stands at 90 + 90 = 180 degrees, the left end of the ring. As
  // y grows downwards, a growing value turns the ring clockwise.
  const double angle = i * 2 * std::numbers::pi / dotCount_ + value_ * 2 * std::numbers::pi;
  const double w = square.width();
  const double h = square.height();
  return QPointF(square.left() + w / 2 + std::cos(angle) * w / 2,
                 square.top() + h / 2 + std::sin(angle) * w / 2);
}

double DottedCircularPainter::dotOpacity(int i) const {
  // With 8 dots the first gets 0.125, raised to 0.2, the fourth 0.5 and the last 1.
  return std::clamp(double(i + 1) / dotCount_, 0.2, 1.0);
}

void DottedCircularPainter::paint(QPainter& painter, const QRectF& square) const {
  // The angle and the opacity both divide by the count.
  if (dotCount_ <= 0) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const double r = dotRadius(square);
  for (int i = 0; i < dotCount_; ++i) {
    QColor c = color_;
    c.setAlpha(int(std::lround(dotOpacity(i) * 255)));
    painter.setBrush(c);
    painter.drawEllipse(dotCentre(square, i), r, r);
  }
  painter.restore();
}

DottedCircularProgressIndicator::DottedCircularProgressIndicator(Clock& clock, qreal radius,
                                                                 QColor color, int dotCount,
                                                                 QWidget* parent)
    : ClockedWidget(
          clock, [this] { update(); }, parent),
      radius_(radius),
      color_(color),
      dotCount_(dotCount) {
  setAttribute(Qt::WA_TranslucentBackground);
  // sizeHint() reads radius_, so the size can be fixed only once that member is set.
  setFixedSize(sizeHint());
}

double DottedCircularProgressIndicator::value() const {
  // 2250 ms played leaves 250 in the turn, a value of 0.25; the value never reaches 1.
  const qint64 inTurn = playedMs() % kTurnMs;
  return double(inTurn) / kTurnMs;
}

QRectF DottedCircularProgressIndicator::square() const {
  const qreal side = 2 * radius_;
  return QRectF((width() - side) / 2, (height() - side) / 2, side, side);
}

QSize DottedCircularProgressIndicator::sizeHint() const {
  // The dots stand half out of the square: leave a dot's radius on each side.
  const qreal side = 2 * radius_ + 2 * (2 * radius_ / 12);
  // The default radius of 12 gives 24 + 2 * 2 = 28, so square() starts 2 pixels in from each edge,
  // just the radius of a dot. Rounding up keeps a fractional size from clipping them.
  const int s = int(std::ceil(side));
  return QSize(s, s);
}

void DottedCircularProgressIndicator::paintEvent(QPaintEvent*) {
  QPainter p(this);
  DottedCircularPainter(color_, dotCount_, value()).paint(p, square());
}

}  // namespace tamvi
