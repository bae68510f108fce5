#pragma once

#include <QPointer>
#include <QWidget>

namespace tamvi {

// The window's content: black, with the design canvas (the navigator) placed by canvasRectIn,
// and window overlays (the connection cover) above it in the window's own coordinates.
class DesignCanvas final : public QWidget {
  Q_OBJECT

 public:
  explicit DesignCanvas(QWidget* parent = nullptr);
  void setCanvas(QWidget* canvas);
  void addWindowOverlay(QWidget* overlay);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutChildren();
  QPointer<QWidget> canvas_;
  QList<QPointer<QWidget>> overlays_;
};

}  // namespace tamvi
