#pragma once

#include "core/widgets/outlined_text_widget.h"

namespace tamvi {

// One line of text with an outline of `strokeWidth` in `strokeColor` under its fill.
class StrokeText final : public OutlinedTextWidget {
  Q_OBJECT

 public:
  struct Options {
    qreal fontSize = 14;
    qreal strokeWidth = 2;
    QColor fillColor = Qt::white;
    QColor strokeColor = Qt::black;
    int fontWeight = 400;
    QString fontFamily = QStringLiteral("roboto");
  };

  StrokeText(const QString& text, const Options& options, QWidget* parent = nullptr);
};

}  // namespace tamvi
