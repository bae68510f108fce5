#pragma once

#include <QSizeF>
#include <QWidget>

namespace tamvi {

// A body of an INFO dialog: it lays itself out on the design canvas the dialog gives it.
class InfoBody : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;
  // The design canvas the sizes are fractions of; an empty one is ignored.
  void setCanvas(QSizeF canvas);
  QSizeF canvas() const { return canvas_; }

 protected:
  // Lays the body out for the canvas and its own size; once per resize.
  virtual void applyCanvas() = 0;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QSizeF canvas_{1600, 900};
};

}  // namespace tamvi
