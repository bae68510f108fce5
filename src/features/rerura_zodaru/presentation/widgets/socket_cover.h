#pragma once

#include <QRectF>
#include <QWidget>

#include <functional>

namespace tamvi {
class Clock;
class DottedCircularProgressIndicator;
}  // namespace tamvi

namespace tamvi::rerura {

// The socket-loss cover: black at 90 %, takes every pointer event; "OK" goes to the login.
class SocketCover final : public QWidget {
 public:
  SocketCover(Clock& clock, std::function<void()> onOk, QWidget* parent);
  QRectF okRect() const;
  QRectF panelRect() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<void()> onOk_;
  DottedCircularProgressIndicator* spinner_;
};

}  // namespace tamvi::rerura
