#pragma once

#include "core/state/provider.h"
#include "core/utils/clock.h"
#include "core/widgets/layer_cache.h"
#include "core/widgets/loading_screen.h"

#include <QColor>
#include <QPointer>

#include <memory>

namespace tamvi::rerura {

// The bar runs to 0.9 while the sequence works and to full once it has ended (the timing's).
struct LoadingStyle : LoadingTiming {
  int slowLoadingMs = 45000;
  double logoH = 0.4;  // of the canvas height
  double barW = 0.4;   // of the canvas width
  int barH = 12;
  QColor amber{255, 179, 0};
  QColor glow{38, 50, 66};
  QColor frame{255, 255, 255, 40};
};
inline const LoadingStyle kLoadingStyle{};

// Wraps the game: while the visit's start-up sequence runs it shows the logo, a progress bar and
// "PLEASE WAIT"; then it builds the game content once. The sequence runs once per visit and
// stops at its next step when the wrapper has gone.
class ReruraZodaruLoadingScreen final : public LoadingScreen {
  Q_OBJECT

 public:
  static constexpr const char* kSlowNotice =
      "Loading taking longer than expected. Please check your network.";

  ReruraZodaruLoadingScreen(ProviderContainer& container, ContentBuilder content,
                            QWidget* parent = nullptr);

  bool isReady() const { return isReady_; }
  // What moves once the logo has grown: the progress bar and the blinking line.
  QRect barRect() const;
  QRect blinkRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void runSequence();
  void loadResults();
  void connectSockets();
  void finish();
  void frame();
  struct Layout {
    double s = 1;  // the texts' scale
    QRectF logo, bar, loading, wait;
  };
  Layout layout() const;

  ProviderContainer& container_;
  bool isReady_ = false;
  std::unique_ptr<Timer> slowLoadingTimer_;
  int shownFill_ = -1;
  LayerCache backdrop_;
  FrameTicker ticker_;
  FrameTicker blinkTicker_;
};

}  // namespace tamvi::rerura
