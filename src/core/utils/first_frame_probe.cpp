#include "core/utils/first_frame_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>

namespace tamvi {
namespace {

class FirstFrameWatch final : public QObject {
 public:
  FirstFrameWatch(std::function<void()> work, QObject* parent)
      : QObject(parent), work_(std::move(work)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() && work_) {
      // Queued: it runs once the whole frame is painted and flushed to the screen.
      QMetaObject::invokeMethod(qApp, std::move(work_), Qt::QueuedConnection);
      work_ = nullptr;
      qApp->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }

 private:
  std::function<void()> work_;
};

}  // namespace

void runAfterFirstFrame(std::function<void()> work) {
  if (!qApp) return;
  qApp->installEventFilter(new FirstFrameWatch(std::move(work), qApp));
}

void installFirstFrameProbe() {
  if (!qEnvironmentVariableIsSet("TAMVI_FIRST_FRAME_PROBE")) return;
  runAfterFirstFrame([] {
    std::fputs("first-frame\n", stdout);
    std::fflush(stdout);
    QCoreApplication::exit(0);
  });
}

}  // namespace tamvi
