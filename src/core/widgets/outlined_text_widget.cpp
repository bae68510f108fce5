/*
 * Measures and paints one text by building a new OutlinedTextPainter from text_ and style_ for
 * each question and each paint. No layout is stored, so answers fit the current text, and a new
 * text only has to tell Qt to ask for the size again and repaint.
 */
#include "core/widgets/outlined_text_widget.h"

#include <QPainter>

namespace tamvi {

OutlinedTextWidget::OutlinedTextWidget(const QString& text, OutlinedTextStyle style,
                                       QWidget* parent)
    : QWidget(parent), text_(text), style_(std::move(style)) {
  setAttribute(Qt::WA_TranslucentBackground);
  if (!style_.stroke) style_.underColor = palette().color(QPalette::WindowText);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(style_.wrap);
  setSizePolicy(policy);
}

void OutlinedTextWidget::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  updateGeometry();
  update();
}

std::vector<QString> OutlinedTextWidget::lines() const {
  OutlinedTextPainter painter(text_, style_);
  painter.layout(width());
  return painter.lines();
}

QSize OutlinedTextWidget::sizeHint() const {
  OutlinedTextPainter painter(text_, style_);
  // toSize() rounds to the nearest pixel and may round down; the added pixel keeps a width of 80.4
  // from being cut to 80, giving 81.
  return painter.layout(0).toSize() + QSize(1, 1);
}

QSize OutlinedTextWidget::minimumSizeHint() const {
  return style_.wrap ? QSize(0, heightForWidth(width())) : sizeHint();
}

int OutlinedTextWidget::heightForWidth(int width) const {
  OutlinedTextPainter painter(text_, style_);
  return qCeil(painter.layout(width).height());
}

void OutlinedTextWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  OutlinedTextPainter painter(text_, style_);
  painter.paint(p, rect());
}

}  // namespace tamvi
