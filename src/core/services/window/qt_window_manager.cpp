#include "core/services/window/qt_window_manager.h"

#include <QEvent>
#include <QScreen>
#include <QWindowStateChangeEvent>

namespace tamvi {

QtWindowManager::QtWindowManager(QWidget* window, QObject* parent)
    : WindowManager(parent), window_(window) {
  window_->installEventFilter(this);
}

void QtWindowManager::prepare(std::function<void()> ready) {
  if (!window_) return;
  window_->setWindowState(Qt::WindowNoState);
  if (QScreen* screen = window_->screen()) {
    const QRect available = screen->availableGeometry();
    const QSize size = window_->size().boundedTo(available.size());
    window_->setGeometry(
        QRect(available.center() - QPoint(size.width() / 2, size.height() / 2), size));
  }
  // Ready at once: showing creates the native window. Shown from the event loop instead, the
  // window waited behind the work queued before it, and its first frame came 25 to 40 ms later.
  if (ready) ready();
}

bool QtWindowManager::isMinimized() const { return window_ && window_->isMinimized(); }

bool QtWindowManager::isFullScreen() const { return window_ && window_->isFullScreen(); }

void QtWindowManager::setFullScreen(bool fullScreen) {
  if (!window_) return;
  if (!fullScreen) {
    window_->showNormal();
    return;
  }
  // Without a window manager (Xvfb) showFullScreen leaves the window at its old size. Sized
  // first, the native window is made at the screen's size: made smaller and resized, its first
  // expose came some 20 ms later.
  QScreen* screen = window_->screen();
  if (screen) window_->setGeometry(screen->geometry());
  window_->showFullScreen();
  if (screen) window_->setGeometry(screen->geometry());
}

void QtWindowManager::setOpacity(double opacity) {
  if (window_) window_->setWindowOpacity(opacity);
}

void QtWindowManager::show() {
  if (window_) window_->show();
}

void QtWindowManager::focus() {
  if (!window_) return;
  window_->raise();
  window_->activateWindow();
}

void QtWindowManager::minimize() {
  if (window_) window_->showMinimized();
}

bool QtWindowManager::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_) {
    switch (event->type()) {
      case QEvent::WindowStateChange: {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        const bool was = change->oldState() & Qt::WindowMinimized;
        const bool now = window_->windowState() & Qt::WindowMinimized;
        if (now && !was) emit minimized();
        if (was && !now) emit restored();
        break;
      }
      case QEvent::WindowActivate:
        emit focused();
        break;
      case QEvent::WindowDeactivate:
        emit blurred();
        break;
      default:
        break;
    }
  }
  return WindowManager::eventFilter(watched, event);
}

}  // namespace tamvi
