#pragma once

#include "core/widgets/clocked_widget.h"

#include <QColor>

#include <memory>

class QPainter;

namespace tamvi {

// The ring of dots at `value` (0 to 1 of a turn) in the square `square`: dot i sits on the
// square's edge circle at i/dotCount of a turn plus the value, with a radius of a twelfth of
// the square, at opacity (i + 1)/dotCount kept within 0.2 and 1. The brightest dot leads.
class DottedCircularPainter final {
 public:
  DottedCircularPainter(QColor color, int dotCount, double value)
      : color_(color), dotCount_(dotCount), value_(value) {}
  void paint(QPainter& painter, const QRectF& square) const;

  QPointF dotCentre(const QRectF& square, int i) const;
  double dotOpacity(int i) const;
  static double dotRadius(const QRectF& square) { return square.width() / 12; }

 private:
  QColor color_;
  int dotCount_;
  double value_;
};

// The busy indicator: a ring of fading dots that turns once a second on the given clock, from
// its creation until it is destroyed. Its square is 2 * radius across; the widget leaves room
// around it for the dots, which sit on the square's edge.
class DottedCircularProgressIndicator final : public ClockedWidget {
  Q_OBJECT

 public:
  static constexpr int kTurnMs = 1000;
  static constexpr int kFrameMs = 16;

  DottedCircularProgressIndicator(Clock& clock, qreal radius = 12, QColor color = Qt::white,
                                  int dotCount = 8, QWidget* parent = nullptr);

  qreal radius() const { return radius_; }
  int dotCount() const { return dotCount_; }
  QColor color() const { return color_; }
  // The animation's value now, 0 to 1.
  double value() const;
  // The painted square within the widget.
  QRectF square() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  qreal radius_;
  QColor color_;
  int dotCount_;
};

}  // namespace tamvi
