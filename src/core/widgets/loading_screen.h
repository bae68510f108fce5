#pragma once

#include "core/utils/tween.h"

#include <QEasingCurve>
#include <QWidget>

#include <functional>

namespace tamvi {

class Clock;

// How a loading screen's bar, logo and "PLEASE WAIT" line move.
struct LoadingTiming {
  int barRunMs = 15000;  // the bar's first run, while the sequence works
  double barRunEnd = 0.9;
  QEasingCurve::Type barCurve = QEasingCurve::OutCubic;
  int finishMs = 500;  // its run to full once the sequence has ended; 0: none
  int pulseMs = 1500;  // the line fades in over this, and out over as long
  int logoGrowMs = 2000;
};

// What every game's loading screen shares: while its start-up sequence runs it draws its own
// look over a bar that runs on the clock; then it builds the content it wraps, once, and gives it
// its whole rectangle.
class LoadingScreen : public QWidget {
  Q_OBJECT

 public:
  using ContentBuilder = std::function<QWidget*(QWidget* parent)>;

  QWidget* content() const { return content_; }
  // The bar's fill now, 0 to 1.
  double progress() const;
  // The "PLEASE WAIT" line's opacity now.
  double pulse() const;

 signals:
  void ready();

 protected:
  LoadingScreen(Clock& clock, const LoadingTiming& timing, ContentBuilder content, QWidget* parent);
  // The logo's scale now: it grows from 0.8 to 1.1 over its first seconds.
  double logoGrowth() const;
  bool barMoving() const;
  qint64 startMs() const { return startMs_; }
  // Runs the bar on to full, then `then` (at once without a final stretch).
  void runBarToFull(std::function<void()> then);
  // Builds the content, shows it over the loading look and emits ready().
  void showContent();
  void resizeEvent(QResizeEvent* event) override;

  Clock& clock_;

 private:
  const LoadingTiming timing_;
  qint64 startMs_ = 0;
  Tween progress_;
  ContentBuilder builder_;
  QWidget* content_ = nullptr;
};

}  // namespace tamvi
