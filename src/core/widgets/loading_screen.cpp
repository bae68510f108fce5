/*
 * Derives the bar's fill, the pulse and the logo's scale from the clock at the moment they are
 * asked for, so no animation state is stepped between paints. The bar's tween first runs to
 * barRunEnd; runBarToFull swaps it for one to full, and showContent builds the child widget that
 * then follows this widget's size.
 */
#include "core/widgets/loading_screen.h"

#include "core/utils/clock.h"

#include <algorithm>

namespace tamvi {

// progress_ reads startMs_ here, so startMs_ must stay declared before it.
LoadingScreen::LoadingScreen(Clock& clock, const LoadingTiming& timing, ContentBuilder content,
                             QWidget* parent)
    : QWidget(parent),
      clock_(clock),
      timing_(timing),
      startMs_(clock.elapsedMs()),
      progress_{0.0, timing.barRunEnd, startMs_, timing.barRunMs, timing.barCurve},
      builder_(std::move(content)) {}

double LoadingScreen::progress() const { return progress_.value(clock_.elapsedMs()); }

double LoadingScreen::pulse() const {
  const int period = std::max(1, timing_.pulseMs);
  // A full cycle is two periods: with 1500 ms, 750 gives 0.5 rising and 2250 gives 2 - 1.5 = 0.5
  // falling.
  const qint64 t = (clock_.elapsedMs() - startMs_) % (2 * period);
  return t < period ? double(t) / period : 2.0 - double(t) / period;
}

double LoadingScreen::logoGrowth() const {
  return Tween{0.8, 1.1, startMs_, timing_.logoGrowMs, QEasingCurve::InOutQuad}.value(
      clock_.elapsedMs());
}

bool LoadingScreen::barMoving() const { return !progress_.finished(clock_.elapsedMs()); }

void LoadingScreen::runBarToFull(std::function<void()> then) {
  if (timing_.finishMs <= 0) {
    then();
    return;
  }
  // Starts from the fill shown now, so the bar never jumps when the first run is cut short.
  progress_ = Tween{progress(), 1.0, clock_.elapsedMs(), timing_.finishMs, QEasingCurve::OutQuad};
  clock_.singleShot(timing_.finishMs, this, std::move(then));
}

void LoadingScreen::showContent() {
  content_ = builder_ ? builder_(this) : nullptr;
  if (content_) {
    content_->setGeometry(rect());
    content_->show();
  }
  update();
  emit ready();
}

void LoadingScreen::resizeEvent(QResizeEvent*) {
  if (content_) content_->setGeometry(rect());
}

}  // namespace tamvi
