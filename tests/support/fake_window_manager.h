/*
 * Stands in for the window by writing each command it is given into one shared text list and
 * keeping the minimized and full-screen state that the queries read back. The raise methods act
 * for the user instead: they emit the window's signals without touching the list, so it holds only
 * what was asked for, in order.
 */
#pragma once

#include "core/services/window/window_manager.h"

#include <QStringList>

namespace tamvi::test {

// Records what the shell asks of the window, and lets a test raise the window's events.
class FakeWindowManager final : public WindowManager {
  Q_OBJECT

 public:
  void prepare(std::function<void()> ready) override {
    calls << "prepare";
    if (ready) ready();
  }
  bool isMinimized() const override { return minimizedState; }
  bool isFullScreen() const override { return fullScreenState; }
  void setFullScreen(bool on) override {
    calls << QString("fullScreen %1").arg(on);
    fullScreenState = on;
  }
  void setOpacity(double opacity) override { calls << QString("opacity %1").arg(opacity); }
  void show() override { calls << "show"; }
  void focus() override { calls << "focus"; }
  void minimize() override {
    calls << "minimize";
    minimizedState = true;
    // Emitted inside the call, after the state is set, so a directly connected slot already sees
    // isMinimized() return true.
    emit minimized();
  }

  void raiseMinimize() {
    minimizedState = true;
    emit minimized();
  }
  void raiseRestore() {
    minimizedState = false;
    emit restored();
  }
  void raiseFocus() { emit focused(); }
  void raiseBlur() { emit blurred(); }

  QStringList calls;
  bool minimizedState = false;
  bool fullScreenState = true;
};

}  // namespace tamvi::test
