#pragma once

#include "core/widgets/outlined_text.h"

#include <QWidget>

namespace tamvi {

// A label drawn by OutlinedTextPainter: its height follows its width when it wraps.
class OutlinedTextWidget : public QWidget {
  Q_OBJECT

 public:
  OutlinedTextWidget(const QString& text, OutlinedTextStyle style, QWidget* parent = nullptr);

  QString text() const { return text_; }
  void setText(const QString& text);
  const OutlinedTextStyle& style() const { return style_; }
  // The lines as last laid out at the widget's width.
  std::vector<QString> lines() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return style_.wrap; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  OutlinedTextStyle style_;
};

}  // namespace tamvi
