#pragma once

#include "core/widgets/outlined_text_widget.h"

#include <optional>

namespace tamvi {

// The labels of the game screens.
struct TextWidgetOptions {
  QColor color = Qt::white;
  bool enableBorder = false;
  QColor fillColor = Qt::white;
  QString fontFamily = QStringLiteral("roboto");
  qreal fontSize = 12;
  int fontWeight = 400;
  std::optional<int> maxLines{};  // cut with an ellipsis; absent: wraps freely
  qreal strokeWidth = 2;
};

// The fill is `color`, or `fillColor` when `color` is white; with `enableBorder` a white outline
// of `strokeWidth` lies under it. Left-aligned.
OutlinedTextStyle textWidgetStyle(const TextWidgetOptions& options = {});
OutlinedTextWidget* textWidget(const QString& text, const TextWidgetOptions& options = {},
                               QWidget* parent = nullptr);

}  // namespace tamvi
