/*
 * Turns label options into an outlined text style, and builds the widget from that same style.
 */
#include "core/widgets/text_widget.h"

#include "core/assets/fonts.h"

namespace tamvi {

OutlinedTextStyle textWidgetStyle(const TextWidgetOptions& o) {
  OutlinedTextStyle style;
  style.font = Fonts::make(resolveFontFamily(o.fontFamily, o.fontWeight), o.fontSize, o.fontWeight);
  // White counts as unset: a white color with a red fillColor gives red text, while a blue color
  // wins over it.
  style.fill = o.color == QColor(Qt::white) ? o.fillColor : o.color;
  if (o.enableBorder) style.stroke = QColor(Qt::white);
  style.strokeWidth = o.strokeWidth;
  style.maxLines = o.maxLines.value_or(0);
  style.wrap = true;
  style.alignment = Qt::AlignLeft;
  return style;
}

OutlinedTextWidget* textWidget(const QString& text, const TextWidgetOptions& options,
                               QWidget* parent) {
  return new OutlinedTextWidget(text, textWidgetStyle(options), parent);
}

}  // namespace tamvi
