/*
 * Watches one window through an event filter on the whole application. run() moves the virtual
 * clock and calls flush(), flush() delivers posted events, and eventFilter() then sees the
 * resulting paints and adds them to the list that flush() compares to count frames. Regions are
 * stored in the root's coordinates, so paints of different widgets can be united or compared.
 */
#include "paint_recorder.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QtTest>

namespace tamvi::test {

PaintRecorder::PaintRecorder(QWidget* root) : root_(root) {
  if (root_) {
    (void)QTest::qWaitForWindowExposed(root_->window());
    flush();
  }
  clear();
  // Installed last, so the first exposure and the flush above pass unseen.
  qApp->installEventFilter(this);
}

PaintRecorder::~PaintRecorder() { qApp->removeEventFilter(this); }

void PaintRecorder::run(ManualClock& clock, qint64 ms, int stepMs) {
  for (qint64 done = 0; done < ms;) {
    // The last step is cut to what remains: 1000 ms in steps of 16 gives 62 full steps and one of
    // 8. `stepMs` must be positive, or the loop makes no progress.
    const qint64 step = std::min<qint64>(stepMs, ms - done);
    clock.advance(step);
    done += step;
    flush();
  }
}

void PaintRecorder::flush() {
  const qsizetype before = paints_.size();
  // Timers of the clock post work, the work invalidates, the update request paints.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents();
  // However many widgets paint in one flush, it counts as one frame; a flush without paints counts
  // as none.
  if (paints_.size() > before) ++frames_;
}

void PaintRecorder::clear() {
  paints_.clear();
  frames_ = 0;
  requests_ = 0;
}

QRegion PaintRecorder::region() const {
  QRegion all;
  for (const Paint& paint : paints_) all += paint.region;
  return all;
}

QString PaintRecorder::describe() const {
  QString out;
  for (const Paint& paint : paints_) {
    const QRect r = paint.region.boundingRect();
    out += QStringLiteral("%1 [%2,%3 %4x%5]\n")
               .arg(paint.name)
               .arg(r.x())
               .arg(r.y())
               .arg(r.width())
               .arg(r.height());
  }
  return out.isEmpty() ? QStringLiteral("nothing painted") : out;
}

bool PaintRecorder::eventFilter(QObject* watched, QEvent* event) {
  // Qt sends the update request to the top-level window, not to `root_`, which may be a child.
  // Returning false lets the event go on and cause the paints.
  if (event->type() == QEvent::UpdateRequest && root_ && watched == root_->window()) {
    ++requests_;
    return false;
  }
  if (event->type() != QEvent::Paint || !root_ || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  // isAncestorOf() is false for widgets in another window, so a separate top-level dialog is not
  // recorded even if `root_` is its parent. The check also meets mapTo()'s need for an ancestor
  // below.
  if (widget != root_ && !root_->isAncestorOf(widget)) return false;
  const QPoint offset = widget->mapTo(root_, QPoint(0, 0));
  QString name = widget->objectName();
  if (name.isEmpty()) name = QString::fromLatin1(widget->metaObject()->className());
  paints_.append({widget, name, static_cast<QPaintEvent*>(event)->region().translated(offset)});
  return false;
}

QRect rectIn(const QWidget* widget, const QRectF& rect, const QWidget* root) {
  // Rounds outwards to whole pixels: 10x10 at (0.4, 0.4) becomes 11x11 at (0, 0), so partly
  // covered edge pixels belong to the result.
  return rect.toAlignedRect().translated(widget->mapTo(root, QPoint(0, 0)));
}

}  // namespace tamvi::test
