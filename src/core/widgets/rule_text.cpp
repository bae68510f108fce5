/*
 * Paints a wrapped paragraph and reports the height it needs. Both heightForWidth() and
 * paintEvent() go through lines(), so the measured and the drawn line breaks agree for the same
 * width and font. Nothing is cached: each call lays the text out again.
 */
#include "core/widgets/rule_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace tamvi {

RuleText::RuleText(const QString& text, int weight, double lineHeight, QWidget* parent)
    : RuleBlock(parent), text_(text), weight_(weight), lineHeight_(lineHeight) {
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void RuleText::setTextFont(const QFont& font) {
  font_ = font;
  // A new font can change the height, so the parent layout has to ask again; update() covers the
  // case where the size stays the same.
  updateGeometry();
  update();
}

QList<std::pair<QPointF, QString>> RuleText::lines(int width) const {
  QTextLayout layout(text_, font_);
  layout.beginLayout();
  const double step = QFontMetricsF(font_).height() * lineHeight_;
  QList<std::pair<QPointF, QString>> out;
  double y = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // Keeps the line width positive when the widget has no width yet.
    line.setLineWidth(qMax(1, width));
    out << std::pair{QPointF(0, y), text_.mid(line.textStart(), line.textLength())};
    y += step;
  }
  layout.endLayout();
  return out;
}

int RuleText::heightForWidth(int width) const {
  const double step = QFontMetricsF(font_).height() * lineHeight_;
  // Rounded up so the last line keeps its room: three steps of 20.5 give 62.
  return qCeil(lines(width).size() * step);
}

void RuleText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(font_);
  p.setPen(Qt::black);
  const double step = QFontMetricsF(font_).height() * lineHeight_;
  const double ascent = QFontMetricsF(font_).ascent();
  // Each line sits in the middle of its taller slot.
  const double lead = (step - QFontMetricsF(font_).height()) / 2;
  // drawText() takes a baseline. With font height 20, ascent 16 and lineHeight 1.5 the lead is 5,
  // so the first baseline is at 21.
  for (const auto& [at, line] : lines(width())) {
    p.drawText(QPointF(at.x(), at.y() + lead + ascent), line.trimmed());
  }
}

}  // namespace tamvi
