/*
 * Translates the options into the style of the outlined text base class, which gets it once, at
 * construction.
 */
#include "core/widgets/stroke_text.h"

#include "core/assets/fonts.h"

namespace tamvi {
namespace {

OutlinedTextStyle strokeStyle(const StrokeText::Options& o) {
  OutlinedTextStyle style;
  style.font = Fonts::make(resolveFontFamily(o.fontFamily, o.fontWeight), o.fontSize, o.fontWeight);
  style.fill = o.fillColor;
  style.stroke = o.strokeColor;
  style.strokeWidth = o.strokeWidth;
  // Keeps the text on one line, however narrow the widget.
  style.wrap = false;
  return style;
}

}  // namespace

StrokeText::StrokeText(const QString& text, const Options& options, QWidget* parent)
    : OutlinedTextWidget(text, strokeStyle(options), parent) {}

}  // namespace tamvi
