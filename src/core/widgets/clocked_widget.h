#pragma once

#include "core/utils/clock.h"
#include "core/utils/tween.h"

#include <QWidget>

#include <functional>

namespace tamvi {

// A widget that moves on the injected clock: its ticker runs only while it shows, so a hidden
// one costs nothing, and its time counts from its creation or its last restartClock().
class ClockedWidget : public QWidget {
 public:
  ClockedWidget(Clock& clock, std::function<void()> onTick, QWidget* parent = nullptr)
      : QWidget(parent),
        clock_(clock),
        startMs_(clock.elapsedMs()),
        ticker_(clock, std::move(onTick)) {}

  qint64 playedMs() const { return clock_.elapsedMs() - startMs_; }

 protected:
  void restartClock() { startMs_ = clock_.elapsedMs(); }
  void showEvent(QShowEvent*) override { ticker_.start(); }
  void hideEvent(QHideEvent*) override { ticker_.stop(); }

  Clock& clock_;

 private:
  qint64 startMs_;
  FrameTicker ticker_;
};

}  // namespace tamvi
