#include "core/utils/first_frame_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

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
#ifdef Q_OS_UNIX
    // With the CPU time spent so far by all threads, read here: read from outside after the line
    // arrives, it would take in the work that follows the frame, and only in clock ticks.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000 + t.tv_usec / 1000.0; };
    std::printf("first-frame %.3f\n", ms(usage.ru_utime) + ms(usage.ru_stime));
#else
    std::fputs("first-frame\n", stdout);
#endif
    std::fflush(stdout);
    QCoreApplication::exit(0);
  });
}

}  // namespace tamvi
