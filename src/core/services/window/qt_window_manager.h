/*
 * Drives one top-level widget and turns its state and activation events into the minimized,
 * restored, focused and blurred signals.
 */
#pragma once

#include "core/services/window/window_manager.h"

#include <QPointer>
#include <QWidget>

namespace tamvi {

// The window manager on a top-level Qt widget.
class QtWindowManager final : public WindowManager {
  Q_OBJECT

 public:
  explicit QtWindowManager(QWidget* window, QObject* parent = nullptr);

  void prepare(std::function<void()> ready) override;
  bool isMinimized() const override;
  bool isFullScreen() const override;
  void setFullScreen(bool fullScreen) override;
  void setOpacity(double opacity) override;
  void show() override;
  void focus() override;
  void minimize() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Not owned: it reads null once the window is deleted, and the calls then do nothing.
  QPointer<QWidget> window_;
};

}  // namespace tamvi
