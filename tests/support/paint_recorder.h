#pragma once

// Counts what a window repaints in virtual time: the rule "a screen at rest paints nothing, a
// change repaints only its rectangles" as a test can assert it.
//
//   PaintRecorder paints(window);        // window: a shown top-level widget
//   paints.run(clock, 1000);             // one virtual second, frame by frame
//   QVERIFY2(counter.contains(paints.region()), qPrintable(paints.describe()));
//
// run() advances the ManualClock in frame steps and after each step delivers the posted events,
// so the window's update request paints what was invalidated, as the screen would.

#include "core/utils/manual_clock.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <QWidget>

namespace tamvi::test {

class PaintRecorder final : public QObject {
 public:
  struct Paint {
    QPointer<QWidget> widget;
    QString name;    // the widget's object name, else its class name
    QRegion region;  // in the root's coordinates
  };

  // Records the paint events of `root` and every widget inside it from now on. `root` must be
  // shown (the recorder waits for it to be exposed and lets its first paint pass unrecorded).
  explicit PaintRecorder(QWidget* root);
  ~PaintRecorder() override;

  // Advances `clock` by `ms` in steps of `stepMs`, delivering the paints after each step.
  void run(ManualClock& clock, qint64 ms, int stepMs = 16);
  // Delivers what is pending now (after a change made outside run()).
  void flush();
  void clear();

  const QList<Paint>& paints() const { return paints_; }
  // Paint events delivered, over every widget.
  int count() const { return int(paints_.size()); }
  // Steps of run() (and flushes) in which anything was painted: the frames the screen showed.
  int frames() const { return frames_; }
  // The window's update requests: each is a wakeup of Qt's repaint, even when what it was asked
  // to repaint lies under something opaque and nothing is painted.
  int requests() const { return requests_; }
  // Everything painted, in the root's coordinates.
  QRegion region() const;
  // One line per painted widget with its painted bounding rectangle, for failure messages.
  QString describe() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> root_;
  QList<Paint> paints_;
  int frames_ = 0;
  int requests_ = 0;
};

// `rect` of `widget` in `root`'s coordinates.
QRect rectIn(const QWidget* widget, const QRectF& rect, const QWidget* root);

}  // namespace tamvi::test
