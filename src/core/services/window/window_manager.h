#pragma once

#include <QObject>

#include <functional>

namespace tamvi {

// What the shell asks of the desktop window manager, narrow so tests can drive the window events.
class WindowManager : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  ~WindowManager() override = default;

  // Prepares the window (centred, not full screen, in the task bar) and calls `ready` once it
  // can be shown.
  virtual void prepare(std::function<void()> ready) = 0;
  virtual bool isMinimized() const = 0;
  virtual bool isFullScreen() const = 0;
  virtual void setFullScreen(bool fullScreen) = 0;
  virtual void setOpacity(double opacity) = 0;
  virtual void show() = 0;
  virtual void focus() = 0;
  virtual void minimize() = 0;

 signals:
  void minimized();
  void restored();
  void focused();
  void blurred();
};

}  // namespace tamvi
