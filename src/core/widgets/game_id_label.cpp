/*
 * Draws a fixed label and a number as two runs of different weight, on a plate if the look has
 * one. Font size and padding derive from metrics(), by default the parent's size, so they are
 * worked out afresh for each measurement and paint. setGameId resizes the widget itself when the
 * look fits the text; textBox() is the shared measure behind both the size hint and the plate.
 */
#include "core/widgets/game_id_label.h"

#include "core/assets/fonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace tamvi {

namespace {
const QString kLabel = QStringLiteral("Game ID: ");
}

GameIdLabel::GameIdLabel(const GameIdLook& look, QWidget* parent) : QWidget(parent), look_(look) {
  setObjectName(QStringLiteral("gameIdDisplay"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GameIdLabel::setGameId(std::optional<qint64> id) {
  if (id == id_) return;
  id_ = id;
  if (look_.fitsText) {
    updateGeometry();
    // Only an empty geometry at the origin is left alone. A label that was placed elsewhere while
    // it had no number still takes its size here.
    if (!geometry().isEmpty() || pos() != QPoint(0, 0)) {
      const QRect was = geometry();
      QRect now(was.topLeft(), sizeHint());
      // Keeps the right edge: a label at x = 100, 80 wide, that grows to 90 moves to x = 90.
      if (look_.anchorRight) now.moveTopRight(was.topRight());
      setGeometry(now);
    }
  }
  update();
}

QString GameIdLabel::text() const { return id_ ? kLabel + QString::number(*id_) : QString(); }

DesignMetrics GameIdLabel::metrics() const {
  // Without a parent the full design size stands in, which makes the scale 1.
  return DesignMetrics(parentWidget()
                           ? QSizeF(parentWidget()->size())
                           : QSizeF(DesignMetrics::designWidth, DesignMetrics::designHeight));
}

QFont GameIdLabel::labelFont() const {
  // 0.009 of a 1600 wide canvas is 14.4; the floor of 1 keeps the size valid while the parent has
  // little or no width.
  return Fonts::poppinsFont(std::max(1.0, look_.size * metrics().W), look_.labelWeight);
}

QFont GameIdLabel::numberFont() const {
  return Fonts::poppinsFont(std::max(1.0, look_.size * metrics().W), look_.numberWeight);
}

QSizeF GameIdLabel::textBox() const {
  if (!id_) return QSizeF();
  const double scale = metrics().scale;
  const QFontMetricsF label(labelFont());
  const QFontMetricsF number(numberFont());
  // Both runs are measured in their own fonts, as paintEvent draws them; a change to one place
  // needs the same in the other.
  return QSizeF(label.horizontalAdvance(kLabel) + number.horizontalAdvance(QString::number(*id_)) +
                    2 * look_.padX * scale,
                std::max(label.height(), number.height()) + 2 * look_.padY * scale);
}

QSize GameIdLabel::sizeHint() const {
  if (!id_) return QSize(0, 0);
  // toSize() rounds to nearest, so 100.4 would become 100 and cut the text; the extra pixel makes
  // up for it.
  return textBox().toSize() + QSize(1, 1);
}

void GameIdLabel::drawRun(QPainter& p, const QRectF& row, const QString& run, const QFont& font,
                          double) const {
  const QFontMetricsF fm(font);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setFont(font);
  p.setPen(look_.color);
  // drawText wants the baseline: half a line height above the middle is the top of the line, and
  // the ascent leads down from there. For a middle of 10, a height of 16 and an ascent of 12 it is
  // 14.
  p.drawText(QPointF(row.left(), row.center().y() - fm.height() / 2 + fm.ascent()), run);
  p.restore();
}

void GameIdLabel::paintEvent(QPaintEvent*) {
  if (!id_) return;
  QPainter p(this);
  const double scale = metrics().scale;
  const QRectF box = look_.fitsText ? QRectF(rect()) : QRectF(QPointF(0, 0), textBox());
  if (look_.plate) {
    // A negative radius rounds the ends into half circles.
    const double radius = look_.plateRadius < 0 ? box.height() / 2.0 : look_.plateRadius;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(*look_.plate);
    p.drawRoundedRect(box, radius, radius);
  }
  const QFont label = labelFont();
  const double x0 = look_.padX * scale;
  const QRectF row(x0, box.top(), box.width() - x0, box.height());
  drawRun(p, row, kLabel, label, scale);
  // The number starts where the label's advance ends; the label's trailing space makes the gap.
  drawRun(p, row.adjusted(QFontMetricsF(label).horizontalAdvance(kLabel), 0, 0, 0),
          QString::number(*id_), numberFont(), scale);
}

}  // namespace tamvi
