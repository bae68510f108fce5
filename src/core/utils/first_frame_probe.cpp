#include "core/utils/first_frame_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>

namespace tamvi {
namespace {

class FirstFrameProbe final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() && !seen_) {
      seen_ = true;
      // Queued: it runs once the whole frame is painted and flushed to the screen.
      QMetaObject::invokeMethod(
          qApp,
          [] {
            std::fputs("first-frame\n", stdout);
            std::fflush(stdout);
            QCoreApplication::exit(0);
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  bool seen_ = false;
};

}  // namespace

void installFirstFrameProbe() {
  if (!qEnvironmentVariableIsSet("TAMVI_FIRST_FRAME_PROBE") || !qApp) return;
  qApp->installEventFilter(new FirstFrameProbe(qApp));
}

}  // namespace tamvi
