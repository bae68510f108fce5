#pragma once

#include <QWidget>

#include <functional>

class QPainter;

namespace tamvi {

// A widget whose whole look is one painting function, as the dialogs' cards are: the function
// gets a painter on the widget, with no render hints set, and the widget's rectangle.
class PaintedWidget final : public QWidget {
  Q_OBJECT

 public:
  using Paint = std::function<void(QPainter& painter, const QRect& rect)>;

  explicit PaintedWidget(Paint paint, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Paint paint_;
};

}  // namespace tamvi
